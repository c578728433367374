// Reads a whole file into memory, for the loaders that parse from a buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ReadFileResult {
    Ok,
    CannotOpen,
    TooLarge,  // more than maxBytes; bytes holds nothing useful
    ReadError, // the read stopped early; bytes holds what came before
    NoMemory,
};

// Fills bytes with the file's contents (at most maxBytes of them). Never throws.
ReadFileResult ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::size_t maxBytes);
// The same; after CannotOpen, openFault says why: the system's reason ("No such file or
// directory", "File name too long") or "not a regular file".
ReadFileResult ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::size_t maxBytes,
                             std::string& openFault);
