// skimflare-mediagen OUTDIR: writes every model, bitmap, sound and the tune the game reads
// from its media folder. The same source always gives the same bytes.

#include "assets.h"
#include "checks.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A finished file held in memory, with the note printed beside its size. Nothing reaches the disk
// until the checks on all assets have run.
struct Output {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string note;
};

std::vector<uint8_t> TextBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The arguments are doubles, so a format must use %f conversions even for counts, which callers
// print with %.0f. Text beyond 159 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// The share of its colour the darkest side of a lit model may come out at.
constexpr double kLeastLitShare = 0.5;

} // namespace

// Builds and checks everything in memory first, then writes. Returns 2 for wrong usage, 1 when a
// check reports a problem or a file cannot be written, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skimflare-mediagen OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::vector<std::string> problems;
    std::vector<Output> outputs;

    struct NamedImage {
        const char* name;
        Image image;
    };
    // Images come before meshes because CheckMesh is given the list of bitmap names gathered in
    // the loop below.
    const std::vector<NamedImage> images = {
        {"skyDome.bmp", PaintSkyTexture()},           {"ballShadow.bmp", PaintBallShadowTexture()},
        {"triShadow.bmp", PaintCraftShadowTexture()}, {"triRacer.bmp", PaintCraftTexture()},
        {"checkField.bmp", PaintFieldTexture()},      {"ball.bmp", PaintBallTexture()},
    };
    std::vector<std::string> bitmapNames;
    for (const NamedImage& entry : images) {
        CheckImage(entry.name, entry.image, problems);
        bitmapNames.push_back(entry.name);
        outputs.push_back({entry.name, BmpBytes(entry.image),
                           Format("%.0f x %.0f", entry.image.width, entry.image.height)});
    }

    struct NamedMesh {
        const char* name;
        Mesh mesh;
    };
    const std::vector<NamedMesh> meshes = {
        {"skyDome.a3f", BuildSky()},           {"ballShadow.a3f", BuildBallShadow()},
        {"triShadow.a3f", BuildCraftShadow()}, {"triRacer.a3f", BuildCraft()},
        {"checkField.a3f", BuildField()},      {"ball.a3f", BuildBall()},
    };
    // The lit models, at the scale the game draws them: every side a player sees must read in
    // its own colours, also the ones that look away from the light.
    struct LitModel {
        const char* name;
        double drawScale;
        bool turns;
    };
    // drawScale has to agree with the length of the normals in the mesh: the field's builder makes
    // them 50 times longer, and CheckLit allows for the game shrinking them by 1/50. Only the
    // craft turns, so only it is held to its worst heading.
    const LitModel litModels[] = {
        {"triRacer.a3f", 1.0, true}, {"checkField.a3f", 50.0, false}, {"ball.a3f", 0.25, false}};
    for (const NamedMesh& entry : meshes) {
        CheckMesh(entry.name, entry.mesh, bitmapNames, problems);
        // Stays negative for a mesh that is not in litModels, which leaves the lighting share out
        // of its note.
        double darkest = -1.0;
        for (const LitModel& lit : litModels) {
            // One side must be a std::string: comparing two const char pointers would compare
            // addresses, not text.
            if (std::string(lit.name) == entry.name) {
                darkest = CheckLit(entry.name, entry.mesh, lit.drawScale, lit.turns, kLeastLitShare,
                                   problems);
            }
        }
        // The bounds start inside out, so the first vertex replaces both ends on each axis.
        double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
        for (const MeshVertex& v : entry.mesh.vertices) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = v.position[a] < lo[a] ? v.position[a] : lo[a];
                hi[a] = v.position[a] > hi[a] ? v.position[a] : hi[a];
            }
        }
        std::string note = Format("%.0f vertices, %.0f faces", entry.mesh.vertices.size(),
                                  entry.mesh.faces.size());
        note += Format(", bounds (%.4f %.4f %.4f)", lo[0], lo[1], lo[2]);
        note += Format(" .. (%.4f %.4f %.4f)", hi[0], hi[1], hi[2]);
        if (darkest >= 0.0) {
            note += Format(", darkest side lit %.2f", darkest);
        }
        outputs.push_back({entry.name, TextBytes(A3fText(entry.mesh)), note});
    }

    struct NamedSound {
        const char* name;
        Sound sound;
        double minSeconds, maxSeconds;
    };
    const std::vector<NamedSound> sounds = {
        {"crash.wav", MakeCrash(), 0.5, 0.7},
        {"shoot.wav", MakeShoot(), 0.2, 0.3},
        {"score.wav", MakeScore(), 1.0, 1.4},
        {"bounce.wav", MakeBounce(), 0.06, 0.11},
    };
    for (const NamedSound& entry : sounds) {
        const SoundFacts f =
            CheckSound(entry.name, entry.sound, entry.minSeconds, entry.maxSeconds, problems);
        // Dividing by a double keeps the fraction: 6615 samples give 0.600 s.
        std::string note = Format("%.0f samples (%.3f s)", f.sampleCount, f.sampleCount / 11025.0);
        note += Format(", peak %.2f dBFS, rms %.2f dBFS, mean %.3f", f.peakDb, f.rmsDb, f.mean);
        outputs.push_back({entry.name, WavBytes(entry.sound), note});
    }

    // The bytes that are checked are the same ones stored for writing, so the check covers the
    // encoded file and not just the composed tune.
    const std::vector<uint8_t> midi = MidiBytes(ComposeTune());
    const TuneFacts t = CheckTune("cars.mid", midi, problems);
    std::string note =
        Format("format %.0f, %.0f tracks, division %.0f", t.format, t.trackCount, t.division);
    note += Format(", tempo %.0f, step %.0f, %.0f events", t.tempo, t.musicStep, t.eventCount);
    note += Format(", last event at tick %.0f (%.0f there), %.2f s", t.lastTick, t.eventsAtLastTick,
                   t.seconds);
    outputs.push_back({"cars.mid", midi, note});

    // Problems are collected over all assets, so one run reports them together. Leaving here,
    // before the directory is created, keeps files from an earlier run untouched.
    if (!problems.empty()) {
        for (const std::string& p : problems) {
            std::fprintf(stderr, "skimflare-mediagen: %s\n", p.c_str());
        }
        return 1;
    }
    // Passing ec selects the overload that reports a file system error through it instead of
    // throwing. It is not read afterwards; a folder that could not be created shows up as a failed
    // write below.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (const Output& out : outputs) {
        const std::string path = outDir + "/" + out.name;
        // The first failed write ends the run, and files written before it stay in the folder.
        if (!WriteBytes(path, out.bytes)) {
            std::fprintf(stderr, "skimflare-mediagen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-15s %8zu bytes  %s\n", out.name.c_str(), out.bytes.size(), out.note.c_str());
    }
    return 0;
}
