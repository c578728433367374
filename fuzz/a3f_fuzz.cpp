// Fuzzes the A3F parser from memory: any bytes must give a clean accept or a clean refusal,
// and an accepted model's faces must stay inside its vertex array.
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "render/a3f_loader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void IgnoreBox(const char*, const char*) {}
constexpr DialogBackend kIgnoreBoxBackend{IgnoreBox};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDialogBackend(&kIgnoreBoxBackend);
    Model model;
    std::memset(&model, 0, sizeof model);
    InitModel(model);
    if (ParseA3F(reinterpret_cast<const char*>(data), size, "fuzz.a3f", model)) {
        for (uint32_t f = 0; f < model.faceCount; ++f) {
            for (uint32_t index : model.faces[f].index) {
                if (index >= model.vertexCount) {
                    std::abort();
                }
            }
        }
    }
    // Both name fields must still be terminated inside their buffers.
    if (std::memchr(model.materialName, '\0', sizeof model.materialName) == nullptr ||
        std::memchr(model.textureFile, '\0', sizeof model.textureFile) == nullptr) {
        std::abort();
    }
    FreeModelArrays(model);
    return 0;
}
