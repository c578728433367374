// The display's refresh, for a frame rate that follows it: how often the display shows a new
// picture, and swapping frames in step with it (vsync) where the driver offers that.
#pragma once

struct WindowHandle;

// The refresh rate the shown window is seen at, in pictures a second: its full-screen mode's,
// else the display's current mode's. 0 when the driver does not say.
int DisplayRefreshRate(WindowHandle* window);

// Asks the driver to present each frame at a refresh of the display (true) or at once
// (false); false when it refuses. The window's GL context must be current.
bool WindowSwapInStepWithRefresh(WindowHandle* window, bool inStep);
