// Keyboard and pointer into the player's input: the kick and the pause, the system keys, the
// pointer mapping and the buttons.
#include "game/game.h"
#include "platform/keymap.h"
#include "platform/messages.h"
#include "platform/native/window_internal.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "resources/resources.h"
#include "shell/accelerators.h"
#include "shell/frame_tick.h"
#include "shell/wnd_proc.h"
#include "tests/backends/injected_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// SDL's scancode numbers (USB HID usage ids), as the keyboard reports them.
constexpr int kScanA = 4, kScanZ = 29, kScan1 = 30, kScan0 = 39, kScanReturn = 40, kScanEscape = 41,
              kScanSpace = 44, kScanSlash = 56, kScanF1 = 58, kScanF12 = 69, kScanRight = 79,
              kScanLeft = 80, kScanDown = 81, kScanUp = 82, kScanLCtrl = 224, kScanLShift = 225,
              kScanLAlt = 226, kScanKp1 = 89;

// The keycode is left out because the test that uses these rows passes 0 for it, so the scancode
// has to decide the result.
struct KeyCase {
    int scancode;
    uint32_t virtualKey;
};

// A key that comes without a label (keycode 0) is named by its position alone.
TEST(KeymapTest, MapsPhysicalKeysToVirtualKeyCodes) {
    // The runs of letters, digits and function keys are probed at their ends. Digits need the
    // care: the keyboard numbers 1 to 9 as 30 to 38 and puts 0 last at 39, so counting up from '0'
    // would give the 1 key the wrong code.
    const KeyCase cases[] = {
        {kScanA, 'A'},
        {kScanZ, 'Z'},
        {kScan1, '1'},
        {kScan0, '0'},
        {kScanSpace, VK_SPACE},
        {kScanEscape, VK_ESCAPE},
        {kScanReturn, VK_RETURN},
        {kScanLCtrl, VK_CONTROL},
        {kScanLShift, VK_SHIFT},
        {kScanLAlt, VK_MENU},
        {kScanLeft, VK_LEFT},
        {kScanUp, VK_UP},
        {kScanRight, VK_RIGHT},
        {kScanDown, VK_DOWN},
        {kScanF1, VK_F1},
        {kScanF12, VK_F12},
        {kScanSlash, VK_OEM_2},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(VirtualKeyFromKey(c.scancode, 0), c.virtualKey) << "scancode " << c.scancode;
    }
}

// Three kinds of miss must give 0: a real key the game has no code for (keypad 1, scancode 89),
// scancode 0, and a number far past the last scancode, which a plain array lookup would read out
// of bounds.
TEST(KeymapTest, KeysOutsideTheTableHaveNoCode) {
    EXPECT_EQ(VirtualKeyFromKey(kScanKp1, 0), 0u);
    EXPECT_EQ(VirtualKeyFromKey(0, 0), 0u);
    EXPECT_EQ(VirtualKeyFromKey(100000, 0), 0u);
}

// The settings file binds keys by SDL's names; only keys the game has a code for can be bound.
TEST(KeymapTest, KeyNamesAreKnownWhenTheGameHasTheirKey) {
    struct Case {
        const char* name;
        bool known;
    };
    // The pairs "up"/"Left" and "W"/"w" pin that case does not matter. "Keypad 8" is a name SDL
    // knows, yet it is refused because its key has no virtual key code here. Empty and null names
    // count as unknown and must not crash.
    const Case cases[] = {
        {"Left", true},        {"up", true},        {"W", true},         {"w", true},
        {"-", true},           {"=", true},         {"Space", true},     {"F1", true},
        {"Right Shift", true}, {"Keypad 8", false}, {"Nonsense", false}, {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNameKnown(c.name), c.known) << (c.name != nullptr ? c.name : "(null)");
    }
}

// With keycode 0 there is no label to go by, so the character comes from the position and the
// Shift flag in the last argument. Escape types nothing, which is reported as 0.
TEST(KeymapTest, SlashTypesSlashAndWithShiftAQuestionMark) {
    EXPECT_EQ(CharacterFromKey(kScanSlash, 0, false), static_cast<uint32_t>('/'));
    EXPECT_EQ(CharacterFromKey(kScanSlash, 0, true), static_cast<uint32_t>('?'));
    EXPECT_EQ(CharacterFromKey(kScanEscape, 0, false), 0u);
}

