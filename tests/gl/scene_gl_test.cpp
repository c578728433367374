// Start-up and the scene draw on real Mesa GL: the GL state, light and projection InitGame
// leaves, the random seed and the frame clock it starts, the whole scene set up from the real
// media folder (and from folders missing one model or one texture), and DrawScene's order (the
// plain one, and the one for models that surely cover the sky), lighting, matrices and
// textures.
#include "audio/mixer_state.h"
#include "audio/sequencer.h"
#include "common/byte_io.h"
#include "game/game.h"
#include "game/scene.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"
#include "platform/joystick.h"
#include "platform/offscreen/gl_test_context.h"
#include "platform/paths.h"
#include "shell/frame_steps_backend.h"
#include "shell/frame_tick.h"
#include "shell/win_main.h"
#include "tests/backends/fake_midi_out.h"
#include "tests/backends/fake_speech.h"
#include "tests/support/scene_expectations.h"
#include "tests/support/scene_hooks.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scene_expectations::kModelFiles;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

fs::path RealExecutable() {
    char path[4096];
    EXPECT_TRUE(ExecutablePath(path, sizeof path));
    return path;
}

fs::path RealMedia() {
    return RealExecutable().parent_path() / "media";
}

void ExpectFloats(const GLfloat* actual, std::array<float, 4> expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " [" << i << "]";
    }
}

// Frames of sound in a WAV file: the data chunk's size over the fmt chunk's block size.
uint32_t WavFrames(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ByteReader file{bytes.data(), bytes.size()};
    file.Skip(12); // "RIFF", its size, "WAVE"
    uint16_t blockAlign = 0;
    uint8_t id[4];
    uint32_t size = 0;
    while (file.ReadBytes(id, sizeof id) && file.ReadLe32(size)) {
        const std::string name(id, id + 4);
        if (name == "fmt ") {
            ByteReader fmt{file.data + file.pos, file.Remaining()};
            fmt.Skip(12); // format tag, channels, sample rate, byte rate
            fmt.ReadLe16(blockAlign);
        } else if (name == "data" && blockAlign != 0) {
            return size / blockAlign;
        }
        file.Skip(size + (size & 1u));
    }
    ADD_FAILURE() << "no data chunk in " << path;
    return 0;
}

class SceneGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GlTestContextOpen(kWidth, kHeight)); }
    static void TearDownTestSuite() { GlTestContextClose(); }
    void TearDown() override { scene_hooks::ReleaseScene(); }
};

// --- InitGame with the real media beside the test program -------------------------------

class InitGameGlTest : public SceneGlTest {
  protected:
    void SetUp() override {
        scene_hooks::ReleaseScene();
        FakeSpeechClearLines();
        FakeMidiOutClearMessages();
        scene_hooks::Options options;
        options.soundDevice = true;
        options.musicOutput = true;
        options.speech = true;
        hooks_ = std::make_unique<scene_hooks::Installed>(options);
        // A kick and a pause left over from before start-up: InitGame lets go of both.
        g_playerInput.kick = true;
        g_playerInput.pause = true;
        InitGame();
    }
    void TearDown() override {
        SceneGlTest::TearDown();
        hooks_.reset();
    }

    std::unique_ptr<scene_hooks::Installed> hooks_;
};

TEST_F(InitGameGlTest, LeavesCullingTheBlendFunctionAndTexturesOnAndBlendingOff) {
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, GL_CCW);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    ExpectFloats(clear, {0.18f, 0.36f, 0.72f, 0.0f}, "clear colour");
}

