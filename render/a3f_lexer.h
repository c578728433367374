// Reads the words and numbers of A3F text from memory, the way formatted input reads them:
// words are runs of non-whitespace, numbers skip leading whitespace and stop at the first
// character that cannot continue them.
#pragma once

#include <cstddef>
#include <cstdint>

// A word and its terminator; the name fields of a Model are the same size.
constexpr std::size_t kA3fWordSize = 260;

struct A3fLexer {
    const char* text;
    std::size_t length;
    std::size_t position;
};

A3fLexer MakeA3fLexer(const char* text, std::size_t length);

// True when nothing but whitespace is left.
bool LexAtEnd(A3fLexer& lexer);

// Reads the next word into word; false (word empty) when only whitespace is left. A word
// longer than kA3fWordSize - 1 characters keeps its first kA3fWordSize - 1 characters and the
// rest of it is skipped, so it still counts as one word.
bool LexWord(A3fLexer& lexer, char (&word)[kA3fWordSize]);

// Skips whitespace and consumes one c if it comes next; returns whether it did.
bool LexOptionalChar(A3fLexer& lexer, char c);

// Reads a decimal (or hexadecimal) float with optional sign, fraction and exponent, or inf
// and nan. On failure out is unchanged and only the leading whitespace is consumed.
bool LexFloat(A3fLexer& lexer, float& out);

// Reads an unsigned decimal integer with an optional sign; a negative number wraps and a
// number too large for 64 bits saturates before the low 32 bits are kept. On failure out is
// unchanged and only the leading whitespace is consumed.
bool LexUnsigned(A3fLexer& lexer, uint32_t& out);
