#include "render/a3f_lexer.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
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

// from_chars reports a value beyond float's range without a value; formatted input gives
// infinity or a value rounded toward zero, which strtof reproduces from the matched text.
float OutOfRangeValue(const char* first, const char* last) {
    std::string matched(first, last);
    return std::strtof(matched.c_str(), nullptr);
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
    // from_chars takes its own minus sign; a second sign is no number at all.
    if (p >= end || *p == '+' || *p == '-') {
        return false;
    }
    float value = 0.0f;
    std::from_chars_result result;
    const bool hex = end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
                     (IsHexDigit(p[2]) || (p[2] == '.' && end - p > 3 && IsHexDigit(p[3])));
    if (hex) {
        result = std::from_chars(p + 2, end, value, std::chars_format::hex);
    } else {
        result = std::from_chars(p, end, value, std::chars_format::general);
    }
    if (result.ec == std::errc::invalid_argument) {
        return false;
    }
    if (result.ec == std::errc::result_out_of_range) {
        value = OutOfRangeValue(p, result.ptr);
    }
    out = negative ? -value : value;
    lexer.position = static_cast<std::size_t>(result.ptr - lexer.text);
    return true;
}

bool LexUnsigned(A3fLexer& lexer, uint32_t& out) {
    const char* const end = lexer.text + lexer.length;
    const char* p = nullptr;
    const bool negative = SkipSpaceAndSign(lexer, p);
    if (p >= end || !IsDigit(*p)) {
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
