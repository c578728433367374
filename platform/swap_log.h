// Opt-in record of when each frame is presented, for the frame-cost benchmark: with
// SKIMFLARE_SWAP_LOG set to a file name, every buffer swap appends one line with the wall
// clock in microseconds. Unset (the normal case), a swap costs one test of a flag.
#pragma once

// Notes that a frame was just presented.
void SwapLogRecord();
