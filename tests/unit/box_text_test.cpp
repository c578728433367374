// Box text laid out in lines that fit the screen: breaks at spaces, inside a long path after
// its slashes, and inside a long word without slashes at the full width.
#include "platform/box_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the text that LayOutBoxText returns, first against exact layouts at small widths, then by
// properties of one long message at the real line width. Lines splits a result at its line breaks
// for the second test. It keeps empty pieces, so a doubled or trailing break shows up there as an
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

TEST(BoxTextTest, BreaksAtSpacesThenAfterSlashesThenAtTheFullWidth) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t columns;
        std::string laidOut;
    };
    // A path's own length decides where it starts. The 27 characters of the long path can't fit in
    // 20 columns, so it begins on the current line, where "Could not open: /aa/" fills exactly 20.
    // The 13 characters of /aa/bb/cc.a3f fit in 16, so that path moves down whole.
    const Case cases[] = {
        {"a text that fits", "Bad model: 1 dimensional", 64, "Bad model: 1 dimensional"},
        {"exactly the width", "abcd efgh", 9, "abcd efgh"},
        {"one over", "abcd efgh", 8, "abcd\nefgh"},
        {"words", "one two three four five six", 20, "one two three four\nfive six"},
        {"a long path starts on the line and breaks after slashes",
         "Could not open: /aa/bbbb/cc/ddddddddd/e.a3f end", 20,
         "Could not open: /aa/\nbbbb/cc/ddddddddd/\ne.a3f end"},
        {"a path that fits a line of its own moves to the next", "open: /aa/bb/cc.a3f now", 16,
         "open:\n/aa/bb/cc.a3f\nnow"},
        {"a long word without slashes", std::string(45, 'x'), 20,
         std::string(20, 'x') + "\n" + std::string(20, 'x') + "\n" + std::string(5, 'x')},
        {"line breaks in the text stay", "ab\ncd ef", 4, "ab\ncd\nef"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayOutBoxText(c.text, c.columns), c.laidOut) << c.what;
    }
}

TEST(BoxTextTest, AMissingFileMessageFitsAndKeepsEveryCharacter) {
    const std::string path = "/home/player/games/skimflare-1.0/build/RelWithDebInfo/media/"
                             "a_texture_with_a_really_quite_long_name_indeed.bmp";
    const std::string text = "Could not open file: " + path + " The application will continue.";
    const std::string laidOut = LayOutBoxText(text);
    const std::vector<std::string> lines = Lines(laidOut);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), kBoxLineCharacters) << lines[i];
        EXPECT_FALSE(lines[i].empty());
        // A line ends where a space was, or after a slash of the path.
        if (i + 1 < lines.size() && lines[i].back() != '/') {
            // `joined` holds the text used up so far, so this index is the character just after
            // the line: the space that the break replaced, put back below.
            EXPECT_EQ(text[joined.size() + lines[i].size()], ' ') << lines[i];
            joined += lines[i] + " ";
        } else {
            joined += lines[i];
        }
    }
    EXPECT_EQ(joined, text);
    // This line has 60 characters; the next piece, "RelWithDebInfo/", would take it to 75.
    EXPECT_EQ(lines[0], "Could not open file: /home/player/games/skimflare-1.0/build/");
}

} // namespace
