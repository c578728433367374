// skimflare-inspect: runs the game's own loaders on media files and prints what they make of
// each, one "key: value" line per field, without ever opening a message box.
#include "tools/inspect/inspect.h"

#include "common/read_file.h"
#include "tools/inspect/report.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Inspection = bool (*)(const std::string& path, const InspectOptions& options);

// Ties an extension to the function that inspects it. InspectFile compares the extension exactly
// with a lowered one, so a capital letter here would never match.
struct FileKind {
    const char* extension; // lower case, with the dot
    Inspection inspect;
};

// One inspection per kind of file; a new loader is one more row.
const FileKind kFileKinds[] = {
    {".a3f", InspectModel}, {".bmp", InspectBitmap},    {".wav", InspectWave},
    {".mid", InspectMidi},  {".skr", InspectRecording},
};

// Looks for the dot in the base name only, so a dot in a folder's name is not taken for an
// extension: "set.v2/track" gives "", and "set.v2/Track.old.BMP" gives ".bmp".
std::string LowerExtension(const std::string& path) {
    const std::string name = BaseName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return "";
    }
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        // tolower is undefined for negative values other than EOF, and a plain char above 127 may
        // be negative, hence the unsigned cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

// The file field comes first so that the lines that follow can be told apart by file. An extension
// without a row counts as a failure and so affects the exit code.
bool InspectFile(const std::string& path, const InspectOptions& options) {
    PrintField("file", path);
    const std::string extension = LowerExtension(path);
    for (const FileKind& kind : kFileKinds) {
        if (extension == kind.extension) {
            return kind.inspect(path, options);
        }
    }
    PrintField("result", std::string("unsupported"));
    PrintField("error",
               std::string("not a kind of file the game reads (.a3f, .bmp, .wav, .mid, .skr)"));
    return false;
}

// The caller picks the stream: stdout when help was asked for, stderr when the command line was
// wrong.
void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skimflare-inspect [--alpha N] [--render OUT.png|FOLDER/]\n"
                 "                         [--camera auto|outside|inside] [--events] FILE...\n"
                 "Runs the game's loaders on each model (.a3f), bitmap (.bmp), sound (.wav),\n"
                 "tune (.mid) or recorded match (.skr) and prints what they make of it. --alpha N\n"
                 "counts the texels the alpha rule N makes transparent, partly and fully opaque.\n"
                 "--render draws each model as the game does into a PNG (needs a display).\n"
                 "--events lists a tune's events (tick, then status, data 1, data 2 in hex) or a\n"
                 "recording's frames. Exits 1 when any file fails, 2 on a bad command line.\n");
}

// The whole text must be a decimal number: "" fails because strtol consumes nothing, "12x" because
// something is left over. The accepted range is 2147483647 either side of zero, and mode is
// untouched on failure.
bool ParseAlphaMode(const char* text, int& mode) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -2147483647L || value > 2147483647L) {
        return false;
    }
    mode = static_cast<int>(value);
    return true;
}

// Matches the exact lower-case words and leaves camera as it was when none fits.
bool ParseCamera(const char* text, CameraChoice& camera) {
    if (std::strcmp(text, "auto") == 0) {
        camera = CameraChoice::Automatic;
    } else if (std::strcmp(text, "outside") == 0) {
        camera = CameraChoice::Outside;
    } else if (std::strcmp(text, "inside") == 0) {
        camera = CameraChoice::Inside;
    } else {
        return false;
    }
    return true;
}

// Judges by spelling alone and never looks at the disk, so an existing folder given without its
// final slash does not count.
bool IsFolderTarget(const std::string& target) {
    return !target.empty() && target.back() == '/';
}

} // namespace

// The command line is read and checked in full before any file is touched, so a bad option returns
// 2 with nothing inspected.
int main(int argc, char** argv) {
    InspectOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of the value branches. It falls
        // through to the dash test and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--alpha" && hasValue) {
            // Stepping i past the value here keeps "--alpha -1" from having its -1 read as an
            // option.
            if (!ParseAlphaMode(argv[++i], options.alphaMode)) {
                std::fprintf(stderr, "skimflare-inspect: --alpha wants a whole number\n");
                return 2;
            }
            options.withAlpha = true;
        } else if (arg == "--events") {
            options.withEvents = true;
        } else if (arg == "--render" && hasValue) {
            options.renderTarget = argv[++i];
        } else if (arg == "--camera" && hasValue) {
            if (!ParseCamera(argv[++i], options.camera)) {
                std::fprintf(stderr, "skimflare-inspect: --camera is auto, outside or inside\n");
                return 2;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            PrintUsage(stderr);
            return 2;
        } else if (arg != "--") {
            // A lone "-" gets here as well, since the dash test wants more than one character, and
            // is taken as a file name.
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    int models = 0;
    // Counted up front because a target that is not a folder is used as given for each model, so
    // several would write to the same picture.
    for (const std::string& file : files) {
        models += LowerExtension(file) == ".a3f" ? 1 : 0;
    }
    if (models > 1 && !options.renderTarget.empty() && !IsFolderTarget(options.renderTarget)) {
        std::fprintf(stderr, "skimflare-inspect: several models render into a folder: give "
                             "--render a name ending in '/'\n");
        return 2;
    }

    // Has to come before the first inspection, because the loaders report failures through message
    // boxes and the inspections read their text back.
    CaptureMessageBoxes();
    bool allGood = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) {
            std::printf("\n");
        }
        // InspectFile stands on the left of && so that it runs for each file even after one has
        // failed.
        allGood = InspectFile(files[i], options) && allGood;
    }
    std::fflush(stdout);
    return allGood ? 0 : 1;
}

// An oversized file also returns true, with tooLarge set, so callers must test both. False is left
// for the other read failures.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes,
                   bool& tooLarge) {
    const ReadFileResult result = ReadWholeFile(path.c_str(), bytes, maxBytes);
    tooLarge = result == ReadFileResult::TooLarge;
    return result == ReadFileResult::Ok || tooLarge;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The result can be joined to a name with "/": "x.a3f" gives ".", "/x.a3f" gives "/" and
// "a/b/x.a3f" gives "a/b".
std::string DirName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}
