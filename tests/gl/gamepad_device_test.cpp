// Game pads through SDL's own game-controller layer, fed by virtual devices: what a mapped pad
// reads as, a plain joystick left to the joystick's path, a mapping given in
// SDL_GAMECONTROLLERCONFIG, and a pad plugged in and out in the middle of a match, steering at
// the next frame, its Start pausing, and a kick reaching its motors.
#include "game/game.h"
#include "game/joystick_override.h"
#include "game/match.h"
#include "input/gamepad.h"
#include "input/joystick.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/gamepad.h"
#include "platform/joystick.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "shell/frame_steps_backend.h"
#include "shell/frame_tick.h"
#include "shell/wnd_proc.h"
#include "tests/support/own_x_server.h"
#include "tests/support/virtual_pad.h"
#include "tests/unit/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Drives the pad code with virtual SDL devices at two levels. The first fixture reads the device
// straight through the pad and joystick calls; the second runs match frames through FrameTick,
// with the clock, cursor and message boxes replaced by fakes held in globals. The device, the SDL
// layers and the environment variable outlast a test, so both fixtures let go of them in SetUp and
// in TearDown. Within a test the order is to attach, set axes or buttons, then read or run a
// frame, since the change is looked for in what that read or frame leaves behind.
void LetGoOfDevices() {
    VirtualDeviceDetach();
    GamepadShutdown();
    JoystickShutdown();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

class GamepadDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { LetGoOfDevices(); }
    void TearDown() override { LetGoOfDevices(); }
    void Attach(VirtualDeviceKind kind) {
        if (!VirtualDeviceAttach(kind)) {
            GTEST_SKIP() << "this SDL has no virtual joysticks";
        }
    }
};

TEST_F(GamepadDeviceTest, AMappedPadReadsItsLeftStickFaceButtonsAndStart) {
    Attach(VirtualDeviceKind::Pad);
    // The two ends of SDL's signed 16-bit axis range, and opposite ones, so that swapped or
    // negated axes would show.
    VirtualDeviceSetAxis(kPadAxisLeftX, -32768);
    VirtualDeviceSetAxis(kPadAxisLeftY, 32767);
    VirtualDeviceSetAxis(kPadAxisRightX, 32767); // not the stick that steers
    GamepadReading reading{};
    ASSERT_TRUE(GamepadRead(&reading));
    EXPECT_EQ(reading.leftX, -32768);
    EXPECT_EQ(reading.leftY, 32767);
    EXPECT_FALSE(reading.face);
    EXPECT_FALSE(reading.start);

    struct Case {
        const char* what;
        int button;
        bool face, start;
    };
    // Back, the shoulder button and the pad's up must set neither flag: being mapped does not make
    // a button count as a face button.
    const Case cases[] = {
        {"A", kPadButtonA, true, false},
        {"B", kPadButtonB, true, false},
        {"X", kPadButtonX, true, false},
        {"Y", kPadButtonY, true, false},
        {"Start", kPadButtonStart, false, true},
        {"Back", kPadButtonBack, false, false},
        {"a shoulder button", kPadButtonLeftShoulder, false, false},
        {"the pad's up", kPadButtonDpadUp, false, false},
    };
    for (const Case& c : cases) {
        VirtualDeviceSetButton(c.button, true);
        ASSERT_TRUE(GamepadRead(&reading)) << c.what;
        EXPECT_EQ(reading.face, c.face) << c.what;
        EXPECT_EQ(reading.start, c.start) << c.what;
        // Released before the next case, or A's face flag would carry over and hide a wrong answer
        // for Start.
        VirtualDeviceSetButton(c.button, false);
    }

    // The stick is still at the ends set above. GamepadPoll must scale both to exactly -1 and 1,
    // although -32768 and 32767 differ in size.
    GamepadState pad{};
    ASSERT_TRUE(GamepadPoll(pad));
    EXPECT_EQ(pad.x, -1.0f);
    EXPECT_EQ(pad.y, 1.0f);
}

// Runs in a fresh process (the death-test child), so that SDL meets only this X server: a
// window the keyboard focus never reached (as at start-up, or while another window has it),
// and a pad that moves meanwhile. 0 when every read gave the pad's own position.
int ReadWithoutTheFocus() {
    OwnXServer server("640x480x24");
    if (server.display().empty()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 2;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    WindowHandle* window = WindowCreate("SKIMFLARE", 640, 480, false, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "no window\n");
        return 3;
    }
    if (!VirtualDeviceAttach(VirtualDeviceKind::Pad)) {
        std::fprintf(stderr, "this SDL has no virtual joysticks\n");
        return 4;
    }
    GamepadReading reading{};
    int failures = GamepadRead(&reading) ? 0 : 1;
    VirtualDeviceSetAxis(kPadAxisLeftX, -32768);
    VirtualDeviceSetAxis(kPadAxisLeftY, 20000);
    VirtualDeviceSetButton(kPadButtonStart, true);
    failures += GamepadRead(&reading) ? 0 : 1;
    std::fprintf(stderr, "without the focus: stick %d, %d, Start %d\n", reading.leftX,
                 reading.leftY, reading.start ? 1 : 0);
    failures += reading.leftX == -32768 && reading.leftY == 20000 && reading.start ? 0 : 1;
    LetGoOfDevices();
    WindowDestroy(window);
    return failures == 0 ? 0 : 1;
}

