// The keyboard's keys in the game by the bindings in force: the steering keys with the mouse's
// range, the kick and pause keys as the input's kick and pause, the volume and
// controls keys as window commands, and Q and Escape quitting whatever is bound.
#include "game/player_input.h"
#include "input/key_bindings.h"
#include "platform/messages.h"
#include "platform/native/window_internal.h"
#include "resources/resources.h"
#include "shell/frame_tick.h"
#include "shell/key_actions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> g_commands;
int g_destroys = 0;

intptr_t NoteCommands(WindowHandle*, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WM_COMMAND) {
        g_commands.push_back(static_cast<uint32_t>(wParam & 0xFFFF));
    } else if (message == WM_DESTROY) {
        ++g_destroys;
    }
    return 0;
}

class KeyActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_playerInput = PlayerInput{};
        g_playerInput.steer = 0.5f;
        g_playerInput.throttle = 0.5f;
        g_commands.clear();
        g_destroys = 0;
        window_.procedure = NoteCommands;
        SetKeyBindings(KeyBindings{});
    }
    void TearDown() override {
        SetKeyBindings(KeyBindings{});
        // The pause a pause key set would pause the next test's first frame.
        g_playerInput = PlayerInput{};
    }
    void Down(uint32_t code, bool repeated = false) { KeyPressed(&window_, code, repeated); }
    void Up(uint32_t code) { KeyReleased(code); }
    WindowHandle window_;
};

TEST_F(KeyActionsTest, TheArrowsSteerAndDriveOverTheMouseRangeEachMovingItsOwnAxis) {
    struct Step {
        bool down;
        uint32_t key;
        float steer, throttle;
    };
    // The mouse left steer and throttle at 0.5; a key writes only the axis it belongs to.
    const Step steps[] = {
        {true, VK_LEFT, -1.0f, 0.5f},  {true, VK_RIGHT, 0.0f, 0.5f},  {false, VK_LEFT, 1.0f, 0.5f},
        {false, VK_RIGHT, 0.0f, 0.5f}, {true, VK_UP, 0.0f, -1.0f},    {true, VK_DOWN, 0.0f, 0.25f},
        {false, VK_UP, 0.0f, 1.0f},    {false, VK_DOWN, 0.0f, 0.25f}, {true, VK_UP, 0.0f, -1.0f},
        {true, VK_UP, 0.0f, -1.0f}, // auto-repeat
        {false, VK_UP, 0.0f, 0.25f},   {true, 'A', 0.0f, 0.25f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.down ? "down " : "up ") << s.key);
        s.down ? Down(s.key) : Up(s.key);
        EXPECT_EQ(g_playerInput.steer, s.steer);
        EXPECT_EQ(g_playerInput.throttle, s.throttle);
    }
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(KeyActionsTest, KickAndPauseKeysHoldTheInputsKickAndPause) {
    // The game's own keys, as they always did.
    Down(VK_SPACE);
    Down(VK_P);
    EXPECT_TRUE(g_playerInput.kick);
    EXPECT_TRUE(g_playerInput.pause);
    Up(VK_SPACE);
    Up(VK_P);
    EXPECT_FALSE(g_playerInput.kick);
    EXPECT_FALSE(g_playerInput.pause);

    KeyBindings rebound;
    rebound.kick = 'K';
    rebound.pause = VK_PAUSE;
    rebound.turnLeft = VK_SPACE;
    SetKeyBindings(rebound);
    Down(VK_SPACE);
    EXPECT_FALSE(g_playerInput.kick) << "Space bound elsewhere kicks no more";
    EXPECT_EQ(g_playerInput.steer, -1.0f) << "it steers instead";
    Down(VK_P);
    EXPECT_FALSE(g_playerInput.pause) << "P bound to nothing pauses no more";
    Down('K');
    EXPECT_TRUE(g_playerInput.kick);
    Up('K');
    EXPECT_FALSE(g_playerInput.kick);
    Down(VK_PAUSE);
    EXPECT_TRUE(g_playerInput.pause);
}

TEST_F(KeyActionsTest, VolumeKeysRepeatWhileMuteAndControlsActOncePerPress) {
    Down(VK_OEM_MINUS);
    Down(VK_OEM_MINUS, true);
    Down(VK_OEM_PLUS, true);
    Down('M');
    Down('M', true);
    Down(VK_F1);
    Down(VK_F1, true);
    const std::vector<uint32_t> expected = {kCommandVolumeDown, kCommandVolumeDown,
                                            kCommandVolumeUp, kCommandMute, kCommandControls};
    EXPECT_EQ(g_commands, expected);

    KeyBindings rebound;
    rebound.mute = VK_F1 + 1;
    rebound.help = 'H';
    rebound.volumeUp = 'Q';
    SetKeyBindings(rebound);
    g_commands.clear();
    Down('M');
    Down(VK_F1);
    Down(VK_F1 + 1);
    Down('H');
    EXPECT_EQ(g_commands, (std::vector<uint32_t>{kCommandMute, kCommandControls}));
    EXPECT_EQ(g_destroys, 0);
    Down('Q');
    EXPECT_EQ(g_destroys, 1) << "Q quits whatever is bound to it";
    EXPECT_EQ(g_commands.size(), 2u);
    Down(VK_ESCAPE);
    EXPECT_EQ(g_destroys, 2);
}

TEST_F(KeyActionsTest, CodesOutsideTheTableDoNothing) {
    KeyBindings odd;
    odd.turnLeft = 300; // no key has it: never held
    SetKeyBindings(odd);
    for (uintptr_t code : {uintptr_t{255}, uintptr_t{300}, uintptr_t{0xFFFFFFFF}}) {
        Down(code);
        Up(code);
    }
    EXPECT_FALSE(g_playerInput.pause);
    EXPECT_FALSE(g_playerInput.kick);
    EXPECT_EQ(g_playerInput.steer, 0.5f);
    EXPECT_TRUE(g_commands.empty());
}

} // namespace
