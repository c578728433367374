// Placeholder until the match and the scene land; replaced by game/match.cpp and game/scene.cpp.
#include "game/match.h"
#include "game/scene.h"

__attribute__((weak)) void UpdateMatch() {}
__attribute__((weak)) void ShowScore(int32_t) {}
__attribute__((weak)) void SetupScene() {}
__attribute__((weak)) void DrawScene() {}
