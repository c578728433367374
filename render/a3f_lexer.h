// Reads the words and numbers of A3F text from memory, the way the C library's formatted input
// reads them: words are runs of non-whitespace; numbers skip leading whitespace and consume
// exactly the characters "%f" and "%u" consume, also when what they consume is no number.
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

// Reads a decimal (or hexadecimal) float with optional sign, fraction and exponent, or inf,
// infinity and nan, as "%f" does. What it takes may run past the number it reads ("1e+x" takes
// "1e+" and reads 1) or be no number at all ("-x" takes the sign, "0x" both characters, "nx"
// both: a letter that breaks "nan" or "inf" is taken with it). On failure out is unchanged.
bool LexFloat(A3fLexer& lexer, float& out);

// Reads an unsigned decimal integer with an optional sign, as "%u" does; a negative number
// wraps and a number too large for 64 bits saturates before the low 32 bits are kept. A sign
// without digits is taken all the same. On failure out is unchanged.
bool LexUnsigned(A3fLexer& lexer, uint32_t& out);