// SDL's keycodes: a key's label on the layout in use.
constexpr int kScanQ = 20, kScanX = 27, kScanR = 21, kScanM = 16, kScan3 = 32, kScan4 = 33,
              kScanSemicolon = 51, kScanLeftBracket = 47, kScanComma = 54;
// SDL builds the keycode of a key without a printable character from its scancode with bit 30 set:
// Left is scancode 80, or 0x50, which gives 0x40000050. Such values lie far above any character,
// so they cannot be mistaken for a label.
constexpr int kKeyLeft = 0x40000050, kKeyLCtrl = 0x400000E0, kKeyKp1 = 0x40000059;

// The label decides only when the key sits at a letter or punctuation position and the label
// itself has a code. Scancode 20 labelled 'a' gives 'A', but labelled 0x439 it falls back to its
// US position, 'Q'. Digits, Space, Escape, arrows and Control go by position even when the keycode
// is a letter, so a layout cannot move them.
TEST(KeymapTest, LetterAndPunctuationKeysFollowTheirLabelOtherKeysTheirPosition) {
    struct Case {
        const char* what;
        int scancode;
        int keycode;
        uint32_t virtualKey;
    };
    const Case cases[] = {
        {"US A", kScanA, 'a', 'A'},
        {"AZERTY: A where US has Q", kScanQ, 'a', 'A'},
        {"AZERTY: Q where US has A", kScanA, 'q', 'Q'},
        {"AZERTY: M where US has ;", kScanSemicolon, 'm', 'M'},
        {"AZERTY: , where US has M", kScanM, ',', VK_OEM_COMMA},
        {"Dvorak: Q where US has X", kScanX, 'q', 'Q'},
        {"Dvorak: P where US has R", kScanR, 'p', 'P'},
        {"Dvorak: / where US has [", kScanLeftBracket, '/', VK_OEM_2},
        {"Dvorak: ' where US has Q", kScanQ, '\'', VK_OEM_7},
        {"Dvorak: W where US has ,", kScanComma, 'w', 'W'},
        {"a label outside the table keeps the position (Cyrillic)", kScanQ, 0x439, 'Q'},
        {"no label keeps the position", kScanSlash, 0, VK_OEM_2},
        {"AZERTY digits stay digits though labelled \" and '", kScan3, '"', '3'},
        {"AZERTY 4", kScan4, '\'', '4'},
        {"Space by position", kScanSpace, 'q', VK_SPACE},
        {"Escape by position", kScanEscape, 'p', VK_ESCAPE},
        {"an arrow by position", kScanLeft, kKeyLeft, VK_LEFT},
        {"Control by position", kScanLCtrl, kKeyLCtrl, VK_CONTROL},
        {"Control with a letter's keycode", kScanLCtrl, 'q', VK_CONTROL},
        {"a numeric-pad key has no code, whatever its keycode", kScanKp1, kKeyKp1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromKey(c.scancode, c.keycode), c.virtualKey) << c.what;
    }
    // Lower-case letter keycodes are numeric-pad codes when taken as they are (0x61 is
    // VK_NUMPAD1): every letter must come out upper case.
    for (int letter = 'a'; letter <= 'z'; ++letter) {
        // The scancode stays at the A position, so any difference in the result comes from the
        // label alone. For 'b' the expected code is 98 - 97 + 65 = 66, which is 'B'.
        EXPECT_EQ(VirtualKeyFromKey(kScanA, letter), static_cast<uint32_t>(letter - 'a' + 'A'));
    }
}

