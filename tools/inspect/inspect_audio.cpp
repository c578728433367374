#include "tools/inspect/inspect.h"
#include "tools/inspect/report.h"

// The game's sound and music loaders come with their own work; until then these files are
// reported as not yet inspectable, so a script over media/ does not mistake them for good.

bool InspectWave(const std::string&, const InspectOptions&) {
    PrintField("result", std::string("unsupported"));
    PrintField("error", std::string("the game's WAV loader does not exist yet"));
    return false;
}

bool InspectMidi(const std::string&, const InspectOptions&) {
    PrintField("result", std::string("unsupported"));
    PrintField("error", std::string("the game's MIDI loader does not exist yet"));
    return false;
}