TEST_F(InitGameGlTest, LightOneIsTheOnlyLightAtItsWorldPosition) {
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    for (GLenum light = GL_LIGHT2; light <= GL_LIGHT7; ++light) {
        EXPECT_FALSE(glIsEnabled(light)) << "light " << light - GL_LIGHT0;
    }
    GLfloat v[4];
    // GL keeps the position as the modelview matrix of the moment made it: identity at
    // start-up, so it is the world point itself.
    glGetLightfv(GL_LIGHT1, GL_POSITION, v);
    ExpectFloats(v, {-1500.0f, 2000.0f, -250.0f, 1.0f}, "light position");
    glGetLightfv(GL_LIGHT1, GL_AMBIENT, v);
    ExpectFloats(v, {0.5f, 0.4f, 0.5f, 1.0f}, "light ambient");
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, v);
    ExpectFloats(v, {1.0f, 1.0f, 1.0f, 1.0f}, "light diffuse");
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
    ExpectFloats(v, {1.0f, 1.0f, 1.0f, 1.0f}, "material specular");
}

TEST_F(InitGameGlTest, ViewportAndA45DegreePerspectiveOnTheProjectionStack) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);

    // A frustum with a vertical field of 45 degrees (half angle from 3.14159), aspect 4:3,
    // near 0.25 and far 800.
    const double top = static_cast<float>(0.25f * std::tan(45.0f * 3.14159f / 360.0f));
    const double right = static_cast<float>(top * (4.0f / 3.0f));
    const double n = 0.25, f = 800.0;
    const double expected[16] = {n / right,
                                 0,
                                 0,
                                 0,
                                 0,
                                 n / top,
                                 0,
                                 0,
                                 0,
                                 0,
                                 -(f + n) / (f - n),
                                 -1,
                                 0,
                                 0,
                                 -2 * f * n / (f - n),
                                 0};
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(projection[i], expected[i], 1e-5 * std::fmax(1.0, std::fabs(expected[i])))
            << "projection element " << i;
    }
}

TEST_F(InitGameGlTest, CameraDefaultsNoKickOrPauseAndRunning) {
    const Game& game = g_game;
    EXPECT_EQ(game.eye.x, 0.0f);
    EXPECT_EQ(game.eye.y, 1.0f);
    EXPECT_EQ(game.eye.z, 2.0f);
    EXPECT_EQ(game.lookAt.x, 0.0f);
    EXPECT_EQ(game.lookAt.y, 1.0f);
    EXPECT_EQ(game.lookAt.z, 0.0f);
    EXPECT_EQ(game.up.x, 0.0f);
    EXPECT_EQ(game.up.y, 1.0f);
    EXPECT_EQ(game.up.z, 0.0f);
    EXPECT_FALSE(g_playerInput.kick);
    EXPECT_FALSE(g_playerInput.pause);
    EXPECT_TRUE(game.running);
}

TEST_F(InitGameGlTest, EveryModelLoadsWithItsTextureAndIsPlaced) {
    EXPECT_TRUE(scene_hooks::Boxes().empty()) << scene_hooks::Boxes().front();
    for (const auto& model : kModelFiles) {
        const Model& slot = g_game.models[model.slot];
        EXPECT_EQ(slot.loaded, 1) << model.file;
        EXPECT_NE(slot.displayList, 0u) << model.file;
        EXPECT_NE(slot.textureId, 0u) << model.file;
    }
    EXPECT_EQ(g_game.models[kSlotSpare].loaded, 0);
    scene_expectations::ExpectSetUpPlacements(g_game);
}

TEST_F(InitGameGlTest, TheWelcomeIsSpokenWithItsPause) {
    EXPECT_EQ(FakeSpeechLines(), std::vector<std::string>{scene_expectations::kWelcomeSsml});
}

TEST_F(InitGameGlTest, EachSoundIndexHoldsItsOwnFile) {
    const struct {
        const char* file;
        int32_t index;
    } sounds[] = {{"crash.wav", g_game.crashSound},
                  {"shoot.wav", g_game.shootSound},
                  {"score.wav", g_game.scoreSound},
                  {"bounce.wav", g_game.bounceSound}};
    for (const auto& sound : sounds) {
        ASSERT_GE(sound.index, 0) << sound.file;
        ASSERT_LT(sound.index, kMaxVoices) << sound.file;
        EXPECT_EQ(Mixer().voiceTable[sound.index].sampleCount, WavFrames(RealMedia() / sound.file))
            << sound.file;
    }
}

