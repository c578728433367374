// Placeholder until the renderer lands (render/model.cpp, transform.cpp, texture_cache.cpp).
#include "render/model.h"
#include "render/texture_cache.h"
#include "render/transform.h"

// The transform is the one field written here; everything else in the model stays as the caller
// left it.
__attribute__((weak)) void InitModel(Model& model) {
    SetIdentity(model.transform);
}
__attribute__((weak)) void LoadModel(Model&, const char*) {}
__attribute__((weak)) void FreeModel(Model&) {}
__attribute__((weak)) void TextureCacheInit() {}
// OpenGL keeps texture name 0 for its default texture, so the result never matches a name from
// glGenTextures.
__attribute__((weak)) uint32_t LoadTexture(const char*, int32_t) {
    return 0;
}
__attribute__((weak)) uint32_t TextureCacheClear() {
    return 0;
}
// Rotation and position are ignored, but out is still written, so a caller never reads an unset
// matrix.
__attribute__((weak)) void SetTransform(Matrix4& out, Vec3, Vec3) {
    SetIdentity(out);
}
__attribute__((weak)) void SetScaledTransform(Matrix4& out, Vec3, Vec3, Vec3) {
    SetIdentity(out);
}
__attribute__((weak)) void BuildLookAt(Matrix4& out, Vec3, Vec3, Vec3) {
    SetIdentity(out);
}
__attribute__((weak)) void LookAt(Vec3, Vec3, Vec3) {}
__attribute__((weak)) void Perspective(float, float, float, float) {}
