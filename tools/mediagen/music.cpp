// "cars.mid": the background tune, 32 bars of 4/4 at 125 beats per minute (61.44 s), looped
// by the game at its last event. Format 1: a conductor track, then drums, bass, chords, lead.
//
// Form (one chord per bar):
//   A  bars  1- 8  C  Em F  G  C  Em F  G    theme, off-beat piano stabs
//   A' bars  9-16  C  Em F  G  C  Em F  G    theme again, new ending, tambourine
//   B  bars 17-24  Am F  C  G  Am F  Dm E    second theme, octave bass, ride
//   C  bars 25-32  Am F  G  C  Am F  Dm G    riff over four-on-the-floor; the last bar's tom
//                                            fill and bass walk lead back into bar 1

#include "assets.h"
#include "det_math.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

namespace {

constexpr int kDivision = 480;      // ticks per quarter note
constexpr uint32_t kTempo = 480000; // microseconds per quarter: 125 bpm, 1000 ticks a second
constexpr int kSixteenth = kDivision / 4;
constexpr int kBar = kDivision * 4;
constexpr int kBars = 32;
constexpr uint32_t kEnd = kBars * kBar;

constexpr uint8_t kDrumChannel = 9;
constexpr uint8_t kBassChannel = 0;
constexpr uint8_t kChordChannel = 1;
constexpr uint8_t kLeadChannel = 2;
constexpr uint8_t kBassProgram = 38; // Synth Bass 1
constexpr uint8_t kChordProgram = 5; // Electric Piano 2
constexpr uint8_t kLeadProgram = 80; // Square Lead

// Channel volumes as the parts were balanced against each other.
constexpr int kDrumVolume = 110;
constexpr int kBassVolume = 104;
constexpr int kChordVolume = 84;
constexpr int kLeadVolume = 92;
// The whole tune is then lifted by this much against the effects and the announcer, who must
// stay clearly above it. The synthesizer's volume and velocity curves both go as 40 log10 of
// the value, so a lift of L dB multiplies a value by 10^(L / 40): the channel volume takes as
// much of it as fits under 127, the velocities the rest.
constexpr double kLiftDb = 4.0;

// Drum keys of the General MIDI kit.
constexpr uint8_t kKick = 36, kSnare = 38, kClap = 39, kClosedHat = 42, kOpenHat = 46;
constexpr uint8_t kCrash = 49, kRide = 51, kTambourine = 54;
constexpr uint8_t kTomHigh = 50, kTomHighMid = 48, kTomLowMid = 47, kTomLow = 45;
constexpr uint8_t kTomFloorHigh = 43, kTomFloorLow = 41;

const char* const kChords[kBars] = {"C",  "Em", "F",  "G", "C", "Em", "F",  "G", "C",  "Em", "F",
                                    "G",  "C",  "Em", "F", "G", "Am", "F",  "C", "G",  "Am", "F",
                                    "Dm", "E",  "Am", "F", "G", "C",  "Am", "F", "Dm", "G"};

// The lead, one bar per line, as note:length in sixteenths ("r" rests).
const char* const kLead[kBars] = {
    "r:2 G4:2 C5:2 E5:2 G5:4 E5:2 G5:2",       // 1  C
    "B5:4 A5:2 G5:2 E5:4 D5:2 E5:2",           // 2  Em
    "F5:2 A5:2 C6:4 A5:2 F5:2 A5:2 C6:2",      // 3  F
    "B5:3 A5:3 G5:2 D5:6 r:2",                 // 4  G
    "r:2 G4:2 C5:2 E5:2 G5:4 C6:2 B5:2",       // 5  C
    "B5:4 G5:2 E5:2 B4:4 D5:2 E5:2",           // 6  Em
    "F5:2 E5:2 F5:2 A5:4 G5:2 F5:2 E5:2",      // 7  F
    "D5:4 E5:2 F5:2 G5:4 B4:2 D5:2",           // 8  G
    "r:2 G4:2 C5:2 E5:2 G5:4 E5:2 G5:2",       // 9  C
    "B5:4 A5:2 G5:2 E5:4 D5:2 E5:2",           // 10 Em
    "F5:2 A5:2 C6:4 A5:2 F5:2 A5:2 C6:2",      // 11 F
    "B5:3 A5:3 G5:2 D5:6 r:2",                 // 12 G
    "r:2 G4:2 C5:2 E5:2 G5:4 C6:2 B5:2",       // 13 C
    "B5:4 G5:2 E5:2 B4:4 D5:2 E5:2",           // 14 Em
    "A5:2 G5:2 F5:2 A5:2 C6:4 D6:2 C6:2",      // 15 F
    "B5:6 G5:2 D6:6 r:2",                      // 16 G
    "E5:6 C5:2 A4:4 C5:2 E5:2",                // 17 Am
    "F5:6 E5:2 C5:4 A4:2 C5:2",                // 18 F
    "E5:4 G5:4 C6:4 B5:2 G5:2",                // 19 C
    "D6:6 B5:2 G5:4 A5:2 B5:2",                // 20 G
    "C6:6 B5:2 A5:4 E5:2 A5:2",                // 21 Am
    "C6:4 A5:2 F5:2 A5:4 C6:2 F6:2",           // 22 F
    "E6:4 D6:2 A5:2 F5:4 D5:2 F5:2",           // 23 Dm
    "G#5:6 E5:2 B5:4 G#5:2 E5:2",              // 24 E
    "A5:2 r:2 A5:2 C6:2 r:2 A5:2 E5:4",        // 25 Am
    "A5:2 r:2 A5:2 C6:2 r:2 A5:2 F5:4",        // 26 F
    "B5:2 r:2 B5:2 D6:2 r:2 B5:2 G5:4",        // 27 G
    "C6:2 E6:2 G6:2 E6:2 C6:2 G5:2 E5:2 G5:2", // 28 C
    "A5:2 C6:2 E6:2 C6:2 A5:2 C6:2 E6:2 A6:2", // 29 Am
    "A6:4 F6:2 C6:2 A5:4 C6:4",                // 30 F
    "F6:4 E6:2 D6:2 C6:2 A5:2 F5:2 A5:2",      // 31 Dm
    "B5:4 D6:4 G5:2 A5:2 B5:2 D5:2",           // 32 G
};

enum Section { kA, kAPrime, kB, kC };

Section SectionOf(int bar) {
    return static_cast<Section>(bar / 8);
}

struct ChordShape {
    const char* name;
    int root;     // bass root, in the second octave
    int voice[3]; // close voicing around middle C
};

const ChordShape kShapes[] = {
    {"C", 36, {64, 67, 72}}, {"Em", 40, {64, 67, 71}}, {"F", 41, {65, 69, 72}},
    {"G", 43, {62, 67, 71}}, {"Am", 45, {64, 69, 72}}, {"Dm", 38, {62, 65, 69}},
    {"E", 40, {64, 68, 71}},
};

const ChordShape& Shape(const char* name) {
    for (const ChordShape& s : kShapes) {
        if (std::string(s.name) == name) {
            return s;
        }
    }
    return kShapes[0];
}

// Event order at one tick: settings, then note ends, then note starts.
enum { kOrderSetting = 0, kOrderOff = 1, kOrderOn = 2 };

void AddChannelEvent(MidiTrack& track, uint32_t tick, uint8_t status, uint8_t d1, uint8_t d2,
                     int order) {
    track.events.push_back({tick, status, d1, d2, {}, order});
}

double LiftFactor() {
    return DetExp(kLiftDb / 40.0 * 2.302585092994046);
}

int BalancedVolume(uint8_t channel) {
    switch (channel) {
    case kDrumChannel:
        return kDrumVolume;
    case kBassChannel:
        return kBassVolume;
    case kChordChannel:
        return kChordVolume;
    default:
        return kLeadVolume;
    }
}

int LiftedVolume(uint8_t channel) {
    const double v = std::floor(BalancedVolume(channel) * LiftFactor() + 0.5);
    return v > 127.0 ? 127 : static_cast<int>(v);
}

int LiftedVelocity(uint8_t channel, int velocity) {
    const double rest =
        LiftFactor() * BalancedVolume(channel) / static_cast<double>(LiftedVolume(channel));
    const double v = std::floor(velocity * rest + 0.5);
    return v > 127.0 ? 127 : static_cast<int>(v);
}

void AddNote(MidiTrack& track, uint8_t channel, uint32_t start, uint32_t length, int key,
             int velocity) {
    AddChannelEvent(track, start, static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                    static_cast<uint8_t>(LiftedVelocity(channel, velocity)), kOrderOn);
    // Note On with velocity 0 ends the note and keeps the running status.
    AddChannelEvent(track, start + length, static_cast<uint8_t>(0x90 | channel),
                    static_cast<uint8_t>(key), 0, kOrderOff);
}

void AddSetup(MidiTrack& track, uint8_t channel, uint8_t program, uint8_t pan, uint8_t reverb) {
    AddChannelEvent(track, 0, static_cast<uint8_t>(0xC0 | channel), program, 0, kOrderSetting);
    const uint8_t cc = static_cast<uint8_t>(0xB0 | channel);
    AddChannelEvent(track, 0, cc, 7, static_cast<uint8_t>(LiftedVolume(channel)), kOrderSetting);
    AddChannelEvent(track, 0, cc, 10, pan, kOrderSetting);
    AddChannelEvent(track, 0, cc, 91, reverb, kOrderSetting);
    AddChannelEvent(track, 0, cc, 93, 0, kOrderSetting);
}

// The piece ends exactly on the last bar line: the latest note end of the track moves there,
// so the sequencer's loop (which restarts after the last event) keeps the bar's full length.
void HoldLastNoteToEnd(MidiTrack& track) {
    uint32_t latest = 0;
    for (const MidiEvent& e : track.events) {
        if (e.order == kOrderOff && e.tick > latest) {
            latest = e.tick;
        }
    }
    for (MidiEvent& e : track.events) {
        if (e.order == kOrderOff && e.tick == latest) {
            e.tick = kEnd;
        }
    }
}

int KeyOfName(const std::string& name) {
    static const int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int key = kPitchClass[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++key;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --key;
        ++i;
    }
    return key + 12 * (std::stoi(name.substr(i)) + 1);
}

MidiTrack ConductorTrack() {
    MidiTrack track;
    track.events.push_back({0,
                            0xFF,
                            0x51,
                            0,
                            {static_cast<uint8_t>(kTempo >> 16), static_cast<uint8_t>(kTempo >> 8),
                             static_cast<uint8_t>(kTempo)},
                            kOrderSetting});
    track.events.push_back({0, 0xFF, 0x58, 0, {4, 2, 24, 8}, kOrderSetting});
    return track;
}

MidiTrack DrumTrack() {
    MidiTrack track;
    AddSetup(track, kDrumChannel, 0, 64, 30);
    const uint32_t hit = kSixteenth / 2;
    auto drum = [&](int bar, int pos, uint8_t key, int velocity) {
        AddNote(track, kDrumChannel, bar * kBar + pos * kSixteenth, hit, key, velocity);
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Section section = SectionOf(bar);
        const int inSection = bar % 8;
        const bool lastOfSection = inSection == 7;
        const int fillFrom =
            !lastOfSection ? 16 : (bar == kBars - 1 ? 8 : (section == kAPrime ? 10 : 12));
        if (inSection == 0) {
            drum(bar, 0, kCrash, 110);
        }
        for (int pos = 0; pos < 16; ++pos) {
            if (pos >= fillFrom) {
                break;
            }
            const bool beat = pos % 4 == 0;
            const bool eighth = pos % 2 == 0;
            bool kick = false, snare = pos == 4 || pos == 12;
            switch (section) {
            case kA:
                kick = pos == 0 || pos == 8 || pos == 10;
                break;
            case kAPrime:
                kick = pos == 0 || pos == 6 || pos == 8 || pos == 10;
                break;
            case kB:
                kick = pos == 0 || pos == 3 || pos == 8 || pos == 11;
                break;
            case kC:
                kick = beat;
                break;
            }
            if (kick) {
                drum(bar, pos, kKick, beat ? 112 : 96);
            }
            if (snare) {
                drum(bar, pos, kSnare, 104);
                if (section == kB || section == kC) {
                    drum(bar, pos, kClap, 80);
                }
            }
            if (section == kB) {
                if (eighth) {
                    drum(bar, pos, kRide, beat ? 84 : 64);
                }
            } else if (section == kC) {
                if (pos == 14) {
                    drum(bar, pos, kOpenHat, 78);
                } else {
                    drum(bar, pos, kClosedHat, eighth ? 74 : 46);
                }
            } else if (eighth) {
                if (pos == 14 && bar % 2 == 1) {
                    drum(bar, pos, kOpenHat, 74);
                } else {
                    drum(bar, pos, kClosedHat, beat ? 80 : 56);
                }
            }
            if (section == kAPrime && pos % 4 == 2) {
                drum(bar, pos, kTambourine, 50);
            }
        }
        if (lastOfSection && bar != kBars - 1) {
            if (section == kB) {
                const uint8_t toms[] = {kTomHigh, kTomHighMid, kTomLowMid, kTomLow};
                for (int i = 0; i < 4; ++i) {
                    drum(bar, 12 + i, toms[i], 90 + 5 * i);
                }
            } else {
                for (int pos = fillFrom; pos < 16; ++pos) {
                    drum(bar, pos, kSnare, 64 + (pos - fillFrom) * 8);
                }
                drum(bar, fillFrom, kKick, 100);
            }
        }
        if (bar == kBars - 1) {
            // Down the toms into the crash of bar 1.
            const uint8_t toms[] = {kTomHigh,   kTomHigh, kTomHighMid,   kTomHighMid,
                                    kTomLowMid, kTomLow,  kTomFloorHigh, kTomFloorLow};
            for (int i = 0; i < 8; ++i) {
                drum(bar, 8 + i, toms[i], 88 + 3 * i);
            }
            drum(bar, 8, kKick, 110);
            drum(bar, 12, kKick, 110);
            drum(bar, 15, kKick, 116);
        }
    }
    HoldLastNoteToEnd(track);
    return track;
}

MidiTrack BassTrack() {
    MidiTrack track;
    AddSetup(track, kBassChannel, kBassProgram, 64, 10);
    static const int kDrive[8] = {0, 0, 12, 0, 0, 12, 7, 12};
    static const int kOctaves[8] = {0, 12, 0, 12, 0, 12, 0, 12};
    static const int kRiff[8] = {0, 0, 12, 0, 0, 12, 0, 12};
    static const int kWalkUp[8] = {0, 0, 12, 0, 2, 2, 4, 4}; // G G g G A A B B -> C
    for (int bar = 0; bar < kBars; ++bar) {
        const Section section = SectionOf(bar);
        const int* pattern = section == kB ? kOctaves : (section == kC ? kRiff : kDrive);
        if (bar == 7 || bar == kBars - 1) {
            pattern = kWalkUp;
        }
        const int root = Shape(kChords[bar]).root;
        for (int i = 0; i < 8; ++i) {
            const int velocity = i % 2 == 0 ? 104 : 88;
            AddNote(track, kBassChannel, bar * kBar + i * 2 * kSixteenth, 2 * kSixteenth - 40,
                    root + pattern[i], velocity);
        }
    }
    HoldLastNoteToEnd(track);
    return track;
}

MidiTrack ChordTrack() {
    MidiTrack track;
    AddSetup(track, kChordChannel, kChordProgram, 44, 50);
    struct Hit {
        int pos, length;
    };
    static const Hit kStabs[] = {{2, 1}, {6, 1}, {10, 1}, {14, 1}};
    static const Hit kHeld[] = {{0, 8}, {8, 8}};
    static const Hit kPush[] = {{0, 2}, {3, 2}, {6, 2}, {8, 2}, {11, 2}, {14, 2}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Section section = SectionOf(bar);
        const Hit* hits = section == kB ? kHeld : (section == kC ? kPush : kStabs);
        const int count = section == kB ? 2 : (section == kC ? 6 : 4);
        const ChordShape& shape = Shape(kChords[bar]);
        for (int h = 0; h < count; ++h) {
            const uint32_t start = bar * kBar + hits[h].pos * kSixteenth;
            const uint32_t length = hits[h].length * kSixteenth - 20;
            for (int key : shape.voice) {
                AddNote(track, kChordChannel, start, length, key, section == kB ? 62 : 74);
            }
        }
    }
    HoldLastNoteToEnd(track);
    return track;
}

MidiTrack LeadTrack() {
    MidiTrack track;
    AddSetup(track, kLeadChannel, kLeadProgram, 84, 40);
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream words(kLead[bar]);
        std::string word;
        int pos = 0;
        bool first = true;
        while (words >> word) {
            const size_t colon = word.find(':');
            const std::string name = word.substr(0, colon);
            const int length = std::stoi(word.substr(colon + 1));
            if (name != "r") {
                const int velocity = first ? 104 : 92;
                AddNote(track, kLeadChannel, bar * kBar + pos * kSixteenth,
                        length * kSixteenth - 16, KeyOfName(name), velocity);
                first = false;
            }
            pos += length;
        }
    }
    HoldLastNoteToEnd(track);
    return track;
}

} // namespace

Tune ComposeTune() {
    Tune tune;
    tune.division = kDivision;
    tune.tracks.push_back(ConductorTrack());
    tune.tracks.push_back(DrumTrack());
    tune.tracks.push_back(BassTrack());
    tune.tracks.push_back(ChordTrack());
    tune.tracks.push_back(LeadTrack());
    return tune;
}
