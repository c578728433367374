// The announcer on the real espeak-ng and SDL's dummy audio driver: the welcome's pause made
// by the translated markup, a line reaching the device after Say, closing mid-line with no
// thread of ours left, and opening without a usable device.
#include "audio/speech.h"
#include "audio/speech_markup.h"
#include "platform/audio_device.h"
#include "platform/audio_device_tap.h"
#include "platform/speech.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kWelcome =
    "Welcome to Skimflare. <silence msec=\"250\"/> Press space to begin.";

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Synthesized {
    std::vector<int16_t> samples;
    int rate = 0;
    double synthesisMs = 0;
};

Synthesized Synthesize(const std::string& markup) {
    Synthesized s;
    auto start = Clock::now();
    EXPECT_TRUE(SpeechSynthesizeOffline(markup.c_str(), s.samples, s.rate));
    s.synthesisMs = Milliseconds(Clock::now() - start);
    return s;
}

// The longest run of near-silent 5 ms windows between the first and the last voiced one:
// its length and where its middle falls, as a fraction of the voiced span.
struct Gap {
    double ms = 0;
    double where = 0;
};

Gap LongestInnerGap(const Synthesized& s) {
    const int window = s.rate / 200;
    std::vector<double> rms;
    double loudest = 0;
    for (size_t at = 0; at + window <= s.samples.size(); at += window) {
        double sum = 0;
        for (int i = 0; i < window; ++i) {
            double v = s.samples[at + i] / 32768.0;
            sum += v * v;
        }
        rms.push_back(std::sqrt(sum / window));
        loudest = std::max(loudest, rms.back());
    }
    // 40 dB under the loudest window: quiet consonants stay voiced, the pause does not.
    const double quiet = loudest * 0.01;
    int first = 0, last = static_cast<int>(rms.size()) - 1;
    while (first <= last && rms[first] < quiet) {
        ++first;
    }
    while (last >= first && rms[last] < quiet) {
        --last;
    }
    int bestStart = 0, bestLength = 0;
    for (int i = first; i <= last;) {
        if (rms[i] >= quiet) {
            ++i;
            continue;
        }
        int start = i;
        while (i <= last && rms[i] < quiet) {
            ++i;
        }
        if (i - start > bestLength) {
            bestStart = start;
            bestLength = i - start;
        }
    }
    Gap gap;
    gap.ms = bestLength * 5.0;
    gap.where = last > first ? (bestStart + bestLength / 2.0 - first) / (last - first) : 0;
    return gap;
}

TEST(SpeechSynthesisTest, WelcomePausesAsLongAsItsMarkupSays) {
    Synthesized first = Synthesize("a");
    Synthesized welcome = Synthesize(SsmlFromLineMarkup(kWelcome));
    ASSERT_GT(welcome.rate, 0);
    ASSERT_FALSE(welcome.samples.empty());
    Synthesized plain = Synthesize("Welcome to Skimflare. Press space to begin.");
    Synthesized untranslated = Synthesize(kWelcome);
    Synthesized longer = Synthesize(
        SsmlFromLineMarkup("Welcome to Skimflare. <silence msec=\"1000\"/> Press space to begin."));

    Gap withBreak = LongestInnerGap(welcome);
    Gap natural = LongestInnerGap(plain);
    Gap ignored = LongestInnerGap(untranslated);
    Gap second = LongestInnerGap(longer);
    std::printf("[ speech ] first line, loading the synthesizer, %.1f ms; welcome %.2f s of "
                "audio at %d Hz, synthesized in %.1f ms\n",
                first.synthesisMs, welcome.samples.size() / static_cast<double>(welcome.rate),
                welcome.rate, welcome.synthesisMs);
    std::printf("[ speech ] longest inner gap: 250 ms break %.0f ms (at %.0f %%), no break "
                "%.0f ms, untranslated silence tag %.0f ms, 1000 ms break %.0f ms\n",
                withBreak.ms, withBreak.where * 100, natural.ms, ignored.ms, second.ms);

    EXPECT_NEAR(withBreak.ms, 250, 100);
    EXPECT_GT(withBreak.where, 0.3) << "the pause falls between the two sentences";
    EXPECT_LT(withBreak.where, 0.7);
    // The break replaces the sentence pause rather than adding to it, so it is the longer
    // break that shows the markup at work.
    EXPECT_NEAR(second.ms - withBreak.ms, 750, 100);
    // The synthesizer skips the silence tag it does not know and makes its own pause.
    EXPECT_NEAR(ignored.ms, natural.ms, 20);
}

