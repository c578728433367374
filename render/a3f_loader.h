// Reads an A3F text model into a Model.
#pragma once

#include "render/model.h"

// Loads fileName from the media folder. Every failure shows its "ERROR" box and returns false.
bool LoadA3F(const char* fileName, Model& model);