// This is the fallback for a key that arrives without text. Letters take their case from Shift and
// the slash label turns into a question mark, but a shifted comma gives 0 because its partner
// differs between layouts. The 3 key answers '3' despite its '"' label, in line with digits going
// by position.
TEST(KeymapTest, WithoutTypedTextTheCharacterComesFromTheLabel) {
    EXPECT_EQ(CharacterFromKey(kScanA, 'q', false), static_cast<uint32_t>('q'));
    EXPECT_EQ(CharacterFromKey(kScanA, 'q', true), static_cast<uint32_t>('Q'));
    EXPECT_EQ(CharacterFromKey(kScanM, ',', false), static_cast<uint32_t>(','));
    EXPECT_EQ(CharacterFromKey(kScanM, ',', true), 0u) << "what Shift gives there is not known";
    EXPECT_EQ(CharacterFromKey(kScanSlash, '/', true), static_cast<uint32_t>('?'));
    EXPECT_EQ(CharacterFromKey(kScanSlash, 0, true), static_cast<uint32_t>('?'));
    EXPECT_EQ(CharacterFromKey(kScan3, '"', false), static_cast<uint32_t>('3'));
    EXPECT_EQ(CharacterFromKey(kScanEscape, 0x1B, false), 0u);
}

// Feeds messages straight into WndProc, with no event queue and no real window, and reads the
// outcome from the globals g_playerInput and g_game. A fake backend supplies the cursor position,
// so the tests need no display.
class WndProcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The input record and the pause flag are globals shared with the other tests in the
        // program, so each test starts from a known state whatever ran before it.
        g_playerInput = PlayerInput{};
        g_game.paused = false;
        // SetWindowBackend hands back the backend it replaces. It is kept so that TearDown can put
        // it back; otherwise later tests would go on reading the fake cursor.
        previous_ = SetWindowBackend(&kFakePointer);
    }
    void TearDown() override {
        SetWindowBackend(previous_);
        g_playerInput = PlayerInput{};
    }
    static void NoScreen(WindowHandle*) {}
    // The pointer position reaches WndProc through this call and not through the message: Send
    // passes 0 as lParam, yet steer and throttle follow cursorX and cursorY.
    static void FakeCursor(WindowHandle*, int* x, int* y) {
        *x = cursorX;
        *y = cursorY;
    }
    static constexpr WindowBackend kFakePointer{NoScreen, FakeCursor};
    static intptr_t Send(uint32_t message, uintptr_t wParam = 0) {
        return WndProc(nullptr, message, wParam, 0);
    }
    // The whole record as it stands, floats by their bits, to see that nothing moved.
    static std::string InputNow() {
        // %a prints a float in hexadecimal without rounding, so even a change in the last bit
        // alters the string, which a decimal format with few digits could hide.
        const PlayerInput& in = g_playerInput;
        char text[96];
        std::snprintf(text, sizeof text, "steer %a throttle %a kick %d pause %d", in.steer,
                      in.throttle, in.kick, in.pause);
        return text;
    }
    // Static because the backend holds plain function pointers, and FakeCursor therefore has no
    // fixture object to read them from.
    static int cursorX, cursorY;
    const WindowBackend* previous_ = nullptr;
};
int WndProcTest::cursorX = 0;
int WndProcTest::cursorY = 0;

TEST_F(WndProcTest, PointerPositionGivesSteerAndThrottleUnclamped) {
    struct Case {
        int x, y;
        float steer, throttle;
    };
    // The window's 640 by 480 pixels map to -1 up to 1 on each axis: x 639 gives 639 * 2 / 640 - 1
    // = 0.996875 and y 300 gives 300 * 2 / 480 - 1 = 0.25. The last row puts the cursor outside
    // the window, where the result runs past the range: x -10 gives -1.03125.
    const Case cases[] = {
        {0, 0, -1.0f, -1.0f},
        {320, 240, 0.0f, 0.0f},
        {639, 479, 0.996875f, static_cast<float>(479 * 2.0 / 480.0 - 1.0)},
        {320, 300, 0.0f, 0.25f},
        {-10, 500, static_cast<float>(-10 * 2.0 / 640.0 - 1.0),
         static_cast<float>(500 * 2.0 / 480.0 - 1.0)},
    };
    for (const Case& c : cases) {
        cursorX = c.x;
        cursorY = c.y;
        EXPECT_EQ(Send(WM_MOUSEMOVE), 0);
        EXPECT_FLOAT_EQ(g_playerInput.steer, c.steer) << c.x;
        EXPECT_FLOAT_EQ(g_playerInput.throttle, c.throttle) << c.y;
    }
    // Reads what the last row left behind, y 500, to show with a plain number that the throttle
    // goes above 1. A row added after it would break this check.
    EXPECT_NEAR(g_playerInput.throttle, 1.0833333f, 1e-6f);
}

