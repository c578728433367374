// How the sky texture's rows are spread over elevation, shared by the sky dome's texture
// coordinates (sky.cpp) and the painting of the sky texture (textures.cpp).

#include "assets.h"
#include "det_math.h"

namespace {

// Elevation (degrees) and v at the breaks of the piecewise-linear row allocation: the ground
// gets 80 rows, the band from the horizon up to 30 degrees 160, the rest of the sky 16.
constexpr double kBreakElevation[] = {90, 30, 0, -30, -90};
constexpr double kBreakV[] = {0.0, 16.0 / 256, 176.0 / 256, 240.0 / 256, 1.0};

} // namespace

double SkyVOfElevation(double elevationDegrees) {
    for (int i = 0; i < 4; ++i) {
        const double e0 = kBreakElevation[i];
        const double e1 = kBreakElevation[i + 1];
        if (elevationDegrees >= e1 || i == 3) {
            const double t = (e0 - elevationDegrees) / (e0 - e1);
            return kBreakV[i] + (kBreakV[i + 1] - kBreakV[i]) * Clamp(t, 0.0, 1.0);
        }
    }
    return 1.0;
}

double SkyElevationOfV(double v) {
    for (int i = 0; i < 4; ++i) {
        if (v <= kBreakV[i + 1] || i == 3) {
            const double t = (v - kBreakV[i]) / (kBreakV[i + 1] - kBreakV[i]);
            return kBreakElevation[i] + (kBreakElevation[i + 1] - kBreakElevation[i]) * t;
        }
    }
    return -90.0;
}
