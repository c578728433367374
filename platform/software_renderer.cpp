#include "platform/software_renderer.h"

#include <cstdlib>

void ChooseSoftwareRendererThreads() {
    // By default llvmpipe starts one rasteriser thread per core. A 640 x 480 frame every
    // 30 ms needs well under one: measured side by side, one thread costs two thirds of the
    // CPU of the default pool (fewer wake-ups and context switches) at the same frame rate,
    // and less than two threads. The last argument 0 keeps a value the user has set.
    setenv("LP_NUM_THREADS", "1", 0);
}