// Threads of this process. A sanitizer's runtime may start a helper thread of its own when the
// process first starts one (ThreadSanitizer does), so a thread is started and joined before
// the first count: from then on every change is ours.
int ThreadCount() {
    static const bool helpersStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)helpersStarted;
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return -1;
    }
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    closedir(tasks);
    return count;
}

// What the device played since the tap went on: its left channel, and when sound began.
struct Heard {
    std::vector<float> left = std::vector<float>(kAudioDeviceRate * 3);
    std::atomic<int> frames{0};
    std::atomic<bool> sound{false};
    std::atomic<Clock::rep> firstSound{0};
};

void Listen(void* user, const float* mixed, int frames) {
    auto& heard = *static_cast<Heard*>(user);
    int at = heard.frames;
    for (int i = 0; i < frames && at < static_cast<int>(heard.left.size()); ++i) {
        heard.left[at++] = mixed[i * kAudioDeviceChannels];
    }
    heard.frames = at;
    if (heard.sound) {
        return;
    }
    for (int i = 0; i < frames * kAudioDeviceChannels; ++i) {
        if (std::fabs(mixed[i]) > 1e-3f) {
            heard.firstSound = Clock::now().time_since_epoch().count();
            heard.sound = true;
            return;
        }
    }
}

// From the first to the last sample above a quiet floor: the length and the level of a line.
struct Voiced {
    double seconds = 0;
    double rms = 0;
};

template <typename Sample>
Voiced Measure(const Sample* samples, size_t count, double scale, int rate) {
    size_t first = count, last = 0;
    for (size_t i = 0; i < count; ++i) {
        if (std::fabs(samples[i] * scale) > 0.01) {
            first = std::min(first, i);
            last = i;
        }
    }
    Voiced v;
    if (first >= last) {
        return v;
    }
    double sum = 0;
    for (size_t i = first; i <= last; ++i) {
        double x = samples[i] * scale;
        sum += x * x;
    }
    v.seconds = static_cast<double>(last - first) / rate;
    v.rms = std::sqrt(sum / static_cast<double>(last - first + 1));
    return v;
}

bool WaitForSound(const Heard& heard, Clock::duration limit) {
    auto until = Clock::now() + limit;
    while (!heard.sound && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return heard.sound;
}

TEST(SpeechDeviceTest, SayReachesTheDeviceAndCloseLeavesNoThreadBehind) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The synthesizer keeps one idle thread of its own from its first load until exit.
    std::vector<int16_t> warmUp;
    int rate = 0;
    ASSERT_TRUE(SpeechSynthesizeOffline("a", warmUp, rate));
    const int threadsBefore = ThreadCount();

    auto openStart = Clock::now();
    ASSERT_EQ(SpeechOpen(), 0);
    double openMs = Milliseconds(Clock::now() - openStart);
    ASSERT_TRUE(SpeechAvailable());
    Heard heard;
    SetAudioDeviceTap(Listen, &heard);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(heard.sound) << "silent before anything is said";

    auto said = Clock::now();
    Say("Game over.");
    double sayMs = Milliseconds(Clock::now() - said);
    ASSERT_TRUE(WaitForSound(heard, std::chrono::seconds(2)));
    double latencyMs =
        Milliseconds(Clock::time_point(Clock::duration(heard.firstSound.load())) - said);

    // The whole line at the device matches the synthesizer's own rendering in length and
    // level, so it was carried over to the device rate and not sped up, slowed or scaled.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Synthesized direct = Synthesize("Game over.");
    Voiced atDevice =
        Measure(heard.left.data(), static_cast<size_t>(heard.frames.load()), 1.0, kAudioDeviceRate);
    Voiced synthesized =
        Measure(direct.samples.data(), direct.samples.size(), 1.0 / 32768, direct.rate);
    std::printf("[ speech ] \"Game over.\" at the device %.3f s, RMS %.4f; synthesized %.3f s, "
                "RMS %.4f\n",
                atDevice.seconds, atDevice.rms, synthesized.seconds, synthesized.rms);
    EXPECT_NEAR(atDevice.seconds, synthesized.seconds, 0.02);
    EXPECT_NEAR(atDevice.rms, synthesized.rms, synthesized.rms * 0.1);

    // Cut off in the middle of the welcome.
    Say(kWelcome);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto closeStart = Clock::now();
    SpeechClose();
    double closeMs = Milliseconds(Clock::now() - closeStart);
    SetAudioDeviceTap(nullptr, nullptr);
    std::printf("[ speech ] open %.1f ms; Say returned in %.3f ms; first sound at the device "
                "%.1f ms after Say; close mid-line %.1f ms\n",
                openMs, sayMs, latencyMs, closeMs);
    EXPECT_FALSE(SpeechAvailable());
    EXPECT_EQ(ThreadCount(), threadsBefore) << "the worker and the device's thread are gone";

    // The synthesizer stays loaded, so the announcer can come back.
    Heard again;
    ASSERT_EQ(SpeechOpen(), 0);
    SetAudioDeviceTap(Listen, &again);
    Say("Game over.");
    EXPECT_TRUE(WaitForSound(again, std::chrono::seconds(2)));
    SetAudioDeviceTap(nullptr, nullptr);
    SpeechClose();
}

