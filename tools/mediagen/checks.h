// Self-checks run on every asset before it is written: what the game's loaders require and
// what our content promises (winding, index range, levels, loop point).
#pragma once

#include "media.h"

#include <string>
#include <vector>

struct TuneFacts {
    int format = -1;
    int trackCount = 0;
    int division = 0;
    uint32_t tempo = 0;
    int musicStep = 0;
    size_t eventCount = 0;
    uint32_t lastTick = 0;
    size_t eventsAtLastTick = 0;
    double seconds = 0.0;
    bool drums = false;
};

struct SoundFacts {
    size_t sampleCount = 0;
    int peak = 0;
    double peakDb = 0.0;
    double mean = 0.0;
    double rmsDb = 0.0;
};

// Each appends one line per problem to `problems`.
void CheckMesh(const std::string& name, const Mesh& mesh, const std::vector<std::string>& bitmaps,
               std::vector<std::string>& problems);
// Every face must come out at least `minimum` of its texture's brightness under the scene's
// one light (ambient terms 0.14, diffuse 0.8 times the cosine; the game grows the file's
// normals by 1/drawScale with the model and never renormalises). A model that turns about
// the vertical is held to its worst heading. Returns the darkest face's share.
double CheckLit(const std::string& name, const Mesh& mesh, double drawScale, bool turns,
                double minimum, std::vector<std::string>& problems);
void CheckImage(const std::string& name, const Image& image, std::vector<std::string>& problems);
SoundFacts CheckSound(const std::string& name, const Sound& sound, double minSeconds,
                      double maxSeconds, std::vector<std::string>& problems);
// Reads the bytes back the way the game's MIDI reader does.
TuneFacts CheckTune(const std::string& name, const std::vector<uint8_t>& bytes,
                    std::vector<std::string>& problems);
