#include "shell/strip_overlay.h"

#include "game/game.h"
#include "hud/hud.h"
#include "platform/clock.h"

#include <cstring>
#include <string>

namespace {

struct StripOverlay {
    // Made at the first text it shows, so a game that never pauses nor changes its volume
    // opens nothing more than it always did.
    HudSurface strip{};
    bool created = false;
    char notice[64] = {};
    uint32_t noticeAt = 0;
    bool noticeOn = false;
    // The text StripShown last gave, empty for the match's own strip.
    char shown[64] = {};
    char paused[64] = "PAUSED - press P";
};

StripOverlay g_overlay;

const char* CurrentText(const Game& game) {
    StripOverlay& o = g_overlay;
    if (o.noticeOn && ClockMilliseconds() - o.noticeAt >= kStripNoticeMs) {
        o.noticeOn = false;
    }
    if (o.noticeOn) {
        return o.notice;
    }
    if (game.paused) {
        return o.paused;
    }
    return nullptr;
}

// Cut to what the strip's record holds; no strip text comes near it.
void Copy(char (&into)[64], const char* text) {
    const size_t length = strnlen(text, sizeof into - 1);
    std::memcpy(into, text, length);
    into[length] = '\0';
}

} // namespace

void SetPauseKeyName(const char* name) {
    const std::string text =
        std::string(kPausedTextStart) + (name != nullptr && name[0] != '\0' ? name : "P");
    Copy(g_overlay.paused, text.c_str());
}

void ShowStripNotice(const char* text) {
    StripOverlay& o = g_overlay;
    Copy(o.notice, text != nullptr ? text : "");
    o.noticeAt = ClockMilliseconds();
    o.noticeOn = true;
}

const char* StripOverlayText(const Game& game) {
    return CurrentText(game);
}

bool StripOverlayChanged(const Game& game) {
    const char* text = CurrentText(game);
    return std::strcmp(text != nullptr ? text : "", g_overlay.shown) != 0;
}

const HudSurface& StripShown(const Game& game) {
    StripOverlay& o = g_overlay;
    const char* text = CurrentText(game);
    Copy(o.shown, text != nullptr ? text : "");
    if (text == nullptr) {
        return game.hud;
    }
    if (!o.created) {
        // The same rectangle as the match's strip, so the overlay covers it exactly.
        HudCreate(o.strip, game.hud.left, game.hud.top, game.hud.right, game.hud.bottom);
        o.created = true;
        o.strip.text[0] = '\0';
    }
    if (std::strcmp(o.strip.text, text) != 0) {
        HudClear(o.strip);
        HudDrawText(o.strip, text);
    }
    return o.strip;
}

void ResetStripOverlay() {
    StripOverlay& o = g_overlay;
    o.noticeOn = false;
    o.shown[0] = '\0';
}

void ReleaseStripOverlay() {
    StripOverlay& o = g_overlay;
    if (o.created) {
        HudRelease(o.strip);
        o.created = false;
    }
    ResetStripOverlay();
}