// Power of a signal in [lowHz, highHz) as a fraction of its whole power, from Hann-windowed
// 4096-point spectra.
double BandFraction(const std::vector<float>& signal, int frames, int rate, double lowHz,
                    double highHz) {
    constexpr int kSize = 4096;
    double band = 0, total = 0;
    std::vector<std::complex<double>> bins(kSize);
    for (int start = 0; start + kSize <= frames; start += kSize / 2) {
        for (int i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / kSize);
            bins[i] = signal[start + i] * hann;
        }
        // Iterative radix-2 transform.
        for (int i = 1, j = 0; i < kSize; ++i) {
            int bit = kSize >> 1;
            for (; (j & bit) != 0; bit >>= 1) {
                j ^= bit;
            }
            j ^= bit;
            if (i < j) {
                std::swap(bins[i], bins[j]);
            }
        }
        for (int length = 2; length <= kSize; length <<= 1) {
            const std::complex<double> turn = std::polar(1.0, -2 * M_PI / length);
            for (int i = 0; i < kSize; i += length) {
                std::complex<double> w = 1;
                for (int k = 0; k < length / 2; ++k) {
                    const std::complex<double> a = bins[i + k], b = bins[i + k + length / 2] * w;
                    bins[i + k] = a + b;
                    bins[i + k + length / 2] = a - b;
                    w *= turn;
                }
            }
        }
        for (int k = 1; k < kSize / 2; ++k) {
            const double power = std::norm(bins[k]);
            const double hz = static_cast<double>(k) * rate / kSize;
            total += power;
            if (hz >= lowHz && hz < highHz) {
                band += power;
            }
        }
    }
    return total > 0 ? band / total : 1;
}

TEST(SpeechDeviceTest, TheVoiceReachesTheDeviceRateWithoutMirrorImages) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SpeechOpen(), 0);
    Heard heard;
    SetAudioDeviceTap(Listen, &heard);
    Say("Game over.");
    ASSERT_TRUE(WaitForSound(heard, std::chrono::seconds(2)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    SetAudioDeviceTap(nullptr, nullptr);
    SpeechClose();
    std::vector<int16_t> direct;
    int rate = 0;
    ASSERT_TRUE(SpeechSynthesizeOffline("Game over.", direct, rate));
    ASSERT_LT(rate, 32000) << "the case this test is about: a rate the device must convert";

    // Above the synthesizer's own band, up to where the device's band ends, the voice has
    // nothing: interpolating up to the device rate leaves mirror images there some 37 dB under
    // the voice, a band-limited resampler some 57 dB.
    const double images =
        BandFraction(heard.left, heard.frames.load(), kAudioDeviceRate, 16000, 22000);
    const double imagesDb = 10 * std::log10(images);
    std::printf("[ speech ] at the device, 16-22 kHz holds %.1f dB of the voice's power\n",
                imagesDb);
    EXPECT_LT(imagesDb, -50);
}

TEST(SpeechDeviceTest, OpenWithoutAUsableDeviceLeavesSpeechOff) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous != nullptr ? previous : "dummy";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const int threadsBefore = ThreadCount();
    EXPECT_LT(SpeechOpen(), 0);
    EXPECT_FALSE(SpeechAvailable());
    Say("Game over.");
    SpeechClose();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // Only the synthesizer's own idle thread may have appeared.
    EXPECT_LE(ThreadCount(), threadsBefore + 1);
}

} // namespace
