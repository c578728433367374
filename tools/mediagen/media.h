// The records every asset is built into before it is written: a bitmap, a model, a sound and
// a tune, with the writers that turn each into the bytes of its file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// 24-bit picture, rows from the top; the game's bitmap reader hands rows to GL top first, so
// texture coordinate v = 0 is the top row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3
};

struct MeshVertex {
    double position[3];
    double normal[3];
    double uv[2];
};

struct Material {
    std::string name;
    std::string textureFile;
    std::string alphaWord; // "NONE", "ILLUMINANCE", ...
};

struct Mesh {
    std::string comment;
    std::vector<MeshVertex> vertices;
    std::vector<std::array<uint32_t, 3>> faces;
    // Which way each face is meant to be seen from, for the winding check; the normals need
    // not say it (they are authored for the light), and the file does not carry it.
    std::vector<std::array<double, 3>> facing;
    Material material;
};

// 16-bit mono at the mixer's 11025 frames per second.
struct Sound {
    std::vector<int16_t> samples;
};

// One MIDI message at an absolute tick; 1 to 3 bytes, or a meta event (status 0xFF).
struct MidiEvent {
    uint32_t tick;
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
    std::vector<uint8_t> metaBody; // for status 0xFF: type byte is data1
    int order;                     // tie-break at equal ticks: lower first
};

struct MidiTrack {
    std::vector<MidiEvent> events;
};

struct Tune {
    uint16_t division = 480;
    std::vector<MidiTrack> tracks;
};

std::vector<uint8_t> BmpBytes(const Image& image);
std::vector<uint8_t> WavBytes(const Sound& sound);
// Format 1, events of each track sorted by tick then order; an End of Track closes each track
// at its last event's tick.
std::vector<uint8_t> MidiBytes(const Tune& tune);
std::string A3fText(const Mesh& mesh);

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
