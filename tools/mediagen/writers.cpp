/*
 * Encodes in-memory pictures, sounds, tunes and meshes as BMP, WAV, MIDI and A3F text, and stores
 * a finished byte buffer on disk. The encoders build their whole result in memory and return it,
 * touching no file and keeping no state between calls; WriteBytes is the separate step that opens
 * the file. Sizes that must precede their data are computed up front for BMP and WAV, while a MIDI
 * track is built in its own buffer and measured afterwards.
 */
#include "media.h"

#include "common/byte_io.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Splits v into 7-bit groups, lowest first, then emits them highest first with the top bit set on
// all but the last. 200 gives the groups 0x48 and 0x01 and is written as 0x81 0x48. Five groups
// cover 32 bits, and the do loop makes 0 come out as one zero byte.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (n > 1) {
        out.push_back(static_cast<uint8_t>(groups[--n] | 0x80));
    }
    out.push_back(groups[0]);
}

// The low nibble is the channel, so it is masked off before the test. MidiBytes handles 0xFF
// itself and does not ask here.
int DataBytes(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Five decimals, and never "-0.00000": the text must not depend on the sign of a rounding zero.
void PutFloat(std::string& out, double v) {
    char buf[48];
    // The bound is half of the last printed digit: -0.000004 becomes 0.00000, while -0.000006
    // still prints as -0.00001.
    if (std::fabs(v) < 0.000005) {
        v = 0.0;
    }
    std::snprintf(buf, sizeof buf, "%.5f", v);
    out += buf;
}

} // namespace

std::vector<uint8_t> BmpBytes(const Image& image) {
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15, so (15 + 3) & ~3 gives 16
    // and one pad byte.
    const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.height);
    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    AppendLe32(out, 54 + pixelBytes);
    AppendLe32(out, 0);
    AppendLe32(out, 54);
    AppendLe32(out, 40);
    AppendLe32(out, static_cast<uint32_t>(image.width));
    AppendLe32(out, static_cast<uint32_t>(image.height)); // positive: rows stored bottom-up
    AppendLe16(out, 1);
    AppendLe16(out, 24);
    AppendLe32(out, 0); // BI_RGB
    AppendLe32(out, pixelBytes);
    AppendLe32(out, 2835);
    AppendLe32(out, 2835);
    AppendLe32(out, 0);
    AppendLe32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            // BMP stores a pixel as blue, green, red, the reverse of image.rgb.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

std::vector<uint8_t> WavBytes(const Sound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    AppendChars(out, "RIFF");
    // The RIFF size leaves out the eight bytes up to and including itself, hence 36 and not 44:
    // 1000 samples give 2000 data bytes and 2036 here.
    AppendLe32(out, 36 + dataBytes);
    AppendChars(out, "WAVE");
    AppendChars(out, "fmt ");
    AppendLe32(out, 16);
    AppendLe16(out, 1);         // PCM
    AppendLe16(out, 1);         // mono
    AppendLe32(out, 11025);     // frames per second
    AppendLe32(out, 11025 * 2); // bytes per second
    AppendLe16(out, 2);         // block align
    AppendLe16(out, 16);        // bits per sample
    AppendChars(out, "data");
    AppendLe32(out, dataBytes);
    for (int16_t s : sound.samples) {
        AppendLe16(out, static_cast<uint16_t>(s));
    }
    return out;
}

std::vector<uint8_t> MidiBytes(const Tune& tune) {
    std::vector<uint8_t> out;
    AppendChars(out, "MThd");
    AppendBe32(out, 6);
    AppendBe16(out, 1); // format 1
    AppendBe16(out, static_cast<uint16_t>(tune.tracks.size()));
    AppendBe16(out, tune.division);
    for (const MidiTrack& track : tune.tracks) {
        std::vector<MidiEvent> events = track.events;
        // Sorting keeps e.tick - now from wrapping below zero in the unsigned subtraction. Events
        // equal in both tick and order stay in their listed sequence because the sort is stable.
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        uint32_t now = 0;
        // No status byte equals -1, so the first channel event of each track writes its status.
        int runningStatus = -1;
        for (const MidiEvent& e : events) {
            // Times are stored as gaps from the previous event: ticks 0, 96, 96 become 0, 96, 0.
            PutVarLen(body, e.tick - now);
            now = e.tick;
            if (e.status == 0xFF) {
                body.push_back(0xFF);
                body.push_back(e.data1);
                PutVarLen(body, static_cast<uint32_t>(e.metaBody.size()));
                body.insert(body.end(), e.metaBody.begin(), e.metaBody.end());
                runningStatus = -1; // a reader takes FF as running status too
                continue;
            }
            // A repeated status is left out: after 90 3C 64, a second 0x90 event adds just its
            // data bytes, such as 40 64.
            if (e.status != runningStatus) {
                body.push_back(e.status);
                runningStatus = e.status;
            }
            body.push_back(e.data1);
            if (DataBytes(e.status) == 2) {
                body.push_back(e.data2);
            }
        }
        // End-of-track is appended here with a zero gap, so the event list needs none of its own.
        PutVarLen(body, 0);
        body.push_back(0xFF);
        body.push_back(0x2F);
        body.push_back(0x00);
        AppendChars(out, "MTrk");
        AppendBe32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

std::string A3fText(const Mesh& mesh) {
    std::string out = "A3F\nVERSION { 1.0 }\nCOMMENT { " + mesh.comment + " }\n";
    out += "VERTICES {\n  POSITION_NORMAL_TEXCOORDS " + std::to_string(mesh.vertices.size()) + "\n";
    for (const MeshVertex& v : mesh.vertices) {
        // This space plus the one before each number sets the three groups apart by two spaces.
        out += " ";
        for (double c : v.position) {
            out += " ";
            PutFloat(out, c);
        }
        out += " ";
        for (double c : v.normal) {
            out += " ";
            PutFloat(out, c);
        }
        out += " ";
        for (double c : v.uv) {
            out += " ";
            PutFloat(out, c);
        }
        out += "\n";
    }
    out += "}\nFACES {\n  " + std::to_string(mesh.faces.size()) + "\n";
    for (const auto& f : mesh.faces) {
        out += "  " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " +
               std::to_string(f[2]) + " 0\n";
    }
    out += "}\nMATERIALS {\n  1\n  {\n";
    out += "    NAME " + mesh.material.name + "\n";
    out += "    AMBIENT 0.2 0.2 0.2 1\n";
    out += "    DIFFUSE 1 1 1 1\n";
    out += "    SPECULAR 0 0 0 1\n";
    out += "    EMISSION 0 0 0 1\n";
    out += "    SHININESS 0\n";
    out += "    TEXTURE { FILE " + mesh.material.textureFile + " ALPHA " + mesh.material.alphaWord +
           " }\n";
    out += "  }\n}\n";
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes buffered data and can fail by itself, so it counts towards the result. It
    // also runs after a short write, which leaves the partial file in place.
    const bool closed = std::fclose(f) == 0;
    return written == bytes.size() && closed;
}