TEST_F(GamepadDeviceTest, APadReadsItsOwnPositionWhileTheWindowIsWithoutTheFocus) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(ReadWithoutTheFocus()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(GamepadDeviceTest, AJoystickWithoutAMappingKeepsTheJoysticksPath) {
    Attach(VirtualDeviceKind::PlainJoystick);
    GamepadReading reading{};
    EXPECT_FALSE(GamepadRead(&reading)) << "no mapping: not a pad";

    Game& game = g_game;
    game.joystick = JoystickState{};
    game.gamepad = GamepadState{};
    ASSERT_TRUE(JoystickOpen(game.joystick));
    VirtualDeviceSetAxis(0, 32767);
    VirtualDeviceSetAxis(1, -32768);
    VirtualDeviceSetButton(7, true); // any button is space
    g_matchInput.kick = false;
    PollGamepad(game, g_matchInput);
    ApplyJoystick(game, g_matchInput);
    EXPECT_FALSE(game.gamepad.present);
    EXPECT_EQ(g_matchInput.steer, 1.0f);
    EXPECT_EQ(g_matchInput.throttle, -1.0f);
    EXPECT_TRUE(g_matchInput.kick);
    g_matchInput.kick = false;
    game.joystick = JoystickState{};
}

TEST_F(GamepadDeviceTest, SdlGameControllerConfigMakesAPlainJoystickAPad) {
    // This first device is attached just to learn the GUID that a mapping line has to start with;
    // it goes away again before the variable is set.
    Attach(VirtualDeviceKind::PlainJoystick);
    const std::string guid = VirtualDeviceGuid();
    VirtualDeviceDetach();
    // SDL reads the variable when its joystick layer starts: here, with the next device. The
    // line ends in a comma, as SDL's own mapping lines do: SDL 2.26 glues a field of its own
    // onto the end of the line, which spoils a last field without one.
    const std::string mapping = guid + ",Skimflare test stick,a:b5,start:b2,leftx:a3,lefty:a2,";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    Attach(VirtualDeviceKind::PlainJoystick);
    // A decoy: were axis 0 still taken for left x, leftX would read -32768 instead of the 32767
    // put on axis 3.
    VirtualDeviceSetAxis(0, -32768);
    VirtualDeviceSetAxis(3, 32767);
    VirtualDeviceSetAxis(2, -32768);
    VirtualDeviceSetButton(5, true);
    GamepadReading reading{};
    ASSERT_TRUE(GamepadRead(&reading)) << mapping;
    EXPECT_EQ(reading.leftX, 32767) << "left x is the fourth axis";
    EXPECT_EQ(reading.leftY, -32768) << "left y is the third axis";
    EXPECT_TRUE(reading.face) << "button 5 is A";
    EXPECT_FALSE(reading.start);
    // Button 5 is let go before button 2 goes down, so the next reading must show Start alone.
    VirtualDeviceSetButton(5, false);
    VirtualDeviceSetButton(2, true);
    ASSERT_TRUE(GamepadRead(&reading));
    EXPECT_FALSE(reading.face);
    EXPECT_TRUE(reading.start) << "button 2 is Start";
}

uint32_t g_now = 1000;
uint32_t FakeNow() {
    return g_now;
}
constexpr ClockBackend kFakeNow{FakeNow};
void NoDrawing() {}
int g_cursorX = 0, g_cursorY = 0;
void FakeCursor(WindowHandle*, int* x, int* y) {
    *x = g_cursorX;
    *y = g_cursorY;
}
void NoPresent(WindowHandle*) {}
constexpr WindowBackend kFakeCursor{NoPresent, FakeCursor};
// The input each frame handed the match: what the match saw.
PlayerInput g_inputSeen{};
MatchFrame SeenUpdate(const PlayerInput& input) {
    g_inputSeen = input;
    return UpdateMatch(input);
}
constexpr FrameSteps kUndrawnFrames{SeenUpdate, NoDrawing};
std::vector<std::string> g_boxes;
void RecordBox(const char*, const char* text) {
    g_boxes.push_back(text);
}
constexpr DialogBackend kRecordedBoxes{RecordBox};

// A match in play, run by the frame tick on a clock the test advances, with the real pads.
class PadInAMatchTest : public GameFixture {
  protected:
    void SetUp() override {
        LetGoOfDevices();
        GameFixture::SetUp();
        previousClock_ = SetClockBackend(&kFakeNow);
        previousWindow_ = SetWindowBackend(&kFakeCursor);
        previousBox_ = SetDialogBackend(&kRecordedBoxes);
        g_boxes.clear();
        SetFrameSteps(&kUndrawnFrames);
        Game& game = g_game;
        game.matchState = kMatchPlaying;
        // Both crafts and the ball far apart; the player stands still.
        PlacePlayer({10.0f, 1.0f, 0.0f}, -1.57f);
        PlaceOpponent({-10.0f, 1.0f, 20.0f}, 0.0f, kOpponentChase);
        PlaceBall({0.0f, 1.0f, -15.0f}, {0.0f, 0.0f, 0.0f});
        game.running = true;
        game.lastFrameMs = g_now;
        g_playerInput = PlayerInput{};
        MoveMouse(480, 300); // steer 0.5, throttle 0.25
    }
    void TearDown() override {
        g_game.running = false;
        g_playerInput = PlayerInput{};
        SetFrameSteps(nullptr);
        SetDialogBackend(previousBox_);
        SetWindowBackend(previousWindow_);
        SetClockBackend(previousClock_);
        GameFixture::TearDown();
        LetGoOfDevices();
    }
    static void Frame() {
        g_now += 30;
        FrameTick();
    }
    static void MoveMouse(int x, int y) {
        g_cursorX = x;
        g_cursorY = y;
        WndProc(nullptr, WM_MOUSEMOVE, 0, 0);
    }
    void Attach() {
        if (!VirtualDeviceAttach(VirtualDeviceKind::Pad)) {
            GTEST_SKIP() << "this SDL has no virtual joysticks";
        }
    }

    const ClockBackend* previousClock_ = nullptr;
    const WindowBackend* previousWindow_ = nullptr;
    const DialogBackend* previousBox_ = nullptr;
};

TEST_F(PadInAMatchTest, APadPluggedInTakesOverAtTheNextFrameAndUnpluggedHandsBackToTheMouse) {
    Game& game = g_game;
    Frame();
    EXPECT_EQ(g_inputSeen.steer, 0.5f) << "the mouse steers while there is no pad";

    Attach();
    VirtualDeviceSetAxis(kPadAxisLeftX, -32768);
    VirtualDeviceSetAxis(kPadAxisLeftY, -32768);
    Frame();
    EXPECT_TRUE(game.gamepad.present);
    EXPECT_EQ(g_inputSeen.steer, -1.0f);
    EXPECT_EQ(g_inputSeen.throttle, -1.0f);
    MoveMouse(480, 300);
    Frame();
    EXPECT_EQ(g_inputSeen.steer, -1.0f) << "with a pad the mouse changes nothing the match sees";

    VirtualDeviceDetach();
    Frame();
    EXPECT_FALSE(game.gamepad.present);
    MoveMouse(160, 120);
    Frame();
    EXPECT_EQ(g_inputSeen.steer, -0.5f) << "unplugged, the mouse steers again";
    EXPECT_EQ(g_inputSeen.throttle, -0.5f);
    EXPECT_EQ(game.matchState, kMatchPlaying);
    EXPECT_TRUE(g_boxes.empty()) << "nothing is said about it";

    Attach();
    VirtualDeviceSetAxis(kPadAxisLeftX, 32767);
    Frame();
    EXPECT_EQ(g_inputSeen.steer, 1.0f) << "plugged in again, it takes over again";
}

TEST_F(PadInAMatchTest, StartPausesAndResumesAndAFaceButtonKicksWithARumble) {
    Game& game = g_game;
    Attach();
    // The stick at rest a little below the middle: throttle 0.25, the craft stands still.
    VirtualDeviceSetAxis(kPadAxisLeftY, 8192);
    // A frame with Start still up, so that the press below is a change from up to down.
    Frame();
    ASSERT_TRUE(game.gamepad.present);

    VirtualDeviceSetButton(kPadButtonStart, true);
    Frame();
    EXPECT_TRUE(game.paused);
    Frame();
    EXPECT_TRUE(game.paused) << "a held Start toggles once";
    VirtualDeviceSetButton(kPadButtonStart, false);
    // The frame between release and press matters: the pause toggles on a new press, and without a
    // frame that sees the button up, the second press would look like the same hold.
    Frame();
    VirtualDeviceSetButton(kPadButtonStart, true);
    Frame();
    EXPECT_FALSE(game.paused) << "Start resumes: the pad is read while paused";
    VirtualDeviceSetButton(kPadButtonStart, false);

    // No rumble so far, neither from plugging in nor from pausing, so the single request found
    // below belongs to the kick.
    EXPECT_TRUE(VirtualDeviceRumbles().empty());
    // The ball is put at rest at the look-at point, so the motion measured after the frame comes
    // from the kick.
    PlaceBall(game.lookAt, {0.0f, 0.0f, 0.0f});
    VirtualDeviceSetButton(kPadButtonA, true);
    Frame();
    // The length is squared: 50 stands for a speed of a little over 7.
    EXPECT_GT(SquaredLength(game.models[kSlotBall].motion), 50.0f) << "A kicked the ball";
    const std::vector<RumbleRequest> rumbles = VirtualDeviceRumbles();
    ASSERT_EQ(rumbles.size(), 1u) << "the kick reached the pad's motors";
    EXPECT_GT(rumbles[0].high, rumbles[0].low) << "a kick is mostly the light motor";
}

} // namespace
