// Settings for Mesa's software rasteriser (llvmpipe), the renderer of every machine without
// a GPU driver. Only llvmpipe reads them, so a hardware driver is left exactly as it is.
#pragma once

// Asks llvmpipe for one rasteriser thread unless the user chose a number (LP_NUM_THREADS in
// the environment always wins). Must run before the GL driver is loaded.
void ChooseSoftwareRendererThreads();
