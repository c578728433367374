// MIDI output on FluidSynth with the system's General MIDI SoundFont: what the synth renders
// after Note On, All Sound Off, All Notes Off, Pitch Bend and Program Change on every channel,
// playback on the audio device from the timer thread, and opening without a SoundFont or device.
#include "platform/audio_device.h"
#include "platform/audio_device_tap.h"
#include "platform/midi_out.h"
#include "platform/midi_out_backend.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

uint32_t Message(int status, int data1, int data2) {
    return static_cast<uint32_t>(status | (data1 << 8) | (data2 << 16));
}

class MidiRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(MidiOutOpenOffline(&out_, kRate), kMidiOutNoError);
        loadMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    void TearDown() override { MidiOutClose(out_); }

    // Renders seconds of sound; returns the left channel.
    std::vector<float> Render(double seconds) {
        int frames = static_cast<int>(seconds * kRate);
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(MidiOutRender(out_, stereo.data(), frames), kMidiOutNoError);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            left[i] = stereo[i * 2];
        }
        return left;
    }
    static double Rms(const std::vector<float>& samples) {
        double sum = 0;
        for (float s : samples) {
            sum += static_cast<double>(s) * s;
        }
        return samples.empty() ? 0 : std::sqrt(sum / samples.size());
    }
    void Send(int status, int data1, int data2) {
        ASSERT_EQ(MidiOutShortMessage(out_, Message(status, data1, data2)), kMidiOutNoError);
    }

    MidiOut* out_ = nullptr;
    double loadMs_ = 0;
};

// The fundamental from the autocorrelation: past its first dip below zero, the first peak
// within 10 % of the highest one (so a peak two periods out does not win).
double Pitch(const std::vector<float>& samples) {
    const int maxLag = kRate / 100;
    int n = static_cast<int>(samples.size());
    std::vector<double> score(maxLag + 2, 0.0);
    for (int lag = 1; lag <= maxLag + 1; ++lag) {
        double sum = 0;
        for (int i = 0; i + lag < n; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i + lag];
        }
        score[lag] = sum;
    }
    int start = 1;
    while (start < maxLag && score[start] > 0) {
        ++start;
    }
    double best = 0;
    for (int lag = start; lag <= maxLag; ++lag) {
        best = std::max(best, score[lag]);
    }
    for (int lag = start + 1; lag < maxLag; ++lag) {
        if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] &&
            score[lag] >= score[lag + 1]) {
            // Refine between samples with a parabola through the peak and its neighbours.
            double a = score[lag - 1], b = score[lag], c = score[lag + 1];
            double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return kRate / (lag + shift);
        }
    }
    return 0;
}

// The synth idles at a residue far below anything audible rather than at exact zero.
constexpr double kSilence = 1e-5;

TEST_F(MidiRenderTest, NoteOnIsHeardAndAllSoundOffSilencesItSoonAfter) {
    std::printf("[ midi out ] SoundFont loaded and synth ready in %.1f ms\n", loadMs_);
    EXPECT_LT(Rms(Render(0.05)), kSilence) << "silent before any note";
    Send(0x90, 60, 100);
    double playing = Rms(Render(0.2));
    EXPECT_GT(playing, 0.005);
    Send(0xB0, 120, 0);
    // The voices stop at once; what remains is the reverb dying away. A piano note left alone
    // would still be near full level 20 ms on.
    Render(0.01);
    double soon = Rms(Render(0.01));
    Render(0.4);
    double later = Rms(Render(0.1));
    std::printf("[ midi out ] note RMS %.5f; after All Sound Off: 10-20 ms %.6f (%.0f dB), "
                "410-510 ms %.7f (%.0f dB)\n",
                playing, soon, 20 * std::log10(soon / playing), later,
                20 * std::log10(later / playing));
    EXPECT_LT(soon, playing * 0.1);
    EXPECT_LT(later, playing * 0.01);
}

TEST_F(MidiRenderTest, EveryChannelPlaysAndAllNotesOffReleasesIt) {
    for (int channel = 0; channel < 16; ++channel) {
        int key = channel == 9 ? 38 : 64; // channel 10 is the drum kit: a snare
        Send(0xC0 | channel, 19, 0);      // church organ holds its note until released
        Send(0x90 | channel, key, 110);
        double playing = Rms(Render(0.15));
        EXPECT_GT(playing, 0.005) << "channel " << channel;
        Send(0xB0 | channel, 123, 0);
        Render(1.0);
        EXPECT_LT(Rms(Render(0.1)), playing * 0.01) << "channel " << channel;
        Send(0xB0 | channel, 120, 0);
        Render(1.0); // the reverb dies away before the next channel
    }
}

