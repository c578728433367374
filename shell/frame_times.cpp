/*
 * Sums up a run's frame times and writes them out as text, one frame a line. No frames give
 * all-zero figures.
 */
#include "shell/frame_times.h"

#include <algorithm>

FrameTimeFigures SummarizeFrameTimes(const std::vector<double>& milliseconds) {
    FrameTimeFigures figures{};
    const std::size_t n = milliseconds.size();
    if (n == 0) {
        return figures;
    }
    // A sorted copy serves the ranks; the caller's list keeps its order.
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    double total = 0.0;
    for (const double ms : milliseconds) {
        total += ms;
    }
    figures.frames = n;
    figures.seconds = total / 1000.0;
    figures.fps = figures.seconds > 0.0 ? static_cast<double>(n) / figures.seconds : 0.0;
    figures.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    // The smallest rank that 99 % of the frames reach, in whole numbers: ceil(0.99 n).
    const std::size_t rank = (99 * n + 99) / 100;
    // Ranks count from 1: 200 frames give rank 198, index 197; one frame gives index 0.
    figures.p99Ms = sorted[rank - 1];
    figures.maxMs = sorted[n - 1];
    return figures;
}

bool WriteFrameTimes(std::FILE* out, const std::vector<FrameTime>& times) {
    bool written = std::fputs("# frame milliseconds\n", out) >= 0;
    for (const FrameTime& time : times) {
        written = written && std::fprintf(out, "%u %.3f\n", time.frame, time.milliseconds) > 0;
    }
    // Flushing comes first so that it happens even after a failed line, and it reports errors that
    // buffering held back.
    return std::fflush(out) == 0 && written;
}
