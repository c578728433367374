// Model loading costs: the A3F parse of a large mesh from memory and the alpha rule over a
// texture-sized bitmap.
#include "render/a3f_loader.h"
#include "render/alpha_rule.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A grid of (n + 1) x (n + 1) vertices with two faces per cell.
std::string GridModel(int n) {
    std::string text = "A3F\nVERSION { 1.0 }\nVERTICES {\n  POSITION_NORMAL_TEXCOORDS ";
    text += std::to_string((n + 1) * (n + 1)) + "\n";
    char line[160];
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            // With n = 50 the positions run from -9.25 to 9.25 on both axes, centred on the
            // origin, and the texture coordinates from 0 to 1.
            std::snprintf(line, sizeof line, "  %.4f 0.0000 %.4f  0 1 0  %.5f %.5f\n",
                          x * 0.37f - 9.25f, z * 0.37f - 9.25f, x / float(n), z / float(n));
            text += line;
        }
    }
    // This count must match the loop below, which writes two faces for each of the n * n cells.
    text += "}\nFACES {\n  " + std::to_string(2 * n * n) + "\n";
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Vertices are numbered row by row, n + 1 to a row. For n = 50, x = 2, z = 1 the
            // corners are 53, 54, 104 and 105, giving faces 53 104 54 and 54 104 105, which share
            // an edge and wind the same way.
            const int a = z * (n + 1) + x;
            const int b = a + 1;
            const int c = a + n + 1;
            const int d = c + 1;
            std::snprintf(line, sizeof line, "  %d %d %d 0\n  %d %d %d 0\n", a, c, b, b, c, d);
            text += line;
        }
    }
    text += "}\nMATERIALS { 1 { NAME grid DIFFUSE 1 1 1 1 TEXTURE { FILE grid.bmp ALPHA "
            "BLACK_MASK } } }\n";
    return text;
}

void BM_ParseA3F(benchmark::State& state) {
    // 50 x 50 cells: 5000 faces over 2601 vertices.
    const std::string text = GridModel(50);
    for (auto _ : state) {
        // Each iteration parses into a fresh model, so setting it up and freeing its arrays are
        // part of the measured time.
        Model model{};
        InitModel(model);
        // The face count is checked too, so a parse that yields a different mesh is reported
        // instead of timed.
        if (!ParseA3F(text.data(), text.size(), "grid.a3f", model) || model.faceCount != 5000) {
            state.SkipWithError("the grid model did not parse");
            break;
        }
        benchmark::DoNotOptimize(model.vertices);
        FreeModelArrays(model);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["faces"] = 5000;
}
BENCHMARK(BM_ParseA3F)->Unit(benchmark::kMicrosecond);

void BM_AlphaRule(benchmark::State& state) {
    const int32_t mode = static_cast<int32_t>(state.range(0));
    constexpr size_t kPixels = 256 * 256;
    std::vector<uint8_t> rgb(kPixels * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // A fixed formula gives varied bytes that are the same for every mode and run: i = 1 gives
        // 131, i = 2 gives 262 cut to 6.
        rgb[i] = static_cast<uint8_t>((i * 131u) ^ (i >> 7));
    }
    // Allocated before the timed loop, so only the rule's own work is measured.
    std::vector<uint8_t> rgba(kPixels * 4);
    for (auto _ : state) {
        ApplyAlphaRule(rgb.data(), kPixels, mode, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
        // Makes the compiler treat the written pixels as read, so it cannot drop the stores.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPixels);
}
BENCHMARK(BM_AlphaRule)->Arg(0)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
