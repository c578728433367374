#include "platform/box_text.h"

namespace {

// Where a word too long for the room left may break: after its last slash within room
// characters, else after room characters when it has to break anyway. 0 for no break.
std::size_t BreakInsideWord(const std::string& word, std::size_t room, bool mustBreak) {
    if (room == 0) {
        return 0;
    }
    const std::size_t slash = word.rfind('/', room - 1);
    if (slash != std::string::npos) {
        return slash + 1;
    }
    return mustBreak ? room : 0;
}

void LayOutParagraph(const std::string& paragraph, std::size_t columns, std::string& out) {
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) {
            end = paragraph.size();
        }
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        for (;;) {
            const std::size_t gap = line.empty() ? 0 : 1;
            if (line.size() + gap + word.size() <= columns) {
                line += std::string(gap, ' ') + word;
                break;
            }
            // Too long for what is left of the line: a word that fits a line of its own goes
            // to the next one; a longer one fills this line up to a slash, or a fresh line up
            // to a slash or its full width.
            const std::size_t room = line.size() + gap < columns ? columns - line.size() - gap : 0;
            std::size_t cut = 0;
            if (word.size() > columns) {
                cut = BreakInsideWord(word, room, line.empty());
            }
            if (cut > 0) {
                line += std::string(gap, ' ') + word.substr(0, cut);
                word = word.substr(cut);
            }
            out += line;
            out += '\n';
            line.clear();
            if (word.empty()) {
                break;
            }
        }
    }
    out += line;
}

} // namespace

std::string LayOutBoxText(const std::string& text, std::size_t columns) {
    if (columns == 0) {
        return text;
    }
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        LayOutParagraph(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start), columns,
            out);
        if (end == std::string::npos) {
            break;
        }
        out += '\n';
        start = end + 1;
    }
    return out;
}
