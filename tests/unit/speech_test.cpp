// The announcer: the lines' silence markup turned into the synthesizer's, and which lines reach the
// speech service before opening, after a failed open, while open, beyond the queue's limit and
// after closing.
#include "audio/speech.h"
#include "audio/speech_markup.h"
#include "platform/speech.h"
#include "tests/backends/fake_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the announcer at two levels: the markup conversion alone, through a table of input lines
// and expected results, and the whole path from Say to a fake speech service that records what it
// is given. The service's lines and the open state outlive a single test, so the fixture closes
// speech and clears the record after each one. Holding the fake's lines back lets a test fill the
// queue.
constexpr const char* kWelcome =
    "Welcome to Skimflare. <silence msec=\"250\"/> Press space to begin.";
constexpr const char* kWelcomeSsml =
    "Welcome to Skimflare. <break time=\"250ms\"/> Press space to begin.";

struct MarkupCase {
    const char* name;
    const char* line;
    const char* ssml;
};

// A silence tag without a usable count vanishes entirely instead of passing through, so "2x" is
// not read as 2 and the text on both sides closes up to "ab". A count too large for 64 bits still
// gives a pause, held to 10000 ms. Only the exact tag name counts, in either letter case:
// "silenced" is left as it stands.
const MarkupCase kMarkupCases[] = {
    {"welcome", kWelcome, kWelcomeSsml},
    {"plain text untouched", "Game over.", "Game over."},
    {"empty", "", ""},
    {"single quotes and spaces", "a<silence  msec = '40' />b", "a<break time=\"40ms\"/>b"},
    {"any case", "a<SILENCE Msec=\"7\"/>b", "a<break time=\"7ms\"/>b"},
    {"zero", "a<silence msec=\"0\"/>b", "a<break time=\"0ms\"/>b"},
    {"closing tag dropped", "a<silence msec=\"5\"></silence>b", "a<break time=\"5ms\"/>b"},
    {"two pauses", "<silence msec=\"1\"/>x<silence msec=\"2\"/>",
     "<break time=\"1ms\"/>x<break time=\"2ms\"/>"},
    {"other attribute first", "a<silence x=\"1\" msec=\"9\"/>b", "a<break time=\"9ms\"/>b"},
    {"no count dropped", "a<silence/>b", "ab"},
    {"count not a number dropped", "a<silence msec=\"2x\"/>b", "ab"},
    {"negative count dropped", "a<silence msec=\"-5\"/>b", "ab"},
    {"empty count dropped", "a<silence msec=\"\"/>b", "ab"},
    {"unterminated value dropped", "a<silence msec=\"25/>b", "ab"},
    {"huge count capped", "a<silence msec=\"99999999999999999999999\"/>b",
     "a<break time=\"10000ms\"/>b"},
    {"unclosed tag at the end dropped", "Hi <silence msec=\"250\"", "Hi "},
    {"longer name is another tag", "a<silenced msec=\"3\"/>b", "a<silenced msec=\"3\"/>b"},
    {"other tags pass through", "<emph>Go</emph> <rate speed=\"5\"/>",
     "<emph>Go</emph> <rate speed=\"5\"/>"},
};

TEST(SpeechMarkupTest, SilenceBecomesBreakAndTheRestPassesThrough) {
    for (const MarkupCase& c : kMarkupCases) {
        EXPECT_EQ(SsmlFromLineMarkup(c.line), c.ssml) << c.name;
    }
    // A null line is accepted and gives the same result as an empty one.
    EXPECT_EQ(SsmlFromLineMarkup(nullptr), "");
}

class AnnouncerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SpeechClose();
        FakeSpeechDisable();
        FakeSpeechClearLines();
    }
};

// Announcements that pile up behind a line being spoken are kept only up to the service's
// limit; once the queue has room again, new lines are taken.
TEST_F(AnnouncerTest, LinesBeyondTheQueueLimitAreDroppedWhileOthersWait) {
    FakeSpeechEnable();
    ASSERT_EQ(SpeechOpen(), 0);
    // While held, lines stay in the queue, which is what lets it reach its limit.
    FakeSpeechHoldLines(true);
    std::vector<std::string> kept;
    // Goes four past the limit. The earliest lines are the ones kept; a late line is dropped
    // rather than pushing out one already waiting.
    for (int i = 0; i < kSpeechServiceMaxQueued + 4; ++i) {
        const std::string line = "Line " + std::to_string(i) + ".";
        Say(line.c_str());
        if (i < kSpeechServiceMaxQueued) {
            kept.push_back(line);
        }
    }
    EXPECT_TRUE(FakeSpeechLines().empty()) << "held lines are waiting, not spoken";
    FakeSpeechHoldLines(false);
    EXPECT_EQ(FakeSpeechLines(), kept);
    // Shows that the drop was not lasting: the released queue accepts a line again.
    Say("After.");
    kept.emplace_back("After.");
    EXPECT_EQ(FakeSpeechLines(), kept);
}

TEST_F(AnnouncerTest, SpeaksOnlyWhileOpenAndInSynthesizerMarkup) {
    FakeSpeechEnable();
    EXPECT_FALSE(SpeechAvailable());
    Say("Before.");
    // Closing without an earlier open must do no harm and must not stop the open that follows.
    SpeechClose();

    EXPECT_EQ(SpeechOpen(), 0);
    EXPECT_TRUE(SpeechAvailable());
    Say(kWelcome);
    // Null adds no entry, not even an empty one: the final list holds just the two lines around
    // it.
    Say(nullptr);
    Say("Game over.");
    SpeechClose();
    EXPECT_FALSE(SpeechAvailable());
    Say("After.");

    EXPECT_EQ(FakeSpeechLines(), (std::vector<std::string>{kWelcomeSsml, "Game over."}));
}

TEST_F(AnnouncerTest, FailedOpenLeavesSpeechOffAndSilent) {
    FakeSpeechEnable(/*failOpen=*/true);
    // A negative result means failure, and 0 success.
    EXPECT_LT(SpeechOpen(), 0);
    EXPECT_FALSE(SpeechAvailable());
    Say("Game over.");
    // Closing after a failed open is allowed too, and must not release the line said while speech
    // was off.
    SpeechClose();
    EXPECT_TRUE(FakeSpeechLines().empty());

    // A later open that succeeds is not haunted by the line said while off.
    FakeSpeechEnable();
    EXPECT_EQ(SpeechOpen(), 0);
    EXPECT_TRUE(FakeSpeechLines().empty());
}

} // namespace
