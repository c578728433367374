/*
 * Loads one bitmap, prints its size and, when the options ask for it, runs the alpha rule over its
 * pixels and sorts the texels into transparent, partial and opaque. A load failure goes through
 * ShowError and is read back with CapturedBoxText, so the report carries the message box's own
 * words.
 */
#include "tools/inspect/inspect.h"
#include "tools/inspect/report.h"

#include "common/show_error.h"
#include "platform/bitmap.h"
#include "render/alpha_rule.h"
#include "render/texture_file.h"

#include <cstdint>
#include <vector>

bool InspectBitmap(const std::string& path, const InspectOptions& options) {
    BitmapPixels bitmap;
    ClearCapturedBox();
    if (!LoadTextureFile(path.c_str(), bitmap)) {
        // The box the texture cache would show for this file named inside a model.
        ShowError("Unable to load the texture file:", BaseName(path).c_str());
        PrintField("result", std::string("failed"));
        PrintField("error", CapturedBoxText());
        return false;
    }
    PrintField("result", std::string("ok"));
    PrintField("width", bitmap.width);
    PrintField("height", bitmap.height);
    if (!options.withAlpha) {
        return true;
    }
    // Both sides are widened before they are multiplied, so the product is not formed in the
    // narrower type of the fields.
    const std::size_t pixelCount =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    std::vector<uint8_t> texels(pixelCount * 4);
    ApplyAlphaRule(bitmap.rgb.data(), pixelCount, options.alphaMode, texels.data());
    long long transparent = 0;
    long long partial = 0;
    long long opaque = 0;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        // Four bytes a texel, alpha last: texel 2 has its alpha at index 11.
        const uint8_t a = texels[i * 4 + 3];
        if (a == 0) {
            ++transparent;
        } else if (a == 255) {
            ++opaque;
        } else {
            ++partial;
        }
    }
    PrintField("alphaMode", options.alphaMode);
    PrintField("transparent", transparent);
    PrintField("partial", partial);
    PrintField("opaque", opaque);
    return true;
}