TEST_F(WndProcTest, SpaceAndTheLeftButtonShareTheKickAndPSetsThePauseWhileDown) {
    // The kick is a single flag that either source sets and either release clears, with no record
    // of who still holds it. The steps below overlap the key and the button in both orders to pin
    // that down.
    Send(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(g_playerInput.kick);
    Send(WM_LBUTTONDOWN);
    Send(WM_LBUTTONUP);
    EXPECT_FALSE(g_playerInput.kick)
        << "releasing the button lets go of the kick while space is held";
    Send(WM_KEYDOWN, VK_SPACE); // auto-repeat sets it again
    EXPECT_TRUE(g_playerInput.kick);
    Send(WM_KEYUP, VK_SPACE);
    EXPECT_FALSE(g_playerInput.kick);
    Send(WM_LBUTTONDOWN);
    EXPECT_TRUE(g_playerInput.kick);
    Send(WM_KEYUP, VK_SPACE);
    EXPECT_FALSE(g_playerInput.kick) << "releasing space lets go of it while the button is held";

    // The key only raises a request in the input record and its release withdraws it. The game's
    // own paused state must stay untouched here, since switching it belongs to the frame.
    Send(WM_KEYDOWN, VK_P);
    EXPECT_TRUE(g_playerInput.pause);
    EXPECT_FALSE(g_game.paused) << "the frame toggles the pause, not the key";
    Send(WM_KEYUP, VK_P);
    EXPECT_FALSE(g_playerInput.pause) << "a P let go before a frame took it is never seen";
}

TEST_F(WndProcTest, NoOtherKeyButtonOrCodeBeyondTheKeysChangesTheInput) {
    const std::string before = InputNow();
    // The range runs past 0xFF, the highest virtual key code, so larger values are covered too.
    // The snapshot is taken once and the input is not reset between codes, so the first code
    // reported is the one that changed it.
    for (uintptr_t code = 0; code < 0x200; ++code) {
        // Q and Escape end the game; space and P are the input's kick and pause and the arrows
        // its steering (KeyActionsTest holds those).
        if (code == VK_SPACE || code == VK_P || code == VK_Q || code == VK_ESCAPE ||
            (code >= VK_LEFT && code <= VK_DOWN)) {
            continue;
        }
        Send(WM_KEYDOWN, code);
        EXPECT_EQ(InputNow(), before) << "key " << code;
    }
    // These codes match no key as a whole, but the low bits of the last two are those of space and
    // P. A comparison cut down to a byte or to 16 bits would take them for a kick or a pause.
    Send(WM_KEYDOWN, uintptr_t{0xFFFFFFFF});
    Send(WM_KEYDOWN, uintptr_t{VK_SPACE} + 0x100);
    Send(WM_KEYDOWN, uintptr_t{VK_P} + 0x10000);
    Send(WM_RBUTTONDOWN);
    EXPECT_EQ(InputNow(), before);
    EXPECT_FALSE(g_game.paused);
}

// Space and P pressed with Alt arrive as system keys and must not kick or pause. The typed space
// shows that the kick comes from the key message, not from the character that follows it.
TEST_F(WndProcTest, SystemKeysAndUnhandledMessagesLeaveTheInputAlone) {
    const std::string before = InputNow();
    Send(WM_SYSKEYDOWN, VK_SPACE);
    Send(WM_SYSKEYDOWN, VK_P);
    Send(WM_SYSCHAR, '/');
    Send(WM_CHAR, ' ');
    Send(WM_PAINT);
    EXPECT_EQ(InputNow(), before);
}

// Takes what earlier tests left queued. SDL's poll ends once at the mark where an earlier
// pump's events ended, and such a mark can be left in the queue, so one pass may stop early.
void DrainMessages() {
    Message message{};
    for (int pass = 0; pass < 2; ++pass) {
        while (PeekWindowMessage(&message, 0)) {
        }
    }
}

TEST(EventPumpTest, AltHeldKeysArriveAsSystemKeysAndTypeTheirCharacter) {
    DrainMessages();
    Message message{};
    // After the scancode, the first flag says the key goes down, the second that Alt is held, and
    // the last that the press is an auto-repeat.
    InjectKeyEvent(kScanSlash, true, true, false, false);
    ASSERT_TRUE(PeekWindowMessage(&message, 100));
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_SYSKEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>(VK_OEM_2));
    // The character is not delivered with the key message on its own: translating the key queues a
    // second message, which the next peek finds. Alt makes that message WM_SYSCHAR instead of
    // WM_CHAR.
    TranslateWindowMessage(message);
    ASSERT_TRUE(PeekWindowMessage(&message, 0));
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_SYSCHAR));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>('/'));

    InjectKeyEvent(kScanA, true, false, false, true);
    ASSERT_TRUE(PeekWindowMessage(&message, 100));
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_KEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>('A'));
    // Bit 30 of lParam is the Windows mark for a key that was already down before this message.
    EXPECT_NE(message.lParam & (1L << 30), 0) << "auto-repeat is marked";
    InjectKeyEvent(kScanKp1, true, false, false, false);
    EXPECT_FALSE(PeekWindowMessage(&message, 100)) << "keys outside the table are not delivered";
}

