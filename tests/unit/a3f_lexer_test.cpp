// The A3F number reader against the C library's own formatted input: for every text, "%f" and
// "%u" must give the same success, the same value bit for bit, and stop at the same character,
// also on malformed numbers, since the next read starts there.
#include "render/a3f_lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Conversion { Float, Unsigned };

struct Read {
    bool ok;
    uint32_t bits; // the float's bits or the unsigned value; 0 when nothing was read
    long consumed;
};

bool operator==(const Read& a, const Read& b) {
    return a.ok == b.ok && a.bits == b.bits && a.consumed == b.consumed;
}

std::ostream& operator<<(std::ostream& out, const Read& r) {
    return out << (r.ok ? "read 0x" : "failed 0x") << std::hex << r.bits << std::dec
               << ", consumed " << r.consumed;
}

uint32_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// sscanf gives the result, the value and, through %n, where a successful read stopped. Where a
// failed one stopped shows only on a stream: the same conversion by fscanf from the text in
// memory, and ftell after it.
Read WithTheCLibrary(const std::string& text, Conversion conversion) {
    Read read{false, 0, 0};
    float f = 0.0f;
    unsigned u = 0;
    int stopped = 0;
    const int n = conversion == Conversion::Float ? std::sscanf(text.c_str(), "%f%n", &f, &stopped)
                                                  : std::sscanf(text.c_str(), "%u%n", &u, &stopped);
    read.ok = n == 1;
    if (read.ok) {
        read.bits = conversion == Conversion::Float ? FloatBits(f) : u;
        read.consumed = stopped;
        return read;
    }
    std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (stream == nullptr) {
        ADD_FAILURE() << "fmemopen failed for \"" << text << "\"";
        return read;
    }
    if (conversion == Conversion::Float) {
        EXPECT_NE(std::fscanf(stream, "%f", &f), 1) << text;
    } else {
        EXPECT_NE(std::fscanf(stream, "%u", &u), 1) << text;
    }
    read.consumed = std::ftell(stream);
    std::fclose(stream);
    return read;
}

Read WithTheLexer(const std::string& text, Conversion conversion) {
    A3fLexer lexer = MakeA3fLexer(text.data(), text.size());
    Read read{false, 0, 0};
    if (conversion == Conversion::Float) {
        float f = 0.0f;
        read.ok = LexFloat(lexer, f);
        read.bits = read.ok ? FloatBits(f) : 0;
    } else {
        uint32_t u = 0;
        read.ok = LexUnsigned(lexer, u);
        read.bits = read.ok ? u : 0;
    }
    read.consumed = static_cast<long>(lexer.position);
    return read;
}

void ExpectSameAsTheCLibrary(const std::string& text) {
    for (Conversion conversion : {Conversion::Float, Conversion::Unsigned}) {
        EXPECT_EQ(WithTheLexer(text, conversion), WithTheCLibrary(text, conversion))
            << "\"" << text << "\" with " << (conversion == Conversion::Float ? "%f" : "%u");
    }
}

TEST(A3fLexerTest, NumbersReadAsTheCLibraryReadsThem) {
    const char* const texts[] = {
        // well formed
        "1", "-1", "+2.5", "  12 ", "\n\t7", ".5", "1.", "1e5", "1E-5", "1.e+5", "-0", "0x1.8p1",
        "0X1P-2x", "inf", "-INF", "infinity", "Infinity!", "nan", "-nan", "NaN",
        // malformed: what each takes decides where the next number starts
        "-abc", "-x", "+", "-", "--1", "+-1", ".", ".x", "-.", ".e5", "1e+x", "1e", "1e-", "1ex",
        "1e5e", "1.5.3", "5e+-3", "0x", "0x ", "0xg", "0xp1", "-0x", "0x.", "0x.p1", "0x1p",
        "0x1p+", "0x1e+3", "00x1", "i", "in", "inx", "infin", "infinx", "n", "na", "nx", "nan(12)",
        "12abc", "1,5",
        // out of range and saturation
        "1e400", "-1e400", "1e-50", "1e-40", "0x1p999", "4294967295", "4294967296", "-4294967295",
        "18446744073709551615", "18446744073709551616", "-18446744073709551616",
        "340282356779733661637539395458142568448"};
    for (const char* text : texts) {
        ExpectSameAsTheCLibrary(text);
    }
}

// Every text of up to four characters from the ones a number is made of, and a few that end
// one: the malformed mixtures nobody would think to list.
TEST(A3fLexerTest, EveryShortMixtureReadsAsTheCLibraryReadsIt) {
    const std::string alphabet = "019.eExXp+-inaf ";
    std::vector<std::size_t> digits;
    std::string text;
    int differences = 0;
    for (std::size_t length = 1; length <= 4 && differences < 20; ++length) {
        digits.assign(length, 0);
        for (;;) {
            text.clear();
            for (std::size_t d : digits) {
                text += alphabet[d];
            }
            for (Conversion conversion : {Conversion::Float, Conversion::Unsigned}) {
                const Read lexed = WithTheLexer(text, conversion);
                const Read scanned = WithTheCLibrary(text, conversion);
                if (!(lexed == scanned) && ++differences <= 20) {
                    ADD_FAILURE() << "\"" << text << "\" with "
                                  << (conversion == Conversion::Float ? "%f" : "%u") << ": "
                                  << lexed << " where the C library " << scanned;
                }
            }
            std::size_t k = length;
            while (k > 0 && ++digits[k - 1] == alphabet.size()) {
                digits[k - 1] = 0;
                --k;
            }
            if (k == 0) {
                break;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(A3fLexerTest, AFailedReadLeavesItsValueAlone) {
    const std::string text = "- 0x 7";
    A3fLexer lexer = MakeA3fLexer(text.data(), text.size());
    float f = 2.5f;
    uint32_t u = 9;
    EXPECT_FALSE(LexUnsigned(lexer, u));
    EXPECT_EQ(u, 9u);
    EXPECT_FALSE(LexFloat(lexer, f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(LexUnsigned(lexer, u));
    EXPECT_EQ(u, 7u) << "the next number starts after what the failures took";
}

} // namespace
