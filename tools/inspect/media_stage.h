// Makes the game's MediaPath find a model, and the bitmap it names, wherever the model lies:
// the "executable" is made to sit beside the model's media folder, or beside a temporary one
// holding copies.
#pragma once

#include <string>

struct MediaStage {
    std::string tempRoot;       // created for copies; empty when the model's own folder serves
    std::string executablePath; // what the game's code is told its executable is
};

// False with a reason when no folder could be prepared.
bool StageModel(const std::string& modelPath, const std::string& textureFile, MediaStage& stage,
                std::string& error);

// While active, the game's code believes it runs from stage.executablePath.
void ActivateStage(const MediaStage& stage);
void DeactivateStage();

// Removes the copies, if any were made.
void RemoveStage(MediaStage& stage);
