// Reads an A3F text model into a Model.
#pragma once

#include "render/model.h"

#include <cstddef>

// A model file larger than this is refused without being read; the largest real models are a
// few megabytes, and a file this size already holds more vertices than the loader accepts.
constexpr std::size_t kMaxModelFileBytes = std::size_t{64} << 20;

// Loads fileName from the media folder. Every failure shows its "ERROR" box and returns false.
bool LoadA3F(const char* fileName, Model& model);

// Parses A3F text held in memory into model, as LoadA3F does once the file is read, except
// that the texture is not requested: on success the model is loaded with textureId untouched.
// fileName is the name the messages report. Every failure shows its "ERROR" box and returns
// false; arrays already allocated stay in the model for FreeModel.
bool ParseA3F(const char* text, std::size_t length, const char* fileName, Model& model);

// Releases the vertex and face arrays (without GL); pointers become null and counts 0.
void FreeModelArrays(Model& model);
