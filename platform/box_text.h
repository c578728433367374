// Lays a message out in lines that fit a box on the 640 x 480 display: the platform's message
// box never wraps, so a long line would make it wider than the screen.
#pragma once

#include <string>

// Characters per line that fit 640 pixels with the box's margins in the fonts the box uses
// (7 pixels per character in X's fixed font, up to about 9.5 in a proportional one).
constexpr std::size_t kBoxLineCharacters = 64;

// text with line breaks where it needs them to keep every line within columns characters:
// at spaces (which the break replaces), else inside a long word after a slash (so a path
// keeps its slashes at the ends of lines), else after columns characters. Line breaks
// already in the text stay; a text that fits is returned unchanged.
std::string LayOutBoxText(const std::string& text, std::size_t columns = kBoxLineCharacters);
