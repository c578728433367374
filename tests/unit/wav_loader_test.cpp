// The WAV loader: which files become a voice and with what samples, each failure's code, the
// same answers from a file as from memory, and the full table.
#include "audio/mixer.h"
#include "audio/mixer_state.h"
#include "audio/wav_loader.h"
#include "platform/paths.h"
#include "platform/paths_backend.h"
#include "tests/support/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using wav_writer::Bytes;
using wav_writer::DataChunk;
using wav_writer::Header;

// Makes n samples 37 apart, so neighbours differ and a shift by one sample or one byte shows.
// Ramp(40, -700) runs from -700 to 743 and so covers both signs; the longest, Ramp(500), ends at
// 18463 and stays within 16 bits.
std::vector<int16_t> Ramp(int n, int16_t start = 0) {
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i) {
        samples[i] = static_cast<int16_t>(start + i * 37);
    }
    return samples;
}

// Held outside the fixture because the backend stores a plain function, which cannot carry a
// pointer to the running test.
std::string g_exePath;

bool TempExecutablePath(char* out, std::size_t size) {
    std::snprintf(out, size, "%s", g_exePath.c_str());
    return true;
}
// Has static storage, so the pointer handed to SetExecutablePathBackend stays valid for as long as
// the backend is installed.
constexpr ExecutablePathBackend kTempExecutablePathBackend{TempExecutablePath};