TEST_F(MidiRenderTest, PitchBendMovesTheNoteTwoSemitonesEachWay) {
    struct BendCase {
        int lsb, msb;
        double ratio;
    };
    const BendCase cases[] = {
        {0x00, 0x40, 1.0},
        {0x7F, 0x7F, std::pow(2.0, 2.0 * 8191.0 / 8192.0 / 12.0)},
        {0x00, 0x00, std::pow(2.0, -2.0 / 12.0)},
        {0x00, 0x60, std::pow(2.0, 1.0 / 12.0)}, // 0x3000: halfway up
    };
    Send(0xC0, 73, 0); // flute: close to a pure tone
    double base = 0;
    for (const BendCase& c : cases) {
        Send(0xE0, c.lsb, c.msb);
        Send(0x90, 69, 100);
        Render(0.15);
        double pitch = Pitch(Render(0.2));
        Send(0xB0, 120, 0);
        Render(1.0);
        if (base == 0) {
            base = pitch;
            std::printf("[ midi out ] A4 renders at %.1f Hz\n", pitch);
            EXPECT_NEAR(pitch, 440.0, 440.0 * 0.03);
        }
        EXPECT_NEAR(pitch / base, c.ratio, 0.01) << "bend " << ((c.msb << 7) | c.lsb);
    }
}

TEST_F(MidiRenderTest, ProgramChangeChangesTheInstrument) {
    std::vector<std::vector<float>> takes;
    for (int program : {0, 73}) {
        Send(0xC0, program, 0);
        Send(0x90, 60, 100);
        takes.push_back(Render(0.2));
        Send(0xB0, 120, 0);
        Render(1.0);
    }
    double difference = 0;
    for (size_t i = 0; i < takes[0].size(); ++i) {
        difference += std::fabs(takes[0][i] - takes[1][i]);
    }
    EXPECT_GT(difference / takes[0].size(), 0.001);
}

TEST(MidiOutOpenTest, OpenFailsWithoutASoundFont) {
    const char* const missing[] = {"/nonexistent/default-GM.sf2", "/etc/hostname", nullptr};
    SetMidiOutSoundFonts(missing);
    MidiOut* out = reinterpret_cast<MidiOut*>(1);
    EXPECT_EQ(MidiOutOpen(&out), kMidiOutErrorNoSoundFont);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(MidiOutOpenOffline(&out, kRate), kMidiOutErrorNoSoundFont);
    SetMidiOutSoundFonts(nullptr);
}

TEST(MidiOutOpenTest, OpenFailsWithoutAUsableDevice) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous != nullptr ? previous : "dummy";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MidiOut* out = reinterpret_cast<MidiOut*>(1);
    EXPECT_EQ(MidiOutOpen(&out), kMidiOutErrorNoDevice);
    EXPECT_EQ(out, nullptr);
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

std::atomic<float> g_loudest{0};

void Loudest(void*, const float* mixed, int frames) {
    float peak = g_loudest;
    for (int i = 0; i < frames * 2; ++i) {
        peak = std::max(peak, std::fabs(mixed[i]));
    }
    g_loudest = peak;
}

struct Tune {
    MidiOut* out;
    std::atomic<int> firings{0};
};

// Every 10 ms, like the sequencer: a new note each tenth firing, the last one released.
void PlayTune(uint32_t, void* user) {
    auto& tune = *static_cast<Tune*>(user);
    int n = tune.firings++;
    if (n % 10 == 0) {
        int key = 60 + (n / 10) % 12;
        MidiOutShortMessage(tune.out, Message(0x80, key == 60 ? 71 : key - 1, 0));
        MidiOutShortMessage(tune.out, Message(0x90, key, 100));
    }
}

TEST(MidiOutDeviceTest, PlaysOnTheAudioDeviceFromTheTimerThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Tune tune;
    ASSERT_EQ(MidiOutOpen(&tune.out), kMidiOutNoError);
    g_loudest = 0;
    SetAudioDeviceTap(Loudest, nullptr);
    SleepMilliseconds(100);
    EXPECT_LT(g_loudest, 1e-4f) << "nothing sounds before the first note";
    uint32_t timer = TimerSetEvent(10, 10, PlayTune, &tune, true);
    ASSERT_NE(timer, 0u);
    for (int waited = 0; g_loudest <= 0.01f && waited < 3000; waited += 10) {
        SleepMilliseconds(10);
    }
    TimerKillEvent(timer);
    EXPECT_GT(g_loudest, 0.01f) << "nothing sounded within 3 s";
    SetAudioDeviceTap(nullptr, nullptr);
    EXPECT_EQ(MidiOutClose(tune.out), kMidiOutNoError);
}

} // namespace