// What the keyboard and the window system deliver, and the message each becomes. Alt pressed
// and let go alone carries no Alt modifier in the event, yet is a system key like any key
// held with Alt; an exposed window is a paint request.
TEST(EventPumpTest, PlatformEventsArriveAsTheirWindowMessages) {
    // The injector is a plain function pointer, which the lambdas in the table convert to because
    // they capture nothing.
    struct Case {
        const char* name;
        void (*inject)();
        uint32_t message;
        uintptr_t wParam;
        bool altBit;
    };
    const Case cases[] = {
        {"Alt pressed alone", [] { InjectKeyEvent(kScanLAlt, true, false, false, false); },
         WM_SYSKEYDOWN, VK_MENU, true},
        {"Alt let go alone", [] { InjectKeyEvent(kScanLAlt, false, false, false, false); },
         WM_SYSKEYUP, VK_MENU, true},
        {"Alt reported as held on its own key",
         [] { InjectKeyEvent(kScanLAlt, true, true, false, false); }, WM_SYSKEYDOWN, VK_MENU, true},
        {"Control pressed alone", [] { InjectKeyEvent(kScanLCtrl, true, false, false, false); },
         WM_KEYDOWN, VK_CONTROL, false},
        {"Alt held with A", [] { InjectKeyEvent(kScanA, true, true, false, false); }, WM_SYSKEYDOWN,
         'A', true},
        {"A alone", [] { InjectKeyEvent(kScanA, false, false, false, false); }, WM_KEYUP, 'A',
         false},
        {"window exposed", [] { InjectWindowEvent(InjectedWindowEvent::Exposed); }, WM_PAINT, 0,
         false},
        {"window resized", [] { InjectWindowEvent(InjectedWindowEvent::SizeChanged); }, WM_SIZE, 0,
         false},
        {"close button", [] { InjectWindowEvent(InjectedWindowEvent::Close); }, WM_CLOSE, 0, false},
        {"session ends", [] { InjectWindowEvent(InjectedWindowEvent::Quit); }, WM_CLOSE, 0, false},
    };
    DrainMessages();
    Message message{};
    for (const Case& c : cases) {
        c.inject();
        ASSERT_TRUE(PeekWindowMessage(&message, 100)) << c.name;
        EXPECT_EQ(message.message, c.message) << c.name;
        EXPECT_EQ(message.wParam, c.wParam) << c.name;
        EXPECT_EQ((message.lParam & (1L << 29)) != 0, c.altBit) << c.name << ": bit 29, Alt";
        // Translating can queue a character message behind the key, so the queue is emptied before
        // the next row. A leftover would be read as that row's first message and fail the wrong
        // case.
        TranslateWindowMessage(message);
        while (PeekWindowMessage(&message, 0)) {
        }
    }
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. If no message comes, the failure is recorded and the caller's own
// checks still run.
Message TakeMessage() {
    Message message{};
    EXPECT_TRUE(PeekWindowMessage(&message, 100));
    return message;
}

// A French keyboard as SDL delivers it: labels as keycodes, and what the key typed as text
// right behind its key-down.
TEST(EventPumpTest, OnAFrenchLayoutQPAndTheAboutKeysFollowTheirLabels) {
    DrainMessages();
    Message message{};
    // Q sits where a US keyboard has A.
    InjectKey({kScanA, 'q', "q", true, false, false, false});
    message = TakeMessage();
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_KEYDOWN));
    EXPECT_EQ(message.wParam, VK_Q);
    TranslateWindowMessage(message);
    message = TakeMessage();
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_CHAR));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>('q'));
    // The release carries no text but must give the same virtual key as the press; were it named
    // by position, Q would go down and A would come up.
    InjectKey({kScanA, 'q', nullptr, false, false, false, false});
    message = TakeMessage();
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_KEYUP));
    EXPECT_EQ(message.wParam, VK_Q);

    // P is where it is on a US keyboard; A is where US has Q.
    InjectKey({19, 'p', "p", true, false, false, false});
    EXPECT_EQ(TakeMessage().wParam, VK_P);
    InjectKey({kScanQ, 'a', nullptr, true, false, false, false});
    EXPECT_EQ(TakeMessage().wParam, static_cast<uintptr_t>('A'));

    // Alt + Shift + the key labelled ",?" (where US has M) types "?": the About accelerator.
    const AcceleratorTable table = LoadAcceleratorTable(kAcceleratorTable);
    // The text is what makes this work: from the label alone, a shifted comma has no known
    // character and gives 0, so no accelerator could match. The key message still names the comma
    // key; only the character message says "?".
    InjectKey({kScanM, ',', "?", true, true, true, false});
    message = TakeMessage();
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_SYSKEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>(VK_OEM_COMMA));
    TranslateWindowMessage(message);
    message = TakeMessage();
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_SYSCHAR));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>('?'));
    EXPECT_TRUE(TranslateAccelerators(nullptr, table, message));

    // Alt + Shift + the key labelled ":/" (where US has .) types "/".
    InjectKey({55, ':', "/", true, true, true, false});
    message = TakeMessage();
    TranslateWindowMessage(message);
    message = TakeMessage();
    EXPECT_EQ(message.message, static_cast<uint32_t>(WM_SYSCHAR));
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>('/'));
    EXPECT_TRUE(TranslateAccelerators(nullptr, table, message));

    // The US "/" key types "!" there: no accelerator.
    InjectKey({kScanSlash, '!', "!", true, true, false, false});
    message = TakeMessage();
    TranslateWindowMessage(message);
    message = TakeMessage();
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>('!'));
    EXPECT_FALSE(TranslateAccelerators(nullptr, table, message));
}

