// The announcer's lines mark their pauses with <silence msec="N"/>; the synthesizer reads SSML.
#pragma once

#include <string>

// A pause longer than this is cut to it: no line of ours waits longer, and a huge count must
// not hold up every line queued behind it.
constexpr int kLongestSilenceMs = 10000;

// Each <silence msec="N"/> (any case, either quote, also with a </silence> after it) becomes
// <break time="Nms"/>; one without a usable count is dropped, and so is an unclosed tag at
// the end. Text and every other tag pass through unchanged. nullptr gives an empty line.
std::string SsmlFromLineMarkup(const char* text);
