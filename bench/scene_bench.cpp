// What drawing a frame of play costs on this machine's GL (llvmpipe with the game's one
// rasteriser thread, on the X server of DISPLAY): the scene on the real media from views round
// the field, then the HUD strip and the swap, finished before the next. Drawn as the game draws
// it and as the plain order and state draw it (the sky first, blending wherever an alpha mode
// asks, every texture minified linearly), which make the same picture; the two side by side
// in one run tell what the game's order and filters save.
#include "game/game.h"
#include "game/scene.h"
#include "platform/offscreen/gl_test_context.h"
#include "platform/picture_size.h"
#include "platform/software_renderer.h"
#include "render/frame.h"
#include "shell/win_main.h"
#include "tests/support/plain_scene_draw.h"
#include "tests/support/scene_hooks.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct View {
    Vec3 eye;
    float heading;
};

// Eyes on a grid over the field, each looking four ways.
std::vector<View> PlayViews() {
    std::vector<View> views;
    for (float x = -20.0f; x <= 20.0f; x += 10.0f) {
        for (float z = -20.0f; z <= 20.0f; z += 10.0f) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                views.push_back({{x, 1.0f, z}, 0.4f + quarter * 1.5708f});
            }
        }
    }
    return views;
}

// The game's start-up once: GL state, light, camera and the scene from the media folder beside
// the benchmark, without sound, music or speech.
bool SceneReady() {
    static const bool ready = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ChooseSoftwareRendererThreads();
        if (!GlTestContextOpen(kPictureWidth, kPictureHeight)) {
            return false;
        }
        static scene_hooks::Installed quiet(scene_hooks::Options{});
        InitGame();
        return g_game.models[kSlotSky].loaded == 1 && g_game.models[kSlotField].loaded == 1;
    }();
    return ready;
}

template <bool kPlain> void BM_PlayFrame(benchmark::State& state) {
    if (!SceneReady()) {
        state.SkipWithError("no GL context or no media (is DISPLAY set?)");
        return;
    }
    Game& game = g_game;
    const std::vector<View> views = PlayViews();
    size_t next = 0;
    for (auto _ : state) {
        const View& view = views[next++ % views.size()];
        game.eye = view.eye;
        game.lookAt = {view.eye.x + std::sin(view.heading), view.eye.y,
                       view.eye.z + std::cos(view.heading)};
        if (kPlain) {
            DrawFrame(SceneCamera(game), {plain_scene::DrawGameScene, DrawSceneStrip});
        } else {
            DrawSceneFrame();
        }
        glFinish();
    }
}

void BM_PlayFrameAsTheGameDraws(benchmark::State& state) {
    BM_PlayFrame<false>(state);
}
void BM_PlayFramePlainly(benchmark::State& state) {
    BM_PlayFrame<true>(state);
}
BENCHMARK(BM_PlayFrameAsTheGameDraws)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFramePlainly)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();

} // namespace