TEST(EventPumpTest, TypedTextBelongsOnlyToTheKeyRightBeforeIt) {
    DrainMessages();
    Message message{};
    // An arrow types nothing; the text queued after the next key is that key's.
    InjectKey({kScanLeft, kKeyLeft, nullptr, true, false, false, false});
    InjectKey({kScanA, 'q', "\xC3\xA9", true, false, false, false});
    message = TakeMessage();
    EXPECT_EQ(message.wParam, static_cast<uintptr_t>(VK_LEFT));
    EXPECT_EQ(message.character, 0u);
    message = TakeMessage();
    EXPECT_EQ(message.wParam, VK_Q);
    // The bytes C3 A9 decode as (0x03 << 6) | 0x29 = 0xE9, so the message carries the code point
    // and not the first byte.
    EXPECT_EQ(message.character, 0xE9u) << "UTF-8 text gives its character";
    EXPECT_FALSE(PeekWindowMessage(&message, 0)) << "the text was taken with its key";
}

TEST(AcceleratorTest, AltSlashAndAltQuestionMarkGiveAboutAndAltEnterTheFullScreenSwitch) {
    const AcceleratorTable table = LoadAcceleratorTable(kAcceleratorTable);
    // Three entries: the two About characters and the carriage return for full screen. An id that
    // names no table gives an empty one with count 0, as checked after the loop.
    ASSERT_EQ(table.count, 3);
    for (int i = 0; i < table.count; ++i) {
        EXPECT_TRUE(table.entries[i].alt);
        const uint32_t expected =
            table.entries[i].character == '\r' ? kCommandFullScreen : kCommandAbout;
        EXPECT_EQ(table.entries[i].command, expected) << table.entries[i].character;
    }
    EXPECT_EQ(LoadAcceleratorTable(1).count, 0);
    struct Case {
        uint32_t message;
        uint32_t character;
        bool translated;
    };
    // Only WM_SYSCHAR may match. VK_RETURN has the same value as '\r', 13, so the row with
    // WM_SYSKEYDOWN shows that the kind of message is compared as well as the number.
    const Case cases[] = {
        {WM_SYSCHAR, '/', true},  {WM_SYSCHAR, '?', true},           {WM_CHAR, '/', false},
        {WM_SYSCHAR, 'a', false}, {WM_SYSKEYDOWN, VK_OEM_2, false},  {WM_SYSCHAR, '\r', true},
        {WM_CHAR, '\r', false},   {WM_SYSKEYDOWN, VK_RETURN, false},
    };
    for (const Case& c : cases) {
        Message message{c.message, c.character, 0, c.character};
        // Without a window the command falls through to the default handling.
        EXPECT_EQ(TranslateAccelerators(nullptr, table, message), c.translated) << c.character;
    }
}

