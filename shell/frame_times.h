// The figures a timed playback gives of the frames it drew: how long they took together and
// one by one (median, 99th percentile, longest), and every frame's time for plotting.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct FrameTimeFigures {
    std::size_t frames;
    double seconds;  // all the frames' times together
    double fps;      // frames / seconds; 0 without frames
    double medianMs; // of the frames sorted by time, the middle one (the mean of the middle two)
    double p99Ms;    // the time 99 % of the frames take at most (nearest rank)
    double maxMs;
};

// 0 for every figure without frames.
FrameTimeFigures SummarizeFrameTimes(const std::vector<double>& milliseconds);

// One drawn frame's time: the frame's number among the frames played and its milliseconds.
struct FrameTime {
    uint32_t frame;
    double milliseconds;
};

// Writes a header line, then one line a frame: "<frame> <milliseconds>". False when a write
// failed.
bool WriteFrameTimes(std::FILE* out, const std::vector<FrameTime>& times);
