// Settings for Mesa's software rasteriser (llvmpipe), the renderer of every machine without
// a GPU driver. Only llvmpipe reads them, so a hardware driver is left exactly as it is.
#pragma once

// The rasteriser threads llvmpipe is asked for when a frame shades scenePixels pixels and the
// game may run on cores cores: one, or for a scene too large for one thread to keep the
// game's pace, kLargeSceneThreads where there is more than one core.
constexpr int kLargeSceneThreads = 4;
int SoftwareRendererThreadsFor(long scenePixels, int cores);

// Asks llvmpipe for the threads above for a scene of scenePixels pixels (the 640 x 480
// picture when none is given) on the cores this process may run on, unless LP_NUM_THREADS is
// set already: the user's number, or an earlier call's, always wins. Must run before the GL
// driver is loaded.
void ChooseSoftwareRendererThreads(long scenePixels = 0);