// Points the media folder at a fresh temporary folder for the files a test writes.
class WavLoaderTest : public ::testing::Test {
  protected:
    // The mixer's voices outlive a test, so they are released before anything else; otherwise the
    // first load would not get index 0. The previous backend is kept for TearDown to put back.
    void SetUp() override {
        ReleaseVoices();
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char folder[] = "/tmp/skimflare_wav_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        media_ = folder_ + "/media";
        ASSERT_EQ(mkdir(media_.c_str(), 0700), 0);
        // No such executable is created. The path only has to name a file beside the media folder.
        g_exePath = folder_ + "/skimflare";
        previous_ = SetExecutablePathBackend(&kTempExecutablePathBackend);
    }
    void TearDown() override {
        SetExecutablePathBackend(previous_);
        ReleaseVoices();
        std::string command = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    // Opening with "wb" empties an existing file, so one name can serve case after case. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void WriteMedia(const char* name, const std::vector<uint8_t>& bytes) {
        std::FILE* file = std::fopen((media_ + "/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }
    int Parse(const std::vector<uint8_t>& bytes) { return ParseWav(bytes.data(), bytes.size()); }

    std::string folder_;
    std::string media_;
    const ExecutablePathBackend* previous_ = nullptr;
};

// One input and its expected outcome. result is the voice index, 0 because the table is emptied
// before each load, or the loader's negative code, in which case samples stays empty.
struct WavCase {
    std::string name;
    std::vector<uint8_t> bytes;
    int result;
    std::vector<int16_t> samples; // what a loaded voice must hold
};

std::vector<WavCase> Cases() {
    const std::vector<int16_t> ramp = Ramp(40, -700);
    std::vector<WavCase> cases;
    cases.push_back({"canonical 44-byte header", wav_writer::MonoWav(ramp), 0, ramp});
    {
        // The 16 standard bytes are followed by 2 more, 0xBEEF. Only a skip by the declared size
        // of 18 lands on the data id.
        Bytes b;
        b.Id("RIFF").U32(0).Id("WAVE").Id("fmt ").U32(18).U16(1).U16(1).U32(11025).U32(22050);
        b.U16(2).U16(16).U16(0xBEEF).Append(DataChunk(ramp));
        cases.push_back({"fmt of 18 bytes, extra size skipped", b.data, 0, ramp});
    }
    {
        Bytes b = Header();
        b.Id("LIST").U32(10).Id("INFOabcdef").Append(DataChunk(ramp));
        cases.push_back({"LIST chunk before data", b.data, 0, ramp});
    }
    {
        // Three bytes of content and then the data id at once: the byte after an odd chunk may be
        // a pad only if it is zero, and here it is the letter d.
        Bytes b = Header();
        b.Id("fact").U32(3).Id("xyz").Append(DataChunk(ramp));
        cases.push_back({"odd chunk size, no pad byte", b.data, 0, ramp});
    }
    {
        // 4 + 4 + 4 + 1 = 13 bytes of content, then a zero that the size does not count.
        Bytes b = Header();
        b.Id("LIST").U32(13).Id("INFOISFT").U32(5).Byte('x').Byte(0).Append(DataChunk(ramp));
        cases.push_back({"odd LIST chunk with its zero pad byte", b.data, 0, ramp});
    }
    {
        Bytes b = Header();
        b.Id("LIST").U32(5).Id("INFOx").Byte(0).Id("fact").U32(1).Byte(7).Byte(0);
        b.Append(DataChunk(ramp));
        cases.push_back({"two padded odd chunks in a row", b.data, 0, ramp});
    }
    {
        // 16 standard bytes, 2 of extra size and 1 of content make 19. The zero after them is the
        // pad, so fmt follows the same rule as the other chunks.
        Bytes b;
        b.Id("RIFF").U32(0).Id("WAVE").Id("fmt ").U32(19).U16(1).U16(1).U32(11025).U32(22050);
        b.U16(2).U16(16).U16(1).Byte(0xAA).Byte(0).Append(DataChunk(ramp));
        cases.push_back({"odd fmt chunk with its pad byte", b.data, 0, ramp});
    }
    {
        Bytes b = Header();
        b.Id("LIST").U32(5).Id("INFOx").Byte(0);
        cases.push_back({"a pad byte and then the end of the file", b.data, kWavNoData, {}});
    }
    {
        // Read as a signed number the size is -16. Moving by it would go backwards over bytes
        // already read, so the next chunk is looked for right after the size field.
        Bytes b = Header();
        b.Id("junk").U32(0xFFFFFFF0u).Append(DataChunk(ramp));
        cases.push_back({"negative chunk size skips nothing", b.data, 0, ramp});
    }
    {
        // The fourth letter of each id is free, and only the low byte of the format tag and of the
        // bit depth counts: 0x0301 passes as 1 and 0x0210 as 16.
        Bytes b;
        b.Id("RIFx").U32(0).Id("WAVx").Id("fmtX").U32(16).U16(0x0301).U16(1).U32(11025);
        b.U32(22050).U16(2).U16(0x0210).Append(DataChunk(ramp));
        cases.push_back({"ids and fields compared on their first bytes only", b.data, 0, ramp});
    }
    {
        // Ten stereo frames give a voice of 20 samples, left and right interleaved just as they
        // stand in the file.
        const std::vector<int16_t> frames = {1, -1, 2, -2, 3, -3, 4, -4, 5,  -5,
                                             6, -6, 7, -7, 8, -8, 9, -9, 10, -10};
        cases.push_back({"stereo loads as one channel", Header(1, 2).Append(DataChunk(frames)).data,
                         0, frames});
    }
    {
        // 1001 / 2 rounds down to 500 samples, and the leftover byte is dropped.
        Bytes b = Header();
        b.Id("data").U32(1001).Samples(Ramp(500)).Byte(0x7F);
        cases.push_back({"data of 1001 bytes", b.data, 0, Ramp(500)});
    }
    {
        Bytes b = Header().Append(DataChunk(ramp));
        b.Id("LIST").U32(0x7FFFFFFF);
        cases.push_back({"nothing after the data chunk is read", b.data, 0, ramp});
    }
    cases.push_back({"17 samples", wav_writer::MonoWav(Ramp(17)), 0, Ramp(17)});

    cases.push_back({"not RIFF", Bytes().Id("RIXF").U32(0).Id("WAVE").data, kWavNotRiff, {}});
    cases.push_back({"empty file", {}, kWavNotRiff, {}});
    cases.push_back({"not WAVE", Bytes().Id("RIFF").U32(0).Id("AVI ").data, kWavNotWave, {}});
    {
        // A valid fmt chunk does follow, but fmt must come directly after WAVE; unlike the search
        // for data, nothing is skipped to find it.
        Bytes b;
        b.Id("RIFF").U32(0).Id("WAVE").Id("JUNK").U32(4).U32(0);
        b.Append(Header()).Append(DataChunk(ramp));
        cases.push_back({"chunk between WAVE and fmt", b.data, kWavNoFmt, {}});
    }
    cases.push_back({"format tag 2", Header(2).Append(DataChunk(ramp)).data, kWavNotPcm, {}});
    cases.push_back(
        {"extensible format", Header(0xFFFE).Append(DataChunk(ramp)).data, kWavNotPcm, {}});
    cases.push_back({"8-bit", Header(1, 1, 8).Append(DataChunk(ramp)).data, kWavNot16Bit, {}});
    {
        // In a canonical header the format tag is at offset 20 and the bit depth at 34. Cut to 30
        // bytes, the tag still passes, and the missing depth decides the code.
        std::vector<uint8_t> cut = Header().data;
        cut.resize(30);
        cases.push_back({"cut inside fmt", cut, kWavNot16Bit, {}});
    }
    cases.push_back({"ends before data", Header().data, kWavNoData, {}});
    {
        Bytes b = Header();
        b.Id("LIST").U32(400).Id("INFO");
        cases.push_back({"last chunk runs past the end", b.data, kWavNoData, {}});
    }
    {
        // This size is positive when read as signed, so the skip is taken and runs past the end.
        // The fields themselves were fine, which is why the answer is kWavNoData.
        Bytes b;
        b.Id("RIFF").U32(0).Id("WAVE").Id("fmt ").U32(0x7FFFFFF0).U16(1).U16(1).U32(11025);
        b.U32(22050).U16(2).U16(16).Append(DataChunk(ramp));
        cases.push_back({"huge fmt size", b.data, kWavNoData, {}});
    }
    cases.push_back({"data id without a size", Header().Id("data").data, kWavNoData, {}});
    // Declared sizes beyond the end of the file: the samples that are there.
    for (uint32_t declared : {200u, 0x7FFFF000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        // The list has a plain overrun (200), the size sox writes to a pipe, the largest signed
        // value and two that are negative as signed. Each is cut to the 80 bytes present, 40
        // samples; a negative size here does not mean an empty chunk.
        Bytes b = Header();
        b.Id("data").U32(declared).Samples(Ramp(40));
        char name[48];
        std::snprintf(name, sizeof name, "data size 0x%X, 80 bytes there", declared);
        cases.push_back({name, b.data, 0, Ramp(40)});
    }
    {
        Bytes b = Header();
        b.Id("data").U32(0xFFFFFFFFu).Samples(Ramp(40)).Byte(0x55);
        cases.push_back({"data size beyond the file, an odd byte there", b.data, 0, Ramp(40)});
    }
    cases.push_back({"16 samples", wav_writer::MonoWav(Ramp(16)), kWavTooShort, {}});
    {
        // 33 / 2 gives 16, one short of the 17 samples that the shortest accepted voice needs.
        Bytes b = Header();
        b.Id("data").U32(33).Samples(Ramp(16)).Byte(0x11);
        cases.push_back({"33 bytes are still 16 samples", b.data, kWavTooShort, {}});
    }
    return cases;
}

TEST_F(WavLoaderTest, FilesFromMemoryAndFromTheMediaFolder) {
    for (const WavCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "from the media folder" : "from memory");
            // Without this the second pass would load into index 1 and fail the comparison with 0.
            ReleaseVoices();
            int result;
            if (fromFile) {
                WriteMedia("case.wav", c.bytes);
                result = LoadSound("case.wav");
            } else {
                result = Parse(c.bytes);
            }
            ASSERT_EQ(result, c.result);
            const MixerState& m = Mixer();
            if (result < 0) {
                EXPECT_EQ(m.voiceCount.load(), 0) << "a failure adds nothing";
                continue;
            }
            ASSERT_EQ(m.voiceCount.load(), 1);
            const Voice& v = m.voiceTable[0];
            EXPECT_FALSE(v.playing.load());
            EXPECT_EQ(v.readIndex, 0u);
            // Must be an ASSERT: the next line builds a vector over sampleCount samples, which is
            // only worth doing once the count agrees.
            ASSERT_EQ(v.sampleCount, c.samples.size());
            EXPECT_EQ(std::vector<int16_t>(v.sampleData, v.sampleData + v.sampleCount), c.samples);
        }
    }
}

TEST_F(WavLoaderTest, AMissingFileReturnsMinus6AndLeavesTheTable) {
    // One voice is loaded first, so the final count shows that a failed load neither adds a voice
    // nor removes one.
    ASSERT_EQ(Parse(wav_writer::MonoWav(Ramp(20))), 0);
    EXPECT_EQ(LoadSound("nothing_here.wav"), kWavCannotOpen);
    EXPECT_EQ(LoadSound(""), kWavCannotOpen) << "the media folder itself is no sound";
    EXPECT_EQ(Mixer().voiceCount.load(), 1);
}

TEST_F(WavLoaderTest, TheParseTouchesNoVoiceAndPointsIntoTheBytes) {
    // The parse result holds a pointer into this vector and not a copy, so the vector must stay
    // alive and unchanged until InstallSound(parsed) below.
    const std::vector<uint8_t> file = wav_writer::MonoWav(Ramp(20));
    const WavSamples parsed = ParseWavSamples(file.data(), file.size());
    EXPECT_EQ(parsed.result, 0);
    // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data id and size make 44.
    EXPECT_EQ(parsed.bytes, file.data() + 44) << "the samples after the canonical header";
    EXPECT_EQ(parsed.sampleCount, 20u);
    EXPECT_EQ(parsed.channels, 1);
    EXPECT_EQ(parsed.sampleRate, 11025u);
    const std::vector<uint8_t> stereo = Header(1, 2).Append(DataChunk(Ramp(40))).data;
    EXPECT_EQ(ParseWavSamples(stereo.data(), stereo.size()).channels, 2)
        << "the header's own count, which the mixer does not follow";
    const WavSamples refused = ParseWavSamples(file.data(), 30);
    EXPECT_EQ(refused.result, kWavNot16Bit);
    EXPECT_EQ(refused.sampleCount, 0u);
    EXPECT_EQ(Mixer().voiceCount.load(), 0);

    EXPECT_EQ(InstallSound(refused), kWavNot16Bit) << "a refusal is passed on";
    EXPECT_EQ(Mixer().voiceCount.load(), 0);
    EXPECT_EQ(InstallSound(parsed), 0);
    EXPECT_EQ(Mixer().voiceCount.load(), 1);
}

TEST_F(WavLoaderTest, AFileLargerThanTheLimitIsRefusedUnread) {
    // Sparse: the file claims the size without taking the disk.
    const std::string path = media_ + "/huge.wav";
    WriteMedia("huge.wav", wav_writer::MonoWav(Ramp(20)));
    // The cast comes before the + 1, so the sum is done in off_t. Growing a file this way fills it
    // with zeros.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxSoundFileBytes) + 1), 0);
    EXPECT_EQ(LoadSound("huge.wav"), kWavTooLarge);
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxSoundFileBytes)), 0);
    // The data chunk still declares 20 samples, so the zeros after it add nothing to the voice.
    EXPECT_EQ(LoadSound("huge.wav"), 0) << "exactly the limit still loads";
    EXPECT_EQ(Mixer().voiceCount.load(), 1);
}

