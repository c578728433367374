// A hidden window with a current GL context, for tools and tests that draw and read back
// pixels without the game's window. Needs a display (Xvfb in the test runs). A library of its
// own (skimflare_offscreen_gl): the game never links it.
#pragma once

// Opens a hidden width x height window with a 5-6-5 double-buffered compatibility context
// and makes it current; false (with a reason on stderr) when no display or context exists.
bool GlTestContextOpen(int width, int height);

void GlTestContextClose();
