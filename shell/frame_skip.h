// Leaves out the drawing of a frame that would show exactly what the screen already shows:
// the camera, every drawn model's transform and the HUD strip's pixels are the same as in
// the last frame presented. The front buffer then still holds that picture, so the clear,
// the draw and the swap would only cost time. Whatever else the frame does runs as before.
#pragma once

struct Game;

// True when this frame must be drawn: its inputs differ from the last frame drawn, or a
// redraw was asked for. A true answer counts the frame as drawn from now on.
bool FrameNeedsDrawing(const Game& game);

// The next frame is drawn whatever it shows: the window's picture was lost or may have been
// (an expose, a resize, a modal box over it). A fresh process starts with a redraw due.
void RedrawNextFrame();
