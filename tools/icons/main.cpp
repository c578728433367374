// skimflare-icons: writes the application icon as the desktop's hicolor PNG files, drawn by
// the same code as the window's icon.
#include "resources/resources.h"
#include "tools/png/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Returns 0 when every size was written, 1 at the first file that fails, leaving the earlier ones
// in place, and 2 for wrong arguments.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: skimflare-icons OUT_FOLDER ICON_NAME\n"
                   "Writes OUT_FOLDER/NxN/apps/ICON_NAME.png for N = 16 32 48 64 128 256.\n",
                   stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string name = argv[2];
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Four bytes per pixel, 262144 for size 256; the cast makes the whole product a size_t.
        std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
        DrawIcon(rgba.data(), size);
        std::string sizeName = std::to_string(size);
        sizeName.append("x").append(std::to_string(size));
        const std::filesystem::path apps = std::filesystem::path(folder) / sizeName / "apps";
        std::error_code error;
        // This overload reports through error instead of throwing. The value is not examined,
        // because a folder that could not be made shows up as a failed write below.
        std::filesystem::create_directories(apps, error);
        const std::string path = (apps / (name + ".png")).string();
        if (!WritePngRgba(path, size, size, rgba)) {
            std::fprintf(stderr, "skimflare-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
