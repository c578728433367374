// What the player does in one frame, in the game's own terms: the one input the match reads.
// The window procedure and the pad or joystick build it between frames; each frame that runs
// hands it to the match.
#pragma once

struct PlayerInput {
    // -1 turns full left, 0 holds the heading, 1 turns full right. From the pointer: its
    // place across the window, unclamped; from a pad or joystick: its stick, -1 to 1.
    float steer;
    // -1 drives full ahead, 0.25 stands still, 1 backs off. From the pointer: its place down
    // the window, unclamped; from a pad or joystick: its stick.
    float throttle;
    // Held: space, the left button, a pad's face button or any joystick button. It starts the
    // round from the wait, which uses it up, and kicks the ball on every touch while held.
    bool kick;
    // Asked for and not yet taken: P went down (or repeated) or a pad's Start was pressed. The
    // frame takes it and toggles the pause.
    bool pause;
};
