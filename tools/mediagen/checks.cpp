/*
 * Tests generated meshes, images, sounds and tune bytes against the limits the game's loaders and
 * drawing impose. The checks append readable messages to the caller's problem list and mostly
 * carry on after a fault, so one run can report several; a check gives up early only where its
 * later steps would have nothing sound to work on. CheckLit, CheckSound and CheckTune also return
 * what they measured, and those figures are filled in even when problems were found, so the list,
 * not the return value, tells whether an asset passed.
 */
#include "checks.h"

#include "mesh_build.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

constexpr size_t kMaxWord = 259;

// Splits at whitespace, so a brace is caught only when it stands alone: "a }" is reported, "a}" is
// not. A word of 259 characters passes and one of 260 is reported.
void CheckWords(const std::string& name, const std::string& text,
                std::vector<std::string>& problems) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word.size() > kMaxWord) {
            problems.push_back(name + ": word longer than 259 characters");
        }
        if (word == "}") {
            problems.push_back(name + ": a lone } would end its block early");
        }
    }
}

// A power of two has a single bit set, so clearing the lowest one leaves zero: 64 & 63 is 0, but
// 96 & 95 is 64. Zero would pass that test too and is ruled out first.
bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// A bounded cursor over one track. Reading at the end clears ok and yields 0 instead of touching
// the next chunk, so callers may decode a whole event and test ok afterwards. It refers to the
// bytes without owning them.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t pos;
    size_t end;
    bool ok;
    uint8_t Byte() {
        if (pos >= end) {
            ok = false;
            return 0;
        }
        return bytes[pos++];
    }
    // Seven bits per byte, highest group first, with the top bit set on all but the last byte:
    // 0x81 0x48 gives 1 * 128 + 72 = 200. A fifth byte that still asks for more clears ok.
    uint32_t VarLen() {
        uint32_t v = 0;
        for (int i = 0; i < 5; ++i) {
            const uint8_t b = Byte();
            v = (v << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) {
                return v;
            }
        }
        ok = false;
        return v;
    }
};

// Big-endian number of count bytes, at most four: 0x01 0xE0 gives 480. It does no bounds check of
// its own, unlike Reader.
uint32_t Be(const std::vector<uint8_t>& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
        v = (v << 8) | b[at + i];
    }
    return v;
}

} // namespace

void CheckMesh(const std::string& name, const Mesh& mesh, const std::vector<std::string>& bitmaps,
               std::vector<std::string>& problems) {
    if (mesh.vertices.empty() || mesh.faces.empty()) {
        problems.push_back(name + ": no geometry");
        return;
    }
    CheckWords(name, mesh.comment, problems);
    CheckWords(name, mesh.material.name, problems);
    CheckWords(name, mesh.material.textureFile, problems);
    if (std::find(bitmaps.begin(), bitmaps.end(), mesh.material.textureFile) == bitmaps.end()) {
        problems.push_back(name +
                           ": names a bitmap that is not made: " + mesh.material.textureFile);
    }
    const uint32_t count = static_cast<uint32_t>(mesh.vertices.size());
    size_t index = 0;
    for (const auto& f : mesh.faces) {
        if (f[0] >= count || f[1] >= count || f[2] >= count) {
            problems.push_back(name + ": face " + std::to_string(index) + " past the vertices");
            // The index must advance here as well, or the later faces would be compared with the
            // wrong entries of mesh.facing.
            ++index;
            continue;
        }
        const V3 a = PositionOf(mesh, f[0]);
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise; its length is twice the triangle's area.
        const V3 n = Cross(Sub(PositionOf(mesh, f[1]), a), Sub(PositionOf(mesh, f[2]), a));
        V3 want{0, 0, 0};
        if (index < mesh.facing.size()) {
            want = {mesh.facing[index][0], mesh.facing[index][1], mesh.facing[index][2]};
        } else {
            // Without a recorded facing, the sum of the three corner normals stands in; only its
            // direction matters, so it needs no normalising.
            for (uint32_t v : f) {
                const MeshVertex& mv = mesh.vertices[v];
                want = Add(want, V3{mv.normal[0], mv.normal[1], mv.normal[2]});
            }
        }
        // This compares a squared length, so it catches cross products shorter than 1e-12. Such a
        // face has no usable direction, hence the winding is judged only in the other branch.
        if (Dot(n, n) < 1e-24) {
            problems.push_back(name + ": face " + std::to_string(index) + " has no area");
        } else if (Dot(n, want) <= 0.0) {
            problems.push_back(name + ": face " + std::to_string(index) +
                               " winds away from the side it faces");
        }
        ++index;
    }
    for (const MeshVertex& v : mesh.vertices) {
        for (double c : v.uv) {
            if (c < 0.0 || c > 1.0) {
                problems.push_back(name + ": texture coordinate outside 0..1");
                // One message per mesh is enough, since a wrong mapping would usually repeat it
                // for many vertices.
                return;
            }
        }
    }
}

