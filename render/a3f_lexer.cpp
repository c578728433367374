#include "render/a3f_lexer.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The C locale's whitespace, fixed so that no locale changes how a model reads.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void SkipSpace(A3fLexer& lexer) {
    while (lexer.position < lexer.length && IsSpace(lexer.text[lexer.position])) {
        ++lexer.position;
    }
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// from_chars reports a value beyond float's range without a value; formatted input gives
// infinity or a value rounded toward zero, which strtof reproduces from the matched text.
float OutOfRangeValue(const char* first, const char* last) {
    std::string matched(first, last);
    return std::strtof(matched.c_str(), nullptr);
}

// Consumes the letters of word (after its first, already matched) case-blind, as formatted
// input does: a letter that differs is consumed with the failure, the end of the text is not.
bool ConsumeLetters(const char*& p, const char* end, const char* word) {
    for (const char* letter = word + 1; *letter != '\0'; ++letter) {
        if (p == end) {
            return false;
        }
        if (Lower(*p++) != *letter) {
            return false;
        }
    }
    return true;
}

// The characters formatted input takes for "%f" after the sign, from p: digits, one point, an
// exponent letter once a digit came, and a sign right after that letter; after "0x" the hex
// digits and 'p' instead. It takes them even where no number ends up using them ("1e+x"
// takes "1e+" and reads 1). Returns where it stopped.
const char* FloatSpan(const char* p, const char* end, bool& hex) {
    hex = false;
    bool gotDigit = false;
    bool gotDot = false;
    bool gotExponent = false;
    char exponentLetter = 'e';
    if (p < end && *p == '0') {
        ++p;
        if (p < end && Lower(*p) == 'x') {
            hex = true;
            exponentLetter = 'p';
            ++p;
        } else {
            gotDigit = true;
        }
    }
    for (; p < end; ++p) {
        const char c = *p;
        if (IsDigit(c) || (hex && !gotExponent && IsHexDigit(c))) {
            gotDigit = true;
        } else if (gotExponent && Lower(p[-1]) == exponentLetter && (c == '+' || c == '-')) {
            continue;
        } else if (gotDigit && !gotExponent && Lower(c) == exponentLetter) {
            gotExponent = true;
            gotDot = true;
        } else if (!gotDot && c == '.') {
            gotDot = true;
        } else {
            break;
        }
    }
    return p;
}

// Skips blanks and one optional sign, as formatted input does before a number; p is left on
// the first character after them. True when the sign was a minus.
bool SkipSpaceAndSign(A3fLexer& lexer, const char*& p) {
    SkipSpace(lexer);
    const char* const end = lexer.text + lexer.length;
    p = lexer.text + lexer.position;
    if (p < end && (*p == '+' || *p == '-')) {
        return *p++ == '-';
    }
    return false;
}

} // namespace

A3fLexer MakeA3fLexer(const char* text, std::size_t length) {
    return A3fLexer{text, length, 0};
}

bool LexAtEnd(A3fLexer& lexer) {
    SkipSpace(lexer);
    return lexer.position >= lexer.length;
}

bool LexWord(A3fLexer& lexer, char (&word)[kA3fWordSize]) {
    SkipSpace(lexer);
    std::size_t n = 0;
    while (lexer.position < lexer.length && !IsSpace(lexer.text[lexer.position])) {
        if (n < kA3fWordSize - 1) {
            word[n++] = lexer.text[lexer.position];
        }
        ++lexer.position;
    }
    word[n] = '\0';
    return n > 0;
}

bool LexOptionalChar(A3fLexer& lexer, char c) {
    SkipSpace(lexer);
    if (lexer.position < lexer.length && lexer.text[lexer.position] == c) {
        ++lexer.position;
        return true;
    }
    return false;
}

bool LexFloat(A3fLexer& lexer, float& out) {
    const char* const end = lexer.text + lexer.length;
    const char* p = nullptr;
    const bool negative = SkipSpaceAndSign(lexer, p);
    const auto fail = [&lexer](const char* consumed) {
        lexer.position = static_cast<std::size_t>(consumed - lexer.text);
        return false;
    };
    if (p == end) {
        return fail(p); // nothing, or a sign and nothing after it
    }
    float value = 0.0f;
    const char first = Lower(*p);
    if (first == 'n' || first == 'i') {
        // "nan", "inf" or "infinity", nothing longer: "nan(1)" stops after "nan".
        ++p;
        if (!ConsumeLetters(p, end, first == 'n' ? "nan" : "inf")) {
            return fail(p);
        }
        if (first == 'i' && p < end && Lower(*p) == 'i') {
            ++p;
            if (!ConsumeLetters(p, end, "inity")) {
                return fail(p);
            }
        }
        value = first == 'n' ? std::numeric_limits<float>::quiet_NaN()
                             : std::numeric_limits<float>::infinity();
    } else {
        bool hex = false;
        const char* const stop = FloatSpan(p, end, hex);
        // Nothing taken, or only "0x": no number.
        if (stop == p || (hex && stop - p == 2)) {
            return fail(stop);
        }
        std::from_chars_result result;
        if (hex) {
            result = std::from_chars(p + 2, stop, value, std::chars_format::hex);
            if (result.ec == std::errc::invalid_argument) {
                value = 0.0f; // "0x." and "0x.p" read as the 0 before the x
                result.ec = std::errc{};
            }
        } else {
            result = std::from_chars(p, stop, value, std::chars_format::general);
            if (result.ec == std::errc::invalid_argument) {
                return fail(stop); // a lone point
            }
        }
        if (result.ec == std::errc::result_out_of_range) {
            value = OutOfRangeValue(p, stop);
        }
        p = stop;
    }
    out = negative ? -value : value;
    lexer.position = static_cast<std::size_t>(p - lexer.text);
    return true;
}

bool LexUnsigned(A3fLexer& lexer, uint32_t& out) {
    const char* const end = lexer.text + lexer.length;
    const char* p = nullptr;
    const bool negative = SkipSpaceAndSign(lexer, p);
    if (p >= end || !IsDigit(*p)) {
        // A sign without digits is consumed all the same.
        lexer.position = static_cast<std::size_t>(p - lexer.text);
        return false;
    }
    uint64_t value = 0;
    bool saturated = false;
    while (p < end && IsDigit(*p)) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (value > (UINT64_MAX - digit) / 10) {
            saturated = true;
        } else {
            value = value * 10 + digit;
        }
        ++p;
    }
    if (saturated) {
        value = UINT64_MAX;
    } else if (negative) {
        value = 0 - value;
    }
    out = static_cast<uint32_t>(value);
    lexer.position = static_cast<std::size_t>(p - lexer.text);
    return true;
}
