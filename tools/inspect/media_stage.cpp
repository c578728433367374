/*
 * Prepares a folder layout in which a model lies under "media", and swaps the source of the
 * executable's path so that lookups start from there. StageModel fills a MediaStage, ActivateStage
 * installs its path, DeactivateStage puts the earlier source back and RemoveStage deletes any
 * copies. The path and the earlier source are single globals, so one stage can be active at a
 * time.
 */
#include "tools/inspect/media_stage.h"

#include "common/media_path.h"
#include "platform/paths.h"
#include "platform/paths_backend.h"
#include "tools/inspect/inspect.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string g_executablePath;
const ExecutablePathBackend* g_previousSource = nullptr;

bool StagedExecutablePath(char* out, std::size_t size) {
    std::snprintf(out, size, "%s", g_executablePath.c_str());
    return true;
}
constexpr ExecutablePathBackend kStagedExecutablePathBackend{StagedExecutablePath};

} // namespace

bool StageModel(const std::string& modelPath, const std::string& textureFile, MediaStage& stage,
                std::string& error) {
    std::error_code failure;
    // Makes the path absolute, so the folder test below also works for a bare file name given from
    // inside media. A missing file fails here.
    const fs::path model = fs::canonical(modelPath, failure);
    if (failure) {
        error = "cannot resolve " + modelPath + ": " + failure.message();
        return false;
    }
    const std::string modelName = model.filename().string();
    const fs::path folder = model.parent_path();
    if (folder.filename() == "media") {
        // An empty root tells RemoveStage there is nothing to delete, which protects the model's
        // own folder.
        stage.tempRoot.clear();
        stage.executablePath = (folder.parent_path() / "skimflare-inspect").string();
        return true;
    }
    // A writable array, because mkdtemp replaces the Xs in place.
    char pattern[] = "/tmp/skimflare-inspect-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        error = "cannot create a temporary folder";
        return false;
    }
    // Recorded before the copying starts, so that RemoveStage can clean up after a failure below.
    stage.tempRoot = pattern;
    stage.executablePath = stage.tempRoot + "/skimflare-inspect";
    const fs::path media = fs::path(stage.tempRoot) / "media";
    fs::create_directory(media, failure);
    if (!failure) {
        fs::copy_file(model, media / modelName, failure);
    }
    if (failure) {
        error = "cannot copy the model into " + media.string() + ": " + failure.message();
        RemoveStage(stage);
        return false;
    }
    // A missing bitmap is left missing: the game's own message then tells of it. A name with
    // a folder in it is not copied, so nothing lands outside the temporary folder.
    const fs::path texture = folder / textureFile;
    if (!textureFile.empty() && textureFile.find('/') == std::string::npos &&
        fs::is_regular_file(texture, failure)) {
        fs::copy_file(texture, media / textureFile, failure);
    }
    return true;
}

void ActivateStage(const MediaStage& stage) {
    g_executablePath = stage.executablePath;
    g_previousSource = SetExecutablePathBackend(&kStagedExecutablePathBackend);
}

void DeactivateStage() {
    SetExecutablePathBackend(g_previousSource);
    g_previousSource = nullptr;
}

void RemoveStage(MediaStage& stage) {
    if (!stage.tempRoot.empty()) {
        std::error_code ignored;
        fs::remove_all(stage.tempRoot, ignored);
        // Makes a second call do nothing.
        stage.tempRoot.clear();
    }
}