// Finds the darkest vertex share among all faces and returns it, reporting a problem when it falls
// below minimum. With turns set, the model may take any heading about the vertical axis, and the
// worst heading is what counts.
double CheckLit(const std::string& name, const Mesh& mesh, double drawScale, bool turns,
                double minimum, std::vector<std::string>& problems) {
    const V3 light = LightDirection();
    const double lightAcross = std::sqrt(light.x * light.x + light.z * light.z);
    double darkest = 1e30;
    for (const auto& f : mesh.faces) {
        for (uint32_t v : f) {
            const MeshVertex& mv = mesh.vertices[v];
            // Drawing at a scale divides the normals by it, and they are not renormalised: at 0.25
            // a stored normal of length 0.25 acts as one of length 1.
            const V3 n = Scale(V3{mv.normal[0], mv.normal[1], mv.normal[2]}, 1.0 / drawScale);
            const double across = std::sqrt(n.x * n.x + n.z * n.z);
            // Turning about y leaves n.y alone but can point the horizontal part straight away
            // from the light, so the lowest possible dot product subtracts the product of both
            // horizontal lengths.
            const double cosine = turns ? n.y * light.y - across * lightAcross : Dot(n, light);
            // A cosine of 0.5 gives 0.14 + 0.4 = 0.54; a vertex facing away keeps 0.14, so a
            // minimum at or below that can never fail.
            const double share = 0.14 + 0.8 * std::max(cosine, 0.0);
            darkest = std::min(darkest, share);
        }
    }
    if (darkest < minimum) {
        problems.push_back(name + ": a face comes out at " + std::to_string(darkest) +
                           " of its colour, darker than " + std::to_string(minimum));
    }
    return darkest;
}

void CheckImage(const std::string& name, const Image& image, std::vector<std::string>& problems) {
    if (!PowerOfTwo(image.width) || !PowerOfTwo(image.height)) {
        problems.push_back(name + ": sides are not powers of two");
    }
    // Three bytes per pixel without row padding: 256 x 256 needs 196608 bytes.
    if (image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        problems.push_back(name + ": pixel buffer does not match its size");
    }
}

SoundFacts CheckSound(const std::string& name, const Sound& sound, double minSeconds,
                      double maxSeconds, std::vector<std::string>& problems) {
    SoundFacts facts;
    facts.sampleCount = sound.samples.size();
    double sum = 0.0, squares = 0.0;
    for (int16_t s : sound.samples) {
        // Widened to int before negating, because -32768 has no positive counterpart in 16 bits.
        const int a = s < 0 ? -s : s;
        facts.peak = a > facts.peak ? a : facts.peak;
        sum += s;
        squares += static_cast<double>(s) * s;
    }
    const double n = static_cast<double>(sound.samples.size());
    facts.mean = n > 0 ? sum / n : 0.0;
    // Decibels relative to full scale, 32768. The -1 dB limit below lets a peak of 29204 pass and
    // reports 29205.
    facts.peakDb = 20.0 * std::log10(facts.peak / 32768.0);
    facts.rmsDb = 20.0 * std::log10(std::sqrt(squares / n) / 32768.0);
    // Lengths are reckoned at 11025 samples per second, so 22050 samples last two seconds.
    const double seconds = n / 11025.0;
    if (facts.sampleCount <= 16) {
        problems.push_back(name + ": 16 samples or fewer");
    }
    if (seconds < minSeconds || seconds > maxSeconds) {
        problems.push_back(name + ": length outside its range");
    }
    if (facts.peakDb > -1.0) {
        problems.push_back(name + ": peak above -1 dBFS");
    }
    if (std::fabs(facts.mean) > 1.0) {
        problems.push_back(name + ": DC offset");
    }
    return facts;
}