TEST_F(InitGameGlTest, TheMusicStartsPlaying) {
    ASSERT_TRUE(MusicIsOpen());
    // The sequencer sends its first notes from its own timer within moments.
    bool noteOn = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!noteOn && std::chrono::steady_clock::now() < deadline) {
        for (uint32_t message : FakeMidiOutMessages()) {
            noteOn = noteOn || ((message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) != 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(noteOn);
}

// --- Start-up on a clock the test holds -------------------------------------------------

uint32_t g_heldNow = 0;
uint32_t HeldClock() {
    return g_heldNow;
}
constexpr ClockBackend kHeldClock{HeldClock};

// Set-up takes its time: the joystick probe in the middle of it moves the clock on by five
// seconds, as a slow disk might while the media load.
uint32_t SlowProbeCaps(uint32_t, JoystickCaps*) {
    g_heldNow += 5000;
    return kJoystickErrorUnplugged;
}
uint32_t NoPosition(uint32_t, JoystickPosition*) {
    return kJoystickErrorUnplugged;
}
constexpr JoystickBackend kSlowProbe{SlowProbeCaps, NoPosition};

int g_framesRun = 0;
MatchFrame CountFrame(const PlayerInput&) {
    ++g_framesRun;
    return MatchFrame{false};
}
void DrawNothing() {}
constexpr FrameSteps kCountedFrames{CountFrame, DrawNothing};

class StartUpGlTest : public SceneGlTest {};

TEST_F(StartUpGlTest, SeedsTheDriftFromTheClockAndKeepsTheLoadingOutOfTheFirstFrame) {
    scene_hooks::ReleaseScene();
    g_heldNow = 1000000;
    const ClockBackend* previousClock = SetClockBackend(&kHeldClock);
    {
        const scene_hooks::Installed hooks({});
        const JoystickBackend* previousJoystick = SetJoystickBackend(&kSlowProbe);
        InitGame();
        SetJoystickBackend(previousJoystick);
    }
    ASSERT_EQ(g_heldNow, 1005000u) << "the probe ran once, inside set-up";

    // The match's generator was seeded with the clock as start-up began: its next draws are
    // those of that seed.
    EXPECT_EQ(g_game.random.seed, 1000000u);
    MatchRandom thatSeed;
    SeedMatchRandom(thatSeed, 1000000);
    std::array<uint32_t, 6> draws{};
    for (uint32_t& draw : draws) {
        draw = DrawMatchRandom(g_game.random);
    }
    std::array<uint32_t, 6> fromThatSeed{};
    for (uint32_t& draw : fromThatSeed) {
        draw = DrawMatchRandom(thatSeed);
    }
    EXPECT_EQ(draws, fromThatSeed);

    // The frame clock starts once everything is loaded, so the first frame is due one gate
    // later with one gate of delta, not the five seconds of loading.
    g_framesRun = 0;
    const FrameSteps* previousSteps = SetFrameSteps(&kCountedFrames);
    g_heldNow += 29;
    FrameTick();
    EXPECT_EQ(g_framesRun, 0) << "29 ms after start-up";
    g_heldNow += 1;
    FrameTick();
    EXPECT_EQ(g_framesRun, 1) << "30 ms after start-up";
    EXPECT_FLOAT_EQ(g_game.frameDelta, 0.03f);
    SetFrameSteps(previousSteps);
    SetClockBackend(previousClock);
    g_game.running = false;
}

// --- Set-up from a media folder with one file missing ----------------------------------

class MissingMediaGlTest : public SceneGlTest {
  protected:
    void SetUp() override {
        scene_hooks::ReleaseScene();
        char dirTemplate[] = "/tmp/skimflare_scene_XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        dir_ = dirTemplate;
        fs::copy(RealMedia(), dir_ / "media");
    }
    void TearDown() override {
        SceneGlTest::TearDown();
        fs::remove_all(dir_);
    }

    // SetupScene with the named media file taken away; the boxes it showed.
    std::vector<std::string> SetUpWithout(const char* file) {
        fs::rename(dir_ / "media" / file, dir_ / file);
        scene_hooks::Options options;
        options.executablePath = (dir_ / "skimflare").string();
        {
            const scene_hooks::Installed hooks(options);
            TextureCacheInit();
            SetupScene();
        }
        fs::rename(dir_ / file, dir_ / "media" / file);
        return scene_hooks::Boxes();
    }

    fs::path dir_;
};

TEST_F(MissingMediaGlTest, AMissingModelGetsOneBoxAndEveryOtherModelStillLoads) {
    for (const auto& missing : kModelFiles) {
        SCOPED_TRACE(missing.file);
        const std::vector<std::string> boxes = SetUpWithout(missing.file);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(missing.file), std::string::npos) << boxes[0];
        for (const auto& model : kModelFiles) {
            EXPECT_EQ(g_game.models[model.slot].loaded, model.slot == missing.slot ? 0 : 1)
                << model.file;
        }
        scene_expectations::ExpectSetUpPlacements(g_game);
        scene_hooks::ReleaseScene();
    }
}

TEST_F(MissingMediaGlTest, AMissingTextureGetsOneBoxAndItsModelStillLoadsUntextured) {
    const std::vector<std::string> boxes = SetUpWithout("ball.bmp");
    ASSERT_EQ(boxes.size(), 1u);
    // The box names the full path that was tried, so the player sees which media folder it was.
    EXPECT_EQ(boxes[0].rfind("Unable to load the texture file: /", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("/media/ball.bmp (No such file or directory) The application will "
                            "continue."),
              std::string::npos)
        << boxes[0];
    for (const auto& model : kModelFiles) {
        const Model& slot = g_game.models[model.slot];
        EXPECT_EQ(slot.loaded, 1) << model.file;
        EXPECT_EQ(slot.textureId == 0, model.slot == kSlotBall) << model.file;
    }
    scene_expectations::ExpectSetUpPlacements(g_game);
}

// --- DrawScene ---------------------------------------------------------------------------

// Each slot gets a stand-in model: a display list that marks itself in GL's feedback with
// its slot number and draws one point at its origin in a colour of its own, and a 1 x 1
// texture of another colour. Each slot's transform puts the point at its own place on the
// screen, so feedback tells the order, the lighting and the matrix of each draw, and the
// pixels tell which texture was bound.
class DrawSceneGlTest : public SceneGlTest {
  protected:
    static constexpr std::array<float, 4> kMarkerColour = {0.25f, 0.5f, 0.75f, 1.0f};
    static constexpr std::array<std::array<uint8_t, 3>, kModelSlots> kTextureColours = {{
        {255, 0, 0},
        {0, 255, 0},
        {0, 0, 255},
        {255, 255, 0},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};

    static float SlotX(int slot) { return -0.75f + 0.25f * static_cast<float>(slot); }
    static int SlotPixelX(int slot) {
        return static_cast<int>((SlotX(slot) + 1.0f) * 0.5f * kWidth);
    }

    void SetUp() override {
        scene_hooks::ReleaseScene();
        firstList_ = glGenLists(kModelSlots);
        glGenTextures(kModelSlots, textures_.data());
        for (int slot = 0; slot < kModelSlots; ++slot) {
            glNewList(firstList_ + slot, GL_COMPILE);
            glColor4f(kMarkerColour[0], kMarkerColour[1], kMarkerColour[2], kMarkerColour[3]);
            glPassThrough(static_cast<GLfloat>(slot));
            glBegin(GL_POINTS);
            glTexCoord2f(0.5f, 0.5f);
            glNormal3f(0.0f, 0.0f, 1.0f);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glEnd();
            glEndList();
            glBindTexture(GL_TEXTURE_2D, textures_[slot]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE,
                         kTextureColours[slot].data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

            Model& model = g_game.models[slot];
            model.loaded = 1;
            model.displayList = firstList_ + slot;
            model.textureId = textures_[slot];
            model.transform = Matrix4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, SlotX(slot), 0, 0, 1}};
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // A modelview matrix that a draw multiplying onto it instead of loading its own
        // would show.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.1f, 0.2f, 0.0f);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glPointSize(5.0f);
    }
    void TearDown() override {
        for (Model& model : g_game.models) {
            model.loaded = 0;
            model.displayList = 0;
            model.textureId = 0;
        }
        glDeleteLists(firstList_, kModelSlots);
        glDeleteTextures(kModelSlots, textures_.data());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        SceneGlTest::TearDown();
    }

    struct Drawn {
        int slot;
        float x, y;
        std::array<float, 4> colour;
    };

    // DrawScene in feedback mode: one record per point, tagged with the slot that drew it.
    static std::vector<Drawn> DrawnInFeedback() {
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        DrawScene();
        const GLint count = glRenderMode(GL_RENDER);
        std::vector<Drawn> drawn;
        int slot = -1;
        for (GLint i = 0; i < count;) {
            const GLfloat token = buffer[i++];
            if (token == GL_PASS_THROUGH_TOKEN) {
                slot = static_cast<int>(buffer[i++]);
            } else if (token == GL_POINT_TOKEN) {
                drawn.push_back({slot,
                                 buffer[i],
                                 buffer[i + 1],
                                 {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]}});
                i += 7;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return drawn;
    }

    static std::array<uint8_t, 3> PixelOfSlot(int slot) {
        std::array<uint8_t, 4> rgba{};
        glReadPixels(SlotPixelX(slot), kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }

    GLuint firstList_ = 0;
    std::array<GLuint, kModelSlots> textures_{};
};

TEST_F(DrawSceneGlTest, SkyUnlitThenFieldBallOpponentAndTheShadowsLastLitEachAtItsTransform) {
    const std::vector<Drawn> drawn = DrawnInFeedback();
    const int order[] = {kSlotSky,      kSlotField,       kSlotBall,
                         kSlotOpponent, kSlotCraftShadow, kSlotBallShadow};
    ASSERT_EQ(drawn.size(), std::size(order));
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int slot = order[i];
        SCOPED_TRACE("draw " + std::to_string(i));
        EXPECT_EQ(drawn[i].slot, slot);
        EXPECT_NEAR(drawn[i].x, SlotPixelX(slot) + 0.0f, 1.0f) << "window x";
        EXPECT_NEAR(drawn[i].y, kHeight / 2.0f, 1.0f) << "window y";
        const bool unlit = drawn[i].colour == kMarkerColour;
        EXPECT_EQ(unlit, slot == kSlotSky) << "a lit point's colour comes from the lighting";
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// Given geometry that surely covers the sky (a hollow cube of 100 round the eye, small models
// with normals near it), the opaque field, ball and opponent go before the sky; the sky is
// still the one drawn unlit and the blending shadows still come last.
TEST_F(DrawSceneGlTest, ModelsThatSurelyCoverTheSkyGoBeforeIt) {
    std::vector<Vertex> cube;
    cube.reserve(8);
    for (int i = 0; i < 8; ++i) {
        cube.push_back(
            {{(i & 1) ? 100.0f : -100.0f, (i & 2) ? 100.0f : -100.0f, (i & 4) ? 100.0f : -100.0f},
             {},
             {0.0f, 0.0f}});
    }
    std::vector<Face> cubeFaces = {{{0, 2, 6}}, {{0, 6, 4}}, {{1, 5, 7}}, {{1, 7, 3}},
                                   {{0, 4, 5}}, {{0, 5, 1}}, {{2, 3, 7}}, {{2, 7, 6}},
                                   {{0, 1, 3}}, {{0, 3, 2}}, {{4, 6, 7}}, {{4, 7, 5}}};
    std::vector<Vertex> speck = {{{0.0f, 0.0f, 0.0f}, {}, {0.0f, 0.0f}},
                                 {{0.1f, 0.0f, 0.0f}, {}, {0.0f, 0.0f}},
                                 {{0.0f, 0.1f, 0.0f}, {}, {0.0f, 0.0f}}};
    std::vector<Face> speckFace = {{{0, 1, 2}}};
    for (int slot = 0; slot < kModelSlots; ++slot) {
        Model& model = g_game.models[slot];
        const bool sky = slot == kSlotSky;
        model.vertices = sky ? cube.data() : speck.data();
        model.vertexCount = static_cast<uint32_t>(sky ? cube.size() : speck.size());
        model.faces = sky ? cubeFaces.data() : speckFace.data();
        model.faceCount = static_cast<uint32_t>(sky ? cubeFaces.size() : speckFace.size());
        model.hasNormals = 1;
        // The shadows blend: their stand-in textures are none the cache knows to be opaque.
        model.alphaMode = (slot == kSlotCraftShadow || slot == kSlotBallShadow) ? 2 : 0;
        model.diffuse[3] = 1.0f;
    }
    g_game.eye = {0.0f, 0.0f, 0.0f};
    const std::vector<Drawn> drawn = DrawnInFeedback();
    for (Model& model : g_game.models) {
        model.vertices = nullptr;
        model.faces = nullptr;
        model.vertexCount = 0;
        model.faceCount = 0;
    }
    const int order[] = {kSlotField, kSlotBall,        kSlotOpponent,
                         kSlotSky,   kSlotCraftShadow, kSlotBallShadow};
    ASSERT_EQ(drawn.size(), std::size(order));
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("draw " + std::to_string(i));
        EXPECT_EQ(drawn[i].slot, order[i]);
        EXPECT_EQ(drawn[i].colour == kMarkerColour, order[i] == kSlotSky)
            << "only the sky is unlit";
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(DrawSceneGlTest, OnlySlotsLoadedOneOrMoreAreDrawnAndTheSpareNever) {
    g_game.models[kSlotBall].loaded = 0;
    g_game.models[kSlotCraftShadow].loaded = -1;
    g_game.models[kSlotOpponent].loaded = kOpponentDribble;
    std::vector<int> slots;
    for (const Drawn& d : DrawnInFeedback()) {
        slots.push_back(d.slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{kSlotSky, kSlotField, kSlotOpponent, kSlotBallShadow}));
}

TEST_F(DrawSceneGlTest, EachSlotIsDrawnWithItsOwnTextureAndTextureZeroIsBoundToo) {
    g_game.models[kSlotField].textureId = 0;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawScene();
    for (int slot : {kSlotSky, kSlotBallShadow, kSlotCraftShadow, kSlotBall, kSlotOpponent}) {
        EXPECT_EQ(PixelOfSlot(slot), kTextureColours[slot]) << "slot " << slot;
    }
    // Texture 0 is no texture: the field's point keeps its own dark lit colour instead of the
    // sky's texture bound before it.
    const std::array<uint8_t, 3> field = PixelOfSlot(kSlotField);
    EXPECT_LT(field[0] + field[1] + field[2], 3 * 128) << "field";
    EXPECT_NE(field, (std::array<uint8_t, 3>{0, 0, 0})) << "the field's point is drawn";
    EXPECT_EQ(PixelOfSlot(kSlotSpare), (std::array<uint8_t, 3>{0, 0, 0})) << "spare";
}

} // namespace
