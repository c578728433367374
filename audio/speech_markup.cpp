/*
 * Rewrites a line of announcer text in one pass from left to right, without building a tag tree.
 * Characters outside tags are copied singly, while a tag is taken whole up to its first '>' and
 * then replaced, dropped or copied. The helpers work on pointer ranges inside the caller's string,
 * so that string must stay alive and unchanged during the call.
 */
#include "audio/speech_markup.h"

#include <cctype>
#include <cstring>

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether the text at p starts with word (ignoring case) and the word ends there.
bool StartsWithName(const char* p, const char* end, const char* word) {
    // Only the text is lowered before comparing, so word itself must be given in lower case.
    size_t length = std::strlen(word);
    if (static_cast<size_t>(end - p) < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) {
            return false;
        }
    }
    // The end test comes first, so p[length] is read only inside the range. "silence/" matches,
    // "silences" does not.
    return p + length == end || !std::isalnum(static_cast<unsigned char>(p[length]));
}

// The msec count inside a silence tag's attributes [p, end), or -1 without a usable one.
int SilenceMs(const char* p, const char* end) {
    while (p < end) {
        while (p < end && (IsSpace(*p) || *p == '/')) {
            ++p;
        }
        const char* name = p;
        while (p < end && *p != '=' && !IsSpace(*p) && *p != '/') {
            ++p;
        }
        const char* nameEnd = p;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        // An attribute without a value is passed over, and the search goes on with the next one.
        if (p == end || *p != '=') {
            continue;
        }
        ++p;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end || (*p != '"' && *p != '\'')) {
            return -1;
        }
        char quote = *p++;
        const char* value = p;
        while (p < end && *p != quote) {
            ++p;
        }
        if (p == end) {
            return -1;
        }
        const char* valueEnd = p++;
        // The length test refuses a longer name such as "msec-x", which the prefix match alone
        // accepts.
        if (StartsWithName(name, nameEnd, "msec") && nameEnd - name == 4) {
            if (value == valueEnd) {
                return -1;
            }
            long ms = 0;
            for (const char* d = value; d < valueEnd; ++d) {
                if (!std::isdigit(static_cast<unsigned char>(*d))) {
                    return -1;
                }
                ms = ms * 10 + (*d - '0');
                // Cutting inside the loop keeps ms from overflowing however many digits follow:
                // "25000" reaches 2500, then 25000, and becomes 10000. Later characters must still
                // be digits.
                if (ms > kLongestSilenceMs) {
                    ms = kLongestSilenceMs;
                }
            }
            return static_cast<int>(ms);
        }
    }
    return -1;
}

} // namespace

std::string SsmlFromLineMarkup(const char* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end) {
        if (*p != '<') {
            out += *p++;
            continue;
        }
        const char* close = static_cast<const char*>(std::memchr(p, '>', end - p));
        if (close == nullptr) {
            break;
        }
        const char* name = p + 1;
        if (*name == '/' && StartsWithName(name + 1, close, "silence")) {
            // The pause was made at the opening tag.
        } else if (StartsWithName(name, close, "silence")) {
            // 7 is the length of "silence", so the attributes start right after the name.
            int ms = SilenceMs(name + 7, close);
            if (ms >= 0) {
                out += "<break time=\"" + std::to_string(ms) + "ms\"/>";
            }
        } else {
            out.append(p, close + 1);
        }
        p = close + 1;
    }
    return out;
}
