#!/usr/bin/env python3
"""Finds the ball or the red goal's frame in a screenshot of the game, for the contact sheet's
scripted driver, which sees only the screen.

    contact_sheet_pilot.py ball IMAGE    prints "x y top count" of the ball, or nothing
    contact_sheet_pilot.py goal IMAGE    prints "x y top count" of the red goal frame, or nothing

x and y are the centre of the matching pixels, top the highest row among them. The ball is
found by its dark purple seams, a colour nothing else on the field has; the red goal frame by
its orange-red, which neither the walls' red stripes nor the arrows on the turf share (they
hold no green at all), and only above the horizon: the crossbar and the posts' tops stand
higher than the eye, while the arrows' filtered edges below it can come out orange too. The
HUD strip at the bottom left is left out.
"""

import subprocess
import sys


def is_seam(r, g, b):
    return g < 12 and b > r + 8 and 25 < b < 130 and r < 80


def is_goal_frame(r, g, b):
    return r > 130 and 12 <= g <= 50 and b <= 12 and r > 3 * g


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("ball", "goal"):
        sys.exit(__doc__)
    wanted = is_seam if sys.argv[1] == "ball" else is_goal_frame
    horizon = 240  # the middle row: the camera never tilts
    ppm = subprocess.run(["/usr/bin/convert", sys.argv[2], "-strip", "ppm:-"],
                         capture_output=True, check=True).stdout
    width, height = map(int, ppm.split(b"\n")[1].split())
    data = ppm[len(ppm) - width * height * 3:]
    xs, ys = [], []
    for y in range(height if wanted is is_seam else horizon):
        row = y * width * 3
        # The HUD strip covers the left 160 columns of the last 30 rows.
        first = 160 if y >= height - 30 else 0
        for x in range(first, width):
            i = row + x * 3
            if wanted(data[i], data[i + 1], data[i + 2]):
                xs.append(x)
                ys.append(y)
    if len(xs) >= 3:
        print(sum(xs) // len(xs), sum(ys) // len(ys), min(ys), len(xs))


if __name__ == "__main__":
    main()
