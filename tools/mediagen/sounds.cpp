// The four effects, synthesised at the mixer's 11025 frames per second: "crash.wav" (the
// crafts colliding), "shoot.wav" (a kick), "score.wav" (a goal) and "bounce.wav" (a wall).

#include "assets.h"
#include "det_math.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 11025.0;
constexpr double kPeakDb = -1.5; // under the -1 dBFS ceiling with room for rounding

constexpr double kCrashSeconds = 0.6;
constexpr double kShootSeconds = 0.25;
constexpr double kScoreSeconds = 1.2;
constexpr double kBounceSeconds = 0.095; // the knock itself is over in 50 ms
constexpr double kBouncePeakDb = -8.0;   // a knock, not a bang

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<size_t>(std::lround(seconds * kRate)), 0.0);
}

double TimeOf(size_t i) {
    return static_cast<double>(i) / kRate;
}

// A decaying sine partial added from startSeconds on.
void AddPartial(std::vector<double>& x, double startSeconds, double frequency, double amplitude,
                double decaySeconds, double attackSeconds, double phase) {
    const size_t start = static_cast<size_t>(std::lround(startSeconds * kRate));
    for (size_t i = start; i < x.size(); ++i) {
        const double t = TimeOf(i - start);
        const double attack = attackSeconds > 0.0 ? 1.0 - DetExp(-t / attackSeconds) : 1.0;
        x[i] +=
            amplitude * attack * DetExp(-t / decaySeconds) * DetSin(kTwoPi * frequency * t + phase);
    }
}

// DC blocker, zero-sum correction, end fades, normalisation to a peak of peakDb and rounding
// to 16 bits.
Sound Finish(std::vector<double> x, double fadeOutSeconds, double peakDb = kPeakDb) {
    double prevIn = 0.0, prevOut = 0.0;
    for (double& v : x) {
        const double out = v - prevIn + 0.995 * prevOut;
        prevIn = v;
        prevOut = out;
        v = out;
    }
    const size_t n = x.size();
    const size_t fadeIn = static_cast<size_t>(0.001 * kRate);
    const size_t fadeOut = static_cast<size_t>(fadeOutSeconds * kRate);
    for (size_t i = 0; i < fadeIn && i < n; ++i) {
        x[i] *= static_cast<double>(i) / fadeIn;
    }
    for (size_t i = 0; i < fadeOut && i < n; ++i) {
        const double g = 0.5 - 0.5 * DetCos(kPi * static_cast<double>(i) / fadeOut);
        x[n - 1 - i] *= g;
    }
    // Take out what mean is left with a window that is zero at both ends, so no step appears.
    double sum = 0.0, windowSum = 0.0;
    std::vector<double> window(n);
    for (size_t i = 0; i < n; ++i) {
        const double s = DetSin(kPi * static_cast<double>(i) / (n - 1));
        window[i] = s * s;
        sum += x[i];
        windowSum += window[i];
    }
    double peak = 0.0;
    for (size_t i = 0; i < n; ++i) {
        x[i] -= sum / windowSum * window[i];
        peak = std::fabs(x[i]) > peak ? std::fabs(x[i]) : peak;
    }
    const double target = 32767.0 * DetExp(peakDb / 20.0 * 2.302585092994046);
    Sound sound;
    sound.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double v = peak > 0.0 ? x[i] / peak * target : 0.0;
        sound.samples[i] =
            static_cast<int16_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
    }
    return sound;
}

} // namespace

