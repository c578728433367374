#include "game/game.h"

#include "audio/mixer.h"
#include "audio/sequencer.h"
#include "audio/speech.h"
#include "render/texture_cache.h"

// Built before main and torn down after it returns: the whole game lives here.
Game g_game;

Game::Game() {
    ResetObjects(*this);
}

Game::~Game() {
    ShutdownGame(*this);
}

void ResetObjects(Game& game) {
    game.eye = {0.0f, 0.0f, 0.0f};
    game.lookAt = {0.0f, 0.0f, 0.0f};
    game.up = {0.0f, 0.0f, 0.0f};
    game.joystick.present = false;
    game.joystick.lastPollOk = false;
    game.gamepad = GamepadState{};
    for (Model& model : game.models) {
        InitModel(model);
    }
    game.skyHollow.displayList = 0;
    game.opponentStrength = OpponentStrength::Normal;
    game.running = false;
}

namespace {

// The music and the mixer stop before speech goes, and the textures before the models that
// share them.
void ReleaseMedia() {
    TextureCacheClear();
    if (MusicIsOpen()) {
        MusicClose();
    }
    AudioClose();
    if (SpeechAvailable()) {
        SpeechClose();
    }
}

} // namespace

void ShutdownGame(Game& game) {
    if (game.shutDown) {
        return;
    }
    game.shutDown = true;
    game.running = false;
    ReleaseMedia();
    for (int slot = kModelSlots - 1; slot >= 0; --slot) {
        FreeModel(game.models[slot]);
    }
    HudRelease(game.hud);
}