// Walks the chunks of a MIDI file, gathers the channel events of all tracks into one list, then
// checks timing and note pairing on that list. Faults that leave the byte stream unreadable return
// at once with the facts gathered so far.
TuneFacts CheckTune(const std::string& name, const std::vector<uint8_t>& bytes,
                    std::vector<std::string>& problems) {
    TuneFacts facts;
    struct Event {
        uint32_t tick;
        uint8_t status, d1, d2;
    };
    std::vector<Event> events;
    size_t pos = 0;
    int headers = 0;
    while (pos + 8 <= bytes.size()) {
        // The third letter tells the two chunk kinds apart: 'h' in "MThd", 'r' in "MTrk". Only the
        // low three bytes of the length are used.
        const char kind = static_cast<char>(bytes[pos + 2]);
        const uint32_t length = Be(bytes, pos + 4, 4) & 0xFFFFFF;
        if (kind != 'h' && kind != 'r') {
            problems.push_back(name + ": chunk the reader would step through");
            pos += 4;
            continue;
        }
        const size_t body = pos + 8;
        if (body + length > bytes.size()) {
            problems.push_back(name + ": chunk runs past the end");
            return facts;
        }
        if (kind == 'h') {
            ++headers;
            facts.format = static_cast<int>(Be(bytes, body, 2));
            facts.trackCount = static_cast<int>(Be(bytes, body + 2, 2));
            facts.division = static_cast<int>(Be(bytes, body + 4, 2));
        } else {
            Reader r{bytes, body, body + length, true};
            uint32_t now = 0;
            int status = -1;
            bool ended = false;
            // Taken before the track is read, so events earlier in this same track do not count
            // against its tempo; a tempo or channel event in a previous track does.
            const bool firstTrack = facts.tempo == 0 && events.empty();
            while (r.ok && r.pos < r.end && !ended) {
                now += r.VarLen();
                uint8_t b = r.Byte();
                // Running status: a byte without its top bit is already the first data byte of
                // another event of the last status, so no further byte is fetched for it.
                if (b & 0x80) {
                    status = b;
                    b = r.Byte();
                } else if (status < 0) {
                    problems.push_back(name + ": data byte without a status");
                    return facts;
                }
                if (status == 0xFF) {
                    const uint8_t type = b;
                    const uint32_t len = r.VarLen();
                    const size_t at = r.pos;
                    // The body is skipped by its stated length; overshooting the track makes the
                    // end test after the loop fail.
                    r.pos += len;
                    const bool standard = (type == 0x2F && len == 0) ||
                                          (type == 0x51 && len == 3) || (type == 0x58 && len == 4);
                    if (!standard) {
                        problems.push_back(name + ": meta event the game does not expect");
                    }
                    if (type == 0x2F) {
                        ended = true;
                    } else if (type == 0x51) {
                        if (now >= 120 || !firstTrack) {
                            problems.push_back(name + ": tempo not at the start of track 1");
                        }
                        facts.tempo = Be(bytes, at, 3);
                    }
                    continue;
                }
                if (status >= 0xF0) {
                    problems.push_back(name + ": system event");
                    return facts;
                }
                const uint8_t kind2 = status & 0xF0;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte; reading a
                // second would swallow the next delta time.
                const uint8_t d2 = (kind2 == 0xC0 || kind2 == 0xD0) ? 0 : r.Byte();
                if ((b & 0x80) || (d2 & 0x80)) {
                    problems.push_back(name + ": data byte with its top bit set");
                }
                events.push_back({now, static_cast<uint8_t>(status), b, d2});
            }
            // End of Track must be present and must also be the last thing in the chunk.
            if (!ended || r.pos != r.end) {
                problems.push_back(name + ": track does not end with End of Track");
            }
        }
        pos = body + length;
    }
    if (headers != 1 || facts.format != 1 || facts.trackCount < 2) {
        problems.push_back(name + ": not a multi-track format 1 file");
    }
    if (facts.division <= 0 || facts.tempo == 0) {
        problems.push_back(name + ": no division or tempo");
        return facts;
    }
    // Ticks per 10 ms, from a tempo in microseconds per quarter note: division 120 at 600000 gives
    // 1200 / 600 = 2, while 500000 gives 2.4 and is reported.
    const double step = 10.0 * facts.division / (facts.tempo / 1000.0);
    facts.musicStep = static_cast<int>(step);
    if (step != std::floor(step)) {
        problems.push_back(name + ": the sequencer's step would not be a whole number");
    }
    facts.eventCount = events.size();
    std::map<int, int> open; // channel * 128 + key -> notes sounding
    for (const Event& e : events) {
        facts.lastTick = e.tick > facts.lastTick ? e.tick : facts.lastTick;
        if ((e.status & 0x0F) == 9) {
            facts.drums = true;
        }
        // Joins channel and key into one number: key 36 on channel index 9 becomes 9 * 128 + 36 =
        // 1188.
        const int key = (e.status & 0x0F) * 128 + e.d1;
        const uint8_t kind = e.status & 0xF0;
        if (kind == 0x90 && e.d2 > 0) {
            // A note-on with velocity 0 counts as a note-off, so it falls to the other branch.
            open[key] += 1;
        } else if (kind == 0x80 || kind == 0x90) {
            open[key] -= 1;
        }
    }
    // Note ends must not come before their starts within the merged, tick-sorted table.
    std::vector<Event> sorted = events;
    // Stability keeps events of one tick in file order, earlier tracks first. To repeat a key at
    // the tick where it ends, the end must therefore be stored before the new start.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
    std::map<int, int> depth;
    for (const Event& e : sorted) {
        const int key = (e.status & 0x0F) * 128 + e.d1;
        const uint8_t kind = e.status & 0xF0;
        if (kind == 0x90 && e.d2 > 0) {
            if (depth[key] > 0) {
                problems.push_back(name + ": a note starts again while it still sounds");
            }
            depth[key] += 1;
        } else if (kind == 0x80 || kind == 0x90) {
            depth[key] -= 1;
            if (depth[key] < 0) {
                problems.push_back(name + ": a note ends that was not started");
                // Back to zero, so that one stray end does not upset the pairing of the notes
                // after it.
                depth[key] = 0;
            }
        }
    }
    for (const auto& entry : open) {
        if (entry.second != 0) {
            problems.push_back(name + ": a note is left sounding at the end");
            break;
        }
    }
    for (const Event& e : events) {
        facts.eventsAtLastTick += e.tick == facts.lastTick ? 1 : 0;
    }
    // With division 120 and tempo 600000, a last tick of 11520 is 96 quarter notes of 0.6 s, or
    // 57.6 s.
    facts.seconds = facts.lastTick * (facts.tempo / 1e6) / facts.division;
    // A bar is four quarter notes: at division 120 it has 480 ticks, and 11520 lies on the line
    // after 24 bars.
    const uint32_t bar = static_cast<uint32_t>(facts.division) * 4;
    if (facts.lastTick % bar != 0) {
        problems.push_back(name + ": the last event is not on a bar line");
    }
    if (facts.seconds < 40.0 || facts.seconds > 90.0) {
        problems.push_back(name + ": length outside 40 to 90 seconds");
    }
    if (!facts.drums) {
        problems.push_back(name + ": no drums on channel 10");
    }
    if (events.size() > 65536) {
        problems.push_back(name + ": more events than the game's table holds");
    }
    return facts;
}
