// The GL pixel format the game asks for, shared by its window and by the frame-cost
// benchmark's floor program, which must draw with exactly the same one.
#pragma once

// Asks SDL for 5-6-5 colour without alpha, a 16-bit depth buffer (at least), no stencil, a
// double buffer and a compatibility profile. Call before the window is made: the visual is
// chosen then.
void SetGameGlAttributes();
