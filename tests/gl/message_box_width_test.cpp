// A real message box on a 640 x 480 screen: a missing file's message with its long path comes
// up as a box that lies wholly on the screen (the platform's box never wraps by itself).
#include "platform/dialog.h"
#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Finds the box, waits until it is mapped, writes its left edge, width and height to the file,
// and presses OK until the box is no longer shown (each wait with a deadline of 10 s).
const char* const kMeasureAndClose =
    "for i in $(seq 1 100); do"
    "  id=$(xwininfo -root -tree | grep -F '\"ERROR\"' | head -n 1 | awk '{print $1}');"
    "  [ -n \"$id\" ] && break; sleep 0.1; done;"
    "[ -n \"$id\" ] || exit 1;"
    "for i in $(seq 1 100); do"
    "  xwininfo -id $id 2>/dev/null | grep -q IsViewable && break; sleep 0.1; done;"
    "xwininfo -id $id | awk '/Absolute upper-left X/ {x=$NF} /Width/ {w=$NF} /Height/ {h=$NF}"
    "  END {print x, w, h}' > \"$BOX_FILE\";"
    "for i in $(seq 1 100); do"
    "  xwininfo -id $id 2>/dev/null | grep -q IsViewable || break;"
    "  xdotool windowfocus $id key Return 2>/dev/null; sleep 0.1; done";

int MeasureBox(const std::string& text) {
    OwnXServer server("640x480x24");
    if (server.display().empty()) {
        return 2;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    const std::string file = "/tmp/skimflare_box_" + std::to_string(getpid());
    setenv("BOX_FILE", file.c_str(), 1);
    // The script's own failure shows as a missing or empty BOX_FILE below.
    std::thread closer([] {
        const int status = std::system(kMeasureAndClose);
        static_cast<void>(status);
    });
    ShowMessageBox("ERROR", text.c_str());
    closer.join();
    int x = 0, width = 0, height = 0;
    std::FILE* in = std::fopen(file.c_str(), "r");
    const bool measured = in != nullptr && std::fscanf(in, "%d %d %d", &x, &width, &height) == 3;
    if (in != nullptr) {
        std::fclose(in);
    }
    std::remove(file.c_str());
    std::fprintf(stderr, "box at x = %d, %d x %d\n", x, width, height);
    if (!measured) {
        return 3;
    }
    return x >= 0 && x + width <= 640 && height <= 480 ? 0 : 1;
}

TEST(MessageBoxWidthTest, AMissingFilesBoxWithALongPathLiesWhollyOnTheScreen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string text = "Could not open file: "
                             "/home/player/games/skimflare-1.0/build/RelWithDebInfo/media/"
                             "checkField.a3f The application will continue.";
    EXPECT_EXIT(std::_Exit(MeasureBox(text)), ::testing::ExitedWithCode(0), "");
}

} // namespace
