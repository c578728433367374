/*
 * A switch picks the fixed speed and turn rate for a strength.
 */
#include "game/opponent_strength.h"

OpponentPace OpponentPaceOf(OpponentStrength strength) {
    switch (strength) {
    case OpponentStrength::Easy:
        return {2.25f, 1.5f};
    case OpponentStrength::Hard:
        return {3.75f, 3.0f};
    case OpponentStrength::Normal:
        break;
    }
    // Normal and any value outside the enumerators end here.
    return {3.0f, 2.0f};
}