// Metal on metal: a low thud, a cluster of clangs with inharmonic ringing partials, and a
// crackle of small grains that thins out as the wreckage settles.
Sound MakeCrash() {
    std::vector<double> x = Silence(kCrashSeconds);
    Rng rng = MakeRng(0xC4A5u);
    const double impactTime[] = {0.0, 0.032, 0.075, 0.13, 0.21};
    const double impactGain[] = {1.0, 0.75, 0.6, 0.45, 0.3};
    const double ringRatio[] = {1.0, 1.47, 2.09, 2.56, 3.39, 4.21, 5.13, 6.72};
    for (int k = 0; k < 5; ++k) {
        const size_t start = static_cast<size_t>(impactTime[k] * kRate);
        const double g = impactGain[k];
        // Noise burst, band-limited by two one-pole low-passes.
        double lpFast = 0.0, lpSlow = 0.0;
        const double tau = 0.018 + 0.008 * k;
        for (size_t i = start; i < x.size(); ++i) {
            const double t = TimeOf(i - start);
            const double w = NextSigned(rng);
            lpFast += 0.6 * (w - lpFast);
            lpSlow += 0.08 * (w - lpSlow);
            x[i] += 1.1 * g * (lpFast - lpSlow) * DetExp(-t / tau);
        }
        const double base = 410.0 * (1.0 + 0.07 * NextSigned(rng));
        for (int p = 0; p < 8; ++p) {
            const double f = base * ringRatio[p];
            if (f > 5000.0) {
                continue;
            }
            AddPartial(x, impactTime[k], f, g * 0.28 / (1.0 + 0.25 * p), 0.22 / (1.0 + 0.3 * p),
                       0.0005, kTwoPi * NextUnit(rng));
        }
    }
    // Body thud under the first impact.
    double phase = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = TimeOf(i);
        phase += kTwoPi * (55.0 + 95.0 * DetExp(-t / 0.04)) / kRate;
        x[i] += 0.9 * DetExp(-t / 0.09) * DetSin(phase);
    }
    // Crunch: short grains of noise, dense at first.
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = TimeOf(i);
        if (NextUnit(rng) < 0.025 * DetExp(-t / 0.18)) {
            const size_t length = 20 + NextU32(rng) % 40;
            const double amp = (0.25 + 0.4 * NextUnit(rng)) * DetExp(-t / 0.25);
            for (size_t j = 0; j < length && i + j < x.size(); ++j) {
                const double s = DetSin(kPi * static_cast<double>(j) / length);
                x[i + j] += amp * s * s * NextSigned(rng);
            }
        }
    }
    for (double& v : x) {
        v = DetTanh(1.8 * v);
    }
    return Finish(x, 0.08);
}

// A kick: a sine body whose pitch drops fast, a click on top and a short mid knock.
Sound MakeShoot() {
    std::vector<double> x = Silence(kShootSeconds);
    Rng rng = MakeRng(0x5400u);
    double phase = 0.0, prevNoise = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = TimeOf(i);
        phase += kTwoPi * (48.0 + 170.0 * DetExp(-t / 0.025)) / kRate;
        const double body = (1.0 - DetExp(-t / 0.0015)) * DetExp(-t / 0.075) * DetSin(phase);
        const double noise = NextSigned(rng);
        const double click = 0.6 * (noise - prevNoise) * DetExp(-t / 0.004);
        prevNoise = noise;
        const double knock = 0.35 * DetExp(-t / 0.018) * DetSin(kTwoPi * 380.0 * t);
        x[i] = DetTanh(1.5 * (body + click + knock));
    }
    return Finish(x, 0.025);
}

// A rising arpeggio of bright bells, C6 E6 G6 C7 E7, each with slightly detuned doubles that
// shimmer as they ring out.
Sound MakeScore() {
    std::vector<double> x = Silence(kScoreSeconds);
    Rng rng = MakeRng(0x5C0Eu);
    const double start[] = {0.0, 0.08, 0.16, 0.24, 0.36};
    const double pitch[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
    const double ratio[] = {1.0, 2.0, 3.0, 4.07};
    const double weight[] = {1.0, 0.4, 0.16, 0.08};
    for (int k = 0; k < 5; ++k) {
        const double gain = k == 4 ? 1.1 : 0.85;
        const double decay = k == 4 ? 0.55 : 0.4;
        for (int p = 0; p < 4; ++p) {
            const double f = pitch[k] * ratio[p];
            if (f > 5000.0) {
                continue;
            }
            const double d = decay / (1.0 + 0.6 * p);
            AddPartial(x, start[k], f, gain * weight[p], d, 0.003, kTwoPi * NextUnit(rng));
            AddPartial(x, start[k], f * 1.004, 0.3 * gain * weight[p], d, 0.003,
                       kTwoPi * NextUnit(rng));
        }
    }
    return Finish(x, 0.2);
}

// A soft knock: a low damped tone with a dull puff of noise, no bright partials, so that it does
// not grate when it repeats every 120 ms against a wall.
Sound MakeBounce() {
    std::vector<double> x = Silence(kBounceSeconds);
    Rng rng = MakeRng(0xB0CEu);
    double phase = 0.0, thump = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = TimeOf(i);
        // A soft onset (no click) and a quick decay: gone well before the next one when the
        // ball is pinned against a wall and knocks every 120 ms.
        const double onset = 1.0 - DetExp(-t / 0.0015);
        phase += kTwoPi * (150.0 + 40.0 * DetExp(-t / 0.008)) / kRate;
        x[i] += onset * DetExp(-t / 0.018) * DetSin(phase);
        // A dull puff of low-passed noise for the wood of the knock.
        thump += (NextSigned(rng) - thump) * 0.12;
        x[i] += 0.9 * onset * DetExp(-t / 0.006) * thump;
    }
    AddPartial(x, 0.0, 330.0, 0.25, 0.010, 0.0015, 0.4);
    return Finish(x, 0.02, kBouncePeakDb);
}