TEST_F(WavLoaderTest, WhatSoxWritesToAPipeLoadsTheSamplesThere) {
    // Writing to a pipe, sox cannot go back to fill in the sizes, and declares 0x7FFFF000
    // bytes of data.
    const std::string path = media_ + "/pipe.wav";
    // The cat is what makes sox's output a pipe; a direct redirection would give it a seekable
    // file. The shell reports cat's exit status, so the size check below is what shows that sox
    // wrote samples.
    const std::string command = "sox -n -b 16 -c 1 -r 11025 -t wav - synth 0.2 sine 440 "
                                "2>/dev/null | cat > '" +
                                path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox is one of the test packages";
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    ASSERT_GT(info.st_size, 44);
    ASSERT_EQ(LoadSound("pipe.wav"), 0);
    EXPECT_EQ(Mixer().voiceTable[0].sampleCount, static_cast<uint32_t>(info.st_size - 44) / 2);
    EXPECT_NEAR(Mixer().voiceTable[0].sampleCount, 2205, 2) << "0.2 s at 11025 per second";
}

TEST_F(WavLoaderTest, SoundsTakeTheNextIndicesUntilTheTableIsFull) {
    // Each sound is one sample longer than the one before, so a voice can be recognised by its
    // length: index i holds 20 + i samples.
    for (int i = 0; i < kMaxVoices; ++i) {
        ASSERT_EQ(Parse(wav_writer::MonoWav(Ramp(20 + i))), i);
    }
    const Voice& last = Mixer().voiceTable[kMaxVoices - 1];
    const int16_t* lastSamples = last.sampleData;
    // A refused load must leave the last voice's pointer and length alone, whether the bytes come
    // from a file or from memory.
    WriteMedia("extra.wav", wav_writer::MonoWav(Ramp(50)));
    EXPECT_EQ(LoadSound("extra.wav"), kWavTableFull);
    EXPECT_EQ(Parse(wav_writer::MonoWav(Ramp(50))), kWavTableFull);
    EXPECT_EQ(Mixer().voiceCount.load(), kMaxVoices);
    EXPECT_EQ(last.sampleData, lastSamples);
    EXPECT_EQ(last.sampleCount, 20u + kMaxVoices - 1);
}

// Runs without the fixture, so the media folder is found from the test binary's real path. The
// index returned is the order of loading, and this test has to release the voices itself.
TEST(WavMediaTest, TheGamesFourEffectsLoadInOrder) {
    // The test binary sits beside a copy of media/, as the game does.
    ReleaseVoices();
    const char* names[] = {"crash.wav", "shoot.wav", "score.wav", "bounce.wav"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(LoadSound(names[i]), i);
        EXPECT_GT(Mixer().voiceTable[i].sampleCount, 1000u);
    }
    ReleaseVoices();
}

} // namespace
