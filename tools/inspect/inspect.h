// What the inspector can be asked for, and one inspection per kind of media file. Each prints
// its fields and returns true when the game would load the file without complaint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class CameraChoice { Automatic, Outside, Inside };

struct InspectOptions {
    bool withAlpha = false;
    int alphaMode = 0;        // the alpha rule the bitmap counts are made with
    std::string renderTarget; // empty: no picture; a folder (ends in '/'): one PNG per model
    CameraChoice camera = CameraChoice::Automatic;
    bool withEvents = false; // a tune's event table or a recording's frames, one line each
};

bool InspectModel(const std::string& path, const InspectOptions& options);
bool InspectBitmap(const std::string& path, const InspectOptions& options);
bool InspectWave(const std::string& path, const InspectOptions& options);
bool InspectMidi(const std::string& path, const InspectOptions& options);
// A recorded match; --events lists its frames.
bool InspectRecording(const std::string& path, const InspectOptions& options);

// Reads the whole file; false when it cannot be opened or read. Stops with tooLarge set once
// the file proves longer than maxBytes.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes,
                   bool& tooLarge);

// The name after the last '/', as the game's messages report a media file.
std::string BaseName(const std::string& path);
// Everything before the last '/' ("." when there is none).
std::string DirName(const std::string& path);
