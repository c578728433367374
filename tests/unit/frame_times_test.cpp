// The figures of a timed playback's drawn frames: the middle frame time of an odd and an even
// count, the 99th percentile by nearest rank, and every frame's line in the file.
#include "shell/frame_times.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(FrameTimesTest, FiguresOfTheFramesDrawn) {
    struct Case {
        const char* name;
        std::vector<double> ms;
        double seconds, fps, median, p99, max;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i); // 1 to 100 ms, longest first
    }
    std::vector<double> twoHundredAndOne(201, 2.0);
    twoHundredAndOne[7] = 50.0;
    twoHundredAndOne[8] = 40.0;
    twoHundredAndOne[9] = 30.0;
    const Case cases[] = {
        {"none", {}, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"one", {4.0}, 0.004, 250.0, 4.0, 4.0, 4.0},
        {"an even count", {1.0, 9.0, 3.0, 5.0}, 0.018, 4.0 / 0.018, 4.0, 9.0, 9.0},
        {"1 to 100 ms", hundred, 5.05, 100.0 / 5.05, 50.5, 99.0, 100.0},
        // ceil(0.99 * 201) = 199: the third longest of 201.
        {"three long frames among 201", twoHundredAndOne, (198 * 2.0 + 120.0) / 1000.0,
         201.0 / ((198 * 2.0 + 120.0) / 1000.0), 2.0, 30.0, 50.0},
    };
    for (const Case& c : cases) {
        const FrameTimeFigures figures = SummarizeFrameTimes(c.ms);
        EXPECT_EQ(figures.frames, c.ms.size()) << c.name;
        EXPECT_NEAR(figures.seconds, c.seconds, 1e-9) << c.name;
        EXPECT_NEAR(figures.fps, c.fps, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(figures.medianMs, c.median) << c.name;
        EXPECT_DOUBLE_EQ(figures.p99Ms, c.p99) << c.name;
        EXPECT_DOUBLE_EQ(figures.maxMs, c.max) << c.name;
    }
}

TEST(FrameTimesTest, TheFileHasAHeaderAndALineAFrame) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(WriteFrameTimes(out, {{1, 213.0721}, {5, 4.5}}));
    std::fclose(out);
    EXPECT_EQ(std::string(text, size), "# frame milliseconds\n1 213.072\n5 4.500\n");
    std::free(text);
}

} // namespace
