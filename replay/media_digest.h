// The digest of the media the game plays with: the files start-up loads (the models, the
// textures they name, the sounds and the tune) by name, size and contents, in name order. A
// recording made with other media would play a different match, so a playback refuses one
// whose digest differs. A file the game would not load (missing, unreadable, not a regular
// file, over its size limit) is left out, as the game leaves it out; nothing else in the
// folder counts.
#pragma once

#include <cstdint>
#include <string>

// Digests the media files in folder.
uint64_t MediaFolderDigest(const std::string& folder);

// The same for the folder the game loads its media from (MediaPath's).
uint64_t GameMediaDigest();