// Alt+Enter held down would switch the display at every auto-repeat; only the press counts.
int g_fullScreenCommands = 0;
// Stands in for the window's procedure. The command id is in the low 16 bits of wParam, and the
// mask drops whatever the high bits hold.
intptr_t CountFullScreenCommands(WindowHandle*, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WM_COMMAND && (wParam & 0xFFFF) == kCommandFullScreen) {
        ++g_fullScreenCommands;
    }
    return 0;
}

TEST(AcceleratorTest, AltEnterHeldDownSwitchesOnce) {
    const AcceleratorTable table = LoadAcceleratorTable(kAcceleratorTable);
    WindowHandle window;
    window.procedure = CountFullScreenCommands;
    g_fullScreenCommands = 0;
    // Whatever an earlier test left in the queue goes first, as in the event-pump tests.
    DrainMessages();
    const int kScanReturn = 40;
    InjectKeyEvent(kScanReturn, true, true, false, false);
    InjectKeyEvent(kScanReturn, true, true, false, true); // auto-repeats
    InjectKeyEvent(kScanReturn, true, true, false, true);
    InjectKeyEvent(kScanReturn, false, true, false, false);
    InjectKeyEvent(kScanReturn, true, true, false, false); // a second press
    Message message{};
    // The order matters: the accelerators see each message first, and those they leave are
    // translated. Alt+Enter passes through once as a key, and its translation queues the '\r' that
    // the accelerator then matches on a later turn of the loop.
    while (PeekWindowMessage(&message, 0)) {
        if (!TranslateAccelerators(&window, table, message)) {
            TranslateWindowMessage(message);
        }
    }
    // Five events go in: a press, two repeats, a release and a second press. Only the two presses
    // count.
    EXPECT_EQ(g_fullScreenCommands, 2);
}

TEST(ResourceTest, StringsOfTheGame) {
    char buffer[100];
    // The return value is the length without the terminating zero, 9 for "Skimflare".
    EXPECT_EQ(LoadResourceString(kStringTitle, buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "Skimflare");
    LoadResourceString(kStringClassName, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "SKIMFLARE");
    // An unknown id returns 0 and also empties the buffer, which still held the class name from
    // the call before.
    EXPECT_EQ(LoadResourceString(1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(ResourceTest, IconExistsAtEachSizeWithTransparentCorners) {
    for (int size : {48, 32, 16}) {
        const IconImage icon = LoadIconImage(size);
        // Stops the test when the icon is missing or of another size, since the index below is
        // computed from the requested size and could run past the pixels.
        ASSERT_EQ(icon.size, size);
        EXPECT_EQ(icon.rgba[3], 0) << "corner is transparent";
        // Each pixel takes four bytes with alpha last, so byte 3 is the alpha of the first pixel.
        // For size 16 the centre is pixel 8 * 16 + 8 = 136 and its alpha is at 136 * 4 + 3 = 547.
        EXPECT_EQ(icon.rgba[((size / 2) * size + size / 2) * 4 + 3], 255) << "centre is opaque";
    }
}

} // namespace
