#include "platform/software_renderer.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// One thread shades a sharp 1440 x 1080 scene (a 1920 x 1080 screen's picture area) in
// 22 ms a frame of the goals recording, about 14 ns a pixel with the rest of the frame: past
// this many pixels its frames come to more than 25 ms.
constexpr long kOneThreadPixels = 1'750'000;

// The cores the scheduler lets this process run on (taskset, a container's CPU set), which
// is what llvmpipe itself counts.
int CoresToRunOn() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return CPU_COUNT(&set);
    }
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

int SoftwareRendererThreadsFor(long scenePixels, int cores) {
    // A 640 x 480 frame every 30 ms needs well under one thread: measured side by side, one
    // thread costs two thirds of the CPU of llvmpipe's default pool (one per core; fewer
    // wake-ups and context switches) at the same frame rate, and less than two threads. A
    // larger scene is split into more tiles than cores: on two cores, four threads kept a
    // sharp 2560 x 1440 frame's 99th percentile nearer its median than two or three did.
    if (scenePixels <= kOneThreadPixels || cores < 2) {
        return 1;
    }
    return kLargeSceneThreads;
}

void ChooseSoftwareRendererThreads(long scenePixels) {
    char threads[16];
    std::snprintf(threads, sizeof threads, "%d",
                  SoftwareRendererThreadsFor(scenePixels, CoresToRunOn()));
    // The last argument 0 keeps a value already set.
    setenv("LP_NUM_THREADS", threads, 0);
}
