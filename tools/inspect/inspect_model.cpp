#include "tools/inspect/inspect.h"
#include "tools/inspect/model_facing.h"
#include "tools/inspect/model_render.h"
#include "tools/inspect/report.h"

#include "common/show_error.h"
#include "platform/bitmap.h"
#include "render/a3f_loader.h"
#include "render/alpha_rule.h"
#include "render/model.h"
#include "render/texture_file.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

std::string FacingText(const FacingCounts& counts) {
    return std::to_string(counts.outward) + " outward, " + std::to_string(counts.inward) +
           " inward, " + std::to_string(counts.edgeOn) + " edge-on (" +
           std::to_string(counts.edgeOnUp) + " up, " + std::to_string(counts.edgeOnDown) + " down)";
}

// The texture cache reads the named bitmap from the model's own folder; a model looked at on
// its own, away from its bitmaps, is not an error of the model.
bool InspectTexture(const std::string& modelPath, const Model& model) {
    if (model.textureFile[0] == '\0') {
        return true;
    }
    const std::string texturePath = DirName(modelPath) + "/" + model.textureFile;
    std::FILE* probe = std::fopen(texturePath.c_str(), "rb");
    if (probe == nullptr) {
        PrintField("textureResult", std::string("missing"));
        return true;
    }
    std::fclose(probe);
    BitmapPixels bitmap;
    if (!LoadTextureFile(texturePath.c_str(), bitmap)) {
        ClearCapturedBox();
        ShowError("Unable to load the texture file:", model.textureFile);
        PrintField("textureResult", std::string("failed"));
        PrintField("textureError", CapturedBoxText());
        return false;
    }
    PrintField("textureResult", std::string("ok"));
    return true;
}

// Whether the model's texture, looked for beside it and made with its alpha rule, has a texel
// below full alpha. A texture that does not load leaves the model untextured: nothing
// see-through.
bool TextureSeeThrough(const std::string& modelPath, const Model& model) {
    if (model.textureFile[0] == '\0') {
        return false;
    }
    const std::string texturePath = DirName(modelPath) + "/" + model.textureFile;
    BitmapPixels bitmap;
    if (!LoadTextureFile(texturePath.c_str(), bitmap)) {
        return false;
    }
    const std::size_t count =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    std::vector<uint8_t> texels(count * 4);
    ApplyAlphaRule(bitmap.rgb.data(), count, model.alphaMode, texels.data());
    for (std::size_t i = 0; i < count; ++i) {
        if (texels[4 * i + 3] != 255) {
            return true;
        }
    }
    return false;
}

std::string RenderPath(const std::string& modelPath, const std::string& target) {
    std::error_code ignored;
    if (!target.empty() &&
        (target.back() == '/' || std::filesystem::is_directory(target, ignored))) {
        std::string stem = BaseName(modelPath);
        const std::size_t dot = stem.rfind('.');
        if (dot != std::string::npos) {
            stem.erase(dot);
        }
        std::filesystem::create_directories(target, ignored);
        return (target.back() == '/' ? target : target + "/") + stem + ".png";
    }
    return target;
}

} // namespace

bool InspectModel(const std::string& path, const InspectOptions& options) {
    ClearCapturedBox();
    std::vector<uint8_t> text;
    bool tooLarge = false;
    const bool read = ReadFileBytes(path, text, kMaxModelFileBytes, tooLarge);
    if (!read || tooLarge) {
        if (tooLarge) {
            ShowError("Bad model: file too large:", path.c_str());
        } else {
            ShowError("Could not open file:", path.c_str());
        }
        PrintField("result", std::string("failed"));
        PrintField("error", CapturedBoxText());
        return false;
    }
    Model model{};
    InitModel(model);
    const std::string name = BaseName(path);
    const bool parsed =
        ParseA3F(reinterpret_cast<const char*>(text.data()), text.size(), name.c_str(), model);
    if (!parsed) {
        FreeModelArrays(model);
        PrintField("result", std::string("failed"));
        PrintField("error", CapturedBoxText());
        return false;
    }
    PrintField("result", std::string("ok"));
    PrintField("vertexCount", model.vertexCount);
    PrintField("faceCount", model.faceCount);
    PrintField("hasNormals", model.hasNormals);
    PrintVec3("boundsMin", model.boundsMin.x, model.boundsMin.y, model.boundsMin.z);
    PrintVec3("boundsMax", model.boundsMax.x, model.boundsMax.y, model.boundsMax.z);
    PrintField("materialName", std::string(model.materialName));
    PrintField("alphaMode", model.alphaMode);
    // The display list blends for a see-through material, and for an alpha rule that leaves
    // some texel of its texture see-through; a rule that keeps every texel opaque draws the
    // model as NONE does, at the texture's other depth.
    const bool blended =
        model.diffuse[3] < 1.0f || (model.alphaMode != 0 && TextureSeeThrough(path, model));
    PrintField("blended", std::string(blended ? "yes" : "no"));
    const FacingCounts facing = CountFacing(model);
    PrintField("frontFaces", FacingText(facing));
    if (model.hasNormals != 0) {
        // Such a face is lit from one side and culled from the other: almost always a mistake.
        PrintField("facesAgainstNormals", facing.againstNormals);
    }
    PrintField("textureFile", std::string(model.textureFile));
    bool good = InspectTexture(path, model);

    if (!options.renderTarget.empty()) {
        bool inside = options.camera == CameraChoice::Inside;
        if (options.camera == CameraChoice::Automatic) {
            inside = SeenFromInside(facing);
        }
        good = RenderModelPicture(path, model.textureFile, inside,
                                  RenderPath(path, options.renderTarget)) &&
               good;
    }
    FreeModelArrays(model);
    return good;
}
