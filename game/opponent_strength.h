// How strongly the computer craft plays: its top speed and how quickly it turns toward what it
// aims at, the match's one setting of difficulty.
#pragma once

enum class OpponentStrength {
    Easy,
    Normal, // the craft as designed
    Hard,
};

struct OpponentPace {
    float speed;    // units a second, always forward
    float turnRate; // the share of its heading error it turns away in a second
};

// Easy drives at 2.25 units a second and turns at 1.5 times its heading error; normal at 3 and
// 2; hard at 3.75, the player's own top speed, and 3.
OpponentPace OpponentPaceOf(OpponentStrength strength);
