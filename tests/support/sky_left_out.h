// The part of a whole sky sphere that the sky dome leaves out (everything below its lowest
// ring, 30 degrees under the horizon), for tests that check it is never seen: drawn in one
// flat colour, unlit, untextured and from both sides, at the scene's scale of the dome.
#pragma once

#include <GL/gl.h>

#include <cmath>

inline void DrawSkyLeftOut() {
    constexpr double kSkyRadius = 200.0;
    constexpr int kSegments = 48;
    // The rings the dome had below its lowest one.
    constexpr double kRings[] = {-90, -60, -30};
    constexpr double kPi = 3.14159265358979;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 1.0f);
    for (int r = 0; r + 1 < static_cast<int>(sizeof kRings / sizeof kRings[0]); ++r) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k <= kSegments; ++k) {
            const double az = k * 2.0 * kPi / kSegments;
            for (int j = 1; j >= 0; --j) {
                const double el = kRings[r + j] * kPi / 180.0;
                glVertex3d(kSkyRadius * std::cos(el) * std::sin(az), kSkyRadius * std::sin(el),
                           kSkyRadius * std::cos(el) * std::cos(az));
            }
        }
        glEnd();
    }
    glPopAttrib();
}
