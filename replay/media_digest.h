// The digest of the media folder the game plays with: every regular file in it, by name, size
// and contents, in name order. A recording made with other models, sounds or tunes would
// play a different match, so a playback refuses one whose digest differs.
#pragma once

#include <cstdint>
#include <string>

// Digests the files of folder; false with the reason when the folder cannot be read.
bool MediaFolderDigest(const std::string& folder, uint64_t& digest, std::string& fault);

// The same for the folder the game loads its media from (MediaPath's).
bool GameMediaDigest(uint64_t& digest, std::string& fault);
