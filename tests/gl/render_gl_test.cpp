// Models, display lists and textures on real Mesa GL: lists drawn and read back, the texture
// cache's sharing, names, filters, formats, failures and clear, list naming, and a load that
// leaves nothing behind.
#include "common/media_path.h"
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/offscreen/gl_test_context.h"
#include "platform/paths.h"
#include "platform/paths_backend.h"
#include "render/frame.h"
#include "render/model.h"
#include "render/texture_cache.h"
#include "render/texture_file.h"
#include "render/transform.h"
#include "tests/support/bmp_writer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Loads models and textures through the game's own code on a real GL context of 64 x 64 pixels,
// and checks them by reading back pixels, texels, GL state and the recorded message boxes. The
// fixture gives each test its own folder with a media folder inside, and points the executable
// path there so that bare file names resolve to what the test wrote. Bitmaps and model texts go in
// first, then Load brings them through the loader and the texture cache, and Draw runs the
// resulting list. The GL context is shared by the whole suite, so SetUp sets again the state that
// the picture checks rest on, and TearDown frees the models before it clears the cache.
constexpr int kSize = 64;

// The backends below are plain functions with no context argument, so the fixture hands them its
// path, and gets the texts back, through these globals.
std::string g_exePath;
std::vector<std::string> g_boxes;

// The path names a file that the fixture never creates: what counts is its folder, since the media
// folder is looked for beside it.
bool FakeExecutablePath(char* out, std::size_t size) {
    std::snprintf(out, size, "%s", g_exePath.c_str());
    return true;
}
constexpr ExecutablePathBackend kFakeExecutablePathBackend{FakeExecutablePath};

// Keeps the texts in the order shown and drops the first argument. Tests compare the whole vector,
// so a box too many fails them as surely as a wrong text.
void RecordBox(const char*, const char* text) {
    g_boxes.push_back(text);
}
constexpr DialogBackend kRecordBoxBackend{RecordBox};

using Rgb = std::array<int, 3>;

// A 2 x 2 texture: black top left, red top right, green bottom left, white bottom right.
const std::vector<uint8_t> kQuadrants = {0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255};

// A plate filling the view (identity matrices), facing the viewer, counter-clockwise, with the
// bitmap's top row at the top.
std::string Plate(const std::string& material) {
    // With identity matrices the positions are already clip coordinates, so -1 to 1 covers all 64
    // x 64 pixels. The triangles 0 1 2 and 0 2 3 both run counter-clockwise and survive the
    // back-face culling. The lower vertices have a second texture coordinate of 1 and the upper
    // ones 0, which puts the bitmap's first row at the top.
    return "A3F\n"
           "VERTICES { POSITION_NORMAL_TEXCOORDS 4\n"
           "-1 -1 0  0 0 1  0 1\n"
           " 1 -1 0  0 0 1  1 1\n"
           " 1  1 0  0 0 1  1 0\n"
           "-1  1 0  0 0 1  0 0\n"
           "}\n"
           "FACES { 2 0 1 2 0 0 2 3 0 }\n"
           "MATERIALS { 1 { NAME plate " +
           material + " } }\n";
}

class RenderGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GlTestContextOpen(kSize, kSize)); }
    static void TearDownTestSuite() { GlTestContextClose(); }

    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char dirTemplate[] = "/tmp/skimflare_render_XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        dir_ = dirTemplate;
        std::filesystem::create_directory(dir_ / "media");
        // Has to be set before the first load or MediaPath call of a test, as every media name is
        // resolved from it.
        g_exePath = (dir_ / "skimflare").string();
        previousPath_ = SetExecutablePathBackend(&kFakeExecutablePathBackend);
        previousBox_ = SetDialogBackend(&kRecordBoxBackend);
        g_boxes.clear();
        // TextureCacheClear in the TearDown before leaves the count standing, so without this a
        // test would start with the count of the last one.
        TextureCacheInit();
        // Another suite's context may have reserved the names this context's models get.
        ForgetDisplayListNames();

        // The state the game's start-up leaves, without lighting and depth so that a list's
        // colours reach the pixels unchanged.
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The modelview matrix is left current on purpose: Draw loads the model's matrix into
        // whichever matrix is current.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        // Set for each test because some switch to constant blend factors and do not set these
        // back themselves.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        // Blue, so that a texel left out by its alpha shows as (0, 0, 255) and cannot be mistaken
        // for a black texel that was drawn.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        // Models whose load failed are in this list too; InitModel ran on them before the load,
        // which leaves them in a state FreeModel can take.
        for (Model& model : models_) {
            FreeModel(model);
        }
        // FreeModel has already deleted the textures of the models, some of them shared, while the
        // cache may still hold their names. GL ignores the deletion of a texture name that no
        // longer exists, so no error is expected here.
        EXPECT_EQ(TextureCacheClear(), static_cast<uint32_t>(GL_NO_ERROR));
        // The backends belong to the process, not to the fixture, so the previous ones go back for
        // whichever suite runs next.
        SetDialogBackend(previousBox_);
        SetExecutablePathBackend(previousPath_);
        std::filesystem::remove_all(dir_);
    }

    // Replaces a file of the same name, which lets a loop reuse one model file. The length comes
    // from the string and not from a terminator, so the zero bytes of a bitmap are written too. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void WriteMedia(const std::string& name, const std::string& bytes) {
        std::FILE* f = std::fopen((dir_ / "media" / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    void WriteBitmap(const std::string& name, int w, int h, const std::vector<uint8_t>& rgb) {
        const std::vector<uint8_t> bmp = bmp_writer::Bmp24(w, h, rgb);
        WriteMedia(name, std::string(bmp.begin(), bmp.end()));
    }

    // The model enters the list before it is loaded, so TearDown frees it however the load ends.
    // No result is returned: callers look at the loaded field.
    Model& Load(const char* fileName) {
        models_.push_back(Model{});
        Model& model = models_.back();
        InitModel(model);
        LoadModel(model, fileName);
        return model;
    }

    // The scene draw: the model's matrix, its texture (also 0) and its list.
    static void Draw(const Model& model) {
        // Replaces the current matrix instead of multiplying onto it, so models drawn one after
        // another do not add up their transforms. Binding name 0 matters as well, as an untextured
        // model would otherwise take the texture of the one before.
        glLoadMatrixf(model.transform.m);
        glBindTexture(GL_TEXTURE_2D, model.textureId);
        glCallList(model.displayList);
    }

    // GL counts y from the bottom, so y = 48 lies in the upper half. On a 2 x 2 texture each texel
    // covers 32 x 32 pixels, and 16 and 48 are the middles of those blocks.
    static Rgb Pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    // Leaves the texture bound, which callers use to read its texels straight afterwards.
    static GLint InternalFormatOf(uint32_t texture) {
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        return format;
    }

    std::filesystem::path dir_;
    std::deque<Model> models_; // references stay valid as models are added
    const ExecutablePathBackend* previousPath_ = nullptr;
    const DialogBackend* previousBox_ = nullptr;
};

// The tolerance of 10 leaves room for textures stored with few bits per channel and for the
// rounding of blended values.
void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 10) << where << ", channel " << i;
    }
}

TEST_F(RenderGlTest, BlackMaskTexelsOfATexturedPlateShowTheClearColour) {
    WriteBitmap("plate.bmp", 2, 2, kQuadrants);
    WriteMedia("plate.a3f", Plate("TEXTURE { FILE plate.bmp ALPHA BLACK_MASK }"));
    const Model& plate = Load("plate.a3f");
    ASSERT_EQ(plate.loaded, 1);
    ASSERT_NE(plate.textureId, 0u);
    EXPECT_EQ(plate.alphaMode, 3);
    EXPECT_EQ(InternalFormatOf(plate.textureId), GL_RGBA2);
    Draw(plate);
    ExpectNear(Pixel(16, 48), {0, 0, 255}, "black texel, top left: the clear colour");
    ExpectNear(Pixel(48, 48), {255, 0, 0}, "red texel, top right");
    ExpectNear(Pixel(16, 16), {0, 255, 0}, "green texel, bottom left");
    ExpectNear(Pixel(48, 16), {255, 255, 255}, "white texel, bottom right");
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the list switches blending off again";
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(RenderGlTest, ASeeThroughDiffuseSwitchesBlendingOnInsideTheList) {
    // Neither bitmap nor model is shared with the default opaque case by accident: both models
    // name red.bmp, and the half one is loaded first, so its texture is the one made.
    WriteBitmap("red.bmp", 1, 1, {255, 0, 0});
    WriteMedia("half.a3f", Plate("DIFFUSE 1 1 1 0.5 TEXTURE { FILE red.bmp }"));
    WriteMedia("solid.a3f", Plate("DIFFUSE 1 1 1 1 TEXTURE { FILE red.bmp ALPHA NONE }"));
    const Model& half = Load("half.a3f");
    const Model& solid = Load("solid.a3f");
    ASSERT_EQ(half.loaded, 1);
    ASSERT_EQ(solid.loaded, 1);
    EXPECT_EQ(half.alphaMode, 1);
    EXPECT_EQ(solid.alphaMode, 0);
    EXPECT_EQ(InternalFormatOf(half.textureId), GL_R3_G3_B2)
        << "the texture keeps the opaque mode it was loaded with";

    // The list draws white and opaque, so a constant blend factor makes its blending visible.
    glBlendColor(0.0f, 0.0f, 0.0f, 0.5f);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    Draw(half);
    // Red gives 255 * 0.5 and the blue background gives 255 * 0.5, each about 128, while green is
    // 0 in both.
    ExpectNear(Pixel(32, 32), {128, 0, 128}, "half over the blue clear colour");
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Without this the solid plate would be drawn over the half one, and a wrongly blended result
    // would no longer have the known blue beneath it.
    glClear(GL_COLOR_BUFFER_BIT);
    Draw(solid);
    ExpectNear(Pixel(32, 32), {255, 0, 0}, "no blending compiled for the opaque one");
}

// Blending is compiled only where something the list draws can be see-through: a material
// alpha below 1, or a texel below full alpha in the texture actually bound (a shared texture
// keeps the mode of its first model).
TEST_F(RenderGlTest, ListsBlendOnlyWhereSomethingTheyDrawCanBeSeeThrough) {
    // The grey and dark bitmaps hold the same pixels under two names. The cache shares by name and
    // keeps the first mode, so ILLUMINANCE needs a file that no earlier case has loaded.
    WriteBitmap("grey.bmp", 1, 1, {90, 90, 90});
    WriteBitmap("dark.bmp", 1, 1, {90, 90, 90});
    WriteBitmap("white.bmp", 1, 1, {255, 255, 255});
    WriteBitmap("quadrants.bmp", 2, 2, kQuadrants);
    struct Case {
        const char* file;
        const char* material;
        bool blends;
    };
    // The order matters: the masked case must come before the shared one, which relies on the
    // texture it made. In the same way the last case gets the white texture made for LUMINANCE,
    // which is opaque, so that its blending can come from the material alone.
    const Case cases[] = {
        {"none.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE grey.bmp ALPHA NONE }", false},
        {"bluemask.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE grey.bmp ALPHA BLUE_MASK }", false},
        {"number.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE grey.bmp ALPHA 7.5 }", false},
        {"luminous.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE white.bmp ALPHA LUMINANCE }", false},
        {"dim.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE dark.bmp ALPHA ILLUMINANCE }", true},
        {"masked.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE quadrants.bmp ALPHA BLACK_MASK }", true},
        // The same file for a mode that would keep it opaque: the texture bound still has the
        // see-through black texel of the first load.
        {"shared.a3f", "DIFFUSE 1 1 1 1 TEXTURE { FILE quadrants.bmp ALPHA BLUE_MASK }", true},
        // No DIFFUSE entry is a material alpha of 0.
        {"material.a3f", "TEXTURE { FILE white.bmp ALPHA BLUE_MASK }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteMedia(c.file, Plate(c.material));
        const Model& model = Load(c.file);
        ASSERT_EQ(model.loaded, 1);
        EXPECT_EQ(ModelBlends(model), c.blends);
        // A constant blend factor of 1 gives every fragment as it is, one of 0.5 mixes it with
        // the clear colour: the two pictures differ exactly when the list blends.
        std::vector<uint8_t> pictures[2];
        // Take the grey texel of 90 over blue: a factor of 1 gives (90, 90, 90), and 0.5 gives
        // about (45, 45, 173) if the list blends. If it does not, both passes give 90. No bitmap
        // here holds the clear colour itself, which would look alike at both factors.
        for (int i = 0; i < 2; ++i) {
            glBlendColor(0.0f, 0.0f, 0.0f, i == 0 ? 1.0f : 0.5f);
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            glClear(GL_COLOR_BUFFER_BIT);
            Draw(model);
            pictures[i].resize(kSize * kSize * 4);
            glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pictures[i].data());
        }
        // Ties ModelBlends to what the compiled list really does, so neither can change without
        // the other.
        EXPECT_EQ(pictures[0] != pictures[1], c.blends);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// What leaving blending out of an opaque list rests on: blending a fragment of full alpha
// over anything gives the fragment itself, to the bit, here lit, unlit and over a picture.
TEST_F(RenderGlTest, BlendingAFragmentOfFullAlphaLeavesItAsItIs) {
    std::vector<uint8_t> colours;
    // The casts keep the low 8 bits, which scatters the values over the range: i = 7 gives 259 and
    // so 3 for red, 80 for green and 248 for blue.
    for (int i = 0; i < 16 * 16; ++i) {
        colours.push_back(static_cast<uint8_t>(i * 37));
        colours.push_back(static_cast<uint8_t>(i * 11 + 3));
        colours.push_back(static_cast<uint8_t>(255 - i));
    }
    WriteBitmap("colours.bmp", 16, 16, colours);
    WriteBitmap("quadrants.bmp", 2, 2, kQuadrants);
    WriteMedia("opaque.a3f", Plate("DIFFUSE 1 1 1 1 TEXTURE { FILE colours.bmp ALPHA BLUE_MASK }"));
    WriteMedia("under.a3f", Plate("DIFFUSE 1 1 1 1 TEXTURE { FILE quadrants.bmp ALPHA NONE }"));
    const Model& opaque = Load("opaque.a3f");
    const Model& under = Load("under.a3f");
    // The list must not touch blending itself, or the glEnable and glDisable around it in the loop
    // would not decide how the plate is drawn.
    ASSERT_FALSE(ModelBlends(opaque));
    const GLfloat light[4] = {0.3f, -0.6f, 1.5f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, light);
    for (bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "lit" : "unlit");
        std::vector<uint8_t> pictures[2];
        // The flag doubles as the index: pictures[0] is drawn without blending and pictures[1]
        // with it. The plate underneath is drawn anew in both passes with blending off, so that a
        // wrong blend would have varied colours to mix in.
        for (bool blend : {false, true}) {
            lit ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
            glEnable(GL_LIGHT1);
            glClear(GL_COLOR_BUFFER_BIT);
            Draw(under);
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            Draw(opaque);
            glDisable(GL_BLEND);
            pictures[blend].resize(kSize * kSize * 4);
            glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pictures[blend].data());
        }
        // Compared to the bit and without a tolerance, because with the factors from SetUp a
        // source alpha of 1 gives source * 1 + destination * 0.
        EXPECT_EQ(pictures[0], pictures[1]);
    }
    glDisable(GL_LIGHTING);
    // SetUp switches lighting off but does not touch this light, so the test has to switch it off
    // itself.
    glDisable(GL_LIGHT1);
}

TEST_F(RenderGlTest, ListsCarryWhiteAndOnlyTheCoordinatesTheModelUses) {
    WriteBitmap("white.bmp", 1, 1, {255, 255, 255});
    WriteMedia("textured.a3f", Plate("TEXTURE { FILE white.bmp }"));
    WriteMedia("bare.a3f", Plate(""));
    // One triangle whose vertices have no normals and share the texture coordinates 0.25 0.75.
    WriteMedia("flat.a3f", "A3F VERTICES { POSITION_TEXCOORDS 3 -1 -1 0 0.25 0.75 1 -1 0 0.25 "
                           "0.75 0 1 0 0.25 0.75 } FACES { 1 0 1 2 0 } MATERIALS { 1 { TEXTURE "
                           "{ FILE white.bmp } } }");
    struct Case {
        const char* file;
        bool texCoords;
        bool normals;
    };
    const Case cases[] = {
        {"textured.a3f", true, true},
        {"bare.a3f", false, true},
        {"flat.a3f", true, false},
    };
    for (const Case& c : cases) {
        const Model& model = Load(c.file);
        ASSERT_EQ(model.loaded, 1) << c.file;
        // Values that no vertex of these files contains. What a list sets stays current after
        // glCallList, so a 9 or a 7 still there afterwards means that the list did not set that
        // attribute. The bare plate shows that coordinates in the vertex data are left out when no
        // texture is named.
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glNormal3f(7.0f, 7.0f, 7.0f);
        glTexCoord2f(9.0f, 9.0f);
        Draw(model);
        GLfloat color[4];
        GLfloat normal[3];
        GLfloat texCoord[4];
        glGetFloatv(GL_CURRENT_COLOR, color);
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
        EXPECT_EQ(color[0], 1.0f) << c.file;
        EXPECT_EQ(color[3], 1.0f) << c.file;
        EXPECT_EQ(texCoord[0] != 9.0f, c.texCoords) << c.file;
        EXPECT_EQ(normal[0] != 7.0f, c.normals) << c.file;
    }
}

TEST_F(RenderGlTest, TwoModelsNamingOneFileShareTheTextureOfTheFirst) {
    WriteBitmap("shared.bmp", 2, 2, kQuadrants);
    WriteMedia("masked.a3f", Plate("TEXTURE { FILE shared.bmp ALPHA BLACK_MASK }"));
    WriteMedia("opaque.a3f", Plate("TEXTURE { FILE shared.bmp ALPHA NONE }"));
    const Model& masked = Load("masked.a3f");
    const Model& opaque = Load("opaque.a3f");
    ASSERT_NE(masked.textureId, 0u);
    EXPECT_EQ(opaque.textureId, masked.textureId);
    EXPECT_EQ(TextureCacheCount(), 1);
    EXPECT_EQ(InternalFormatOf(opaque.textureId), GL_RGBA2) << "made with the first mode";
    // The black texel is transparent for the second model too (and it does not blend, so the
    // texture's alpha shows only in the texel values).
    uint8_t texels[16] = {};
    // Reads the 2 x 2 texels as 4 bytes each, in upload order: black, red, green, white. The alpha
    // of the black texel is therefore byte 3 and that of the red one byte 7.
    glBindTexture(GL_TEXTURE_2D, opaque.textureId);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    EXPECT_EQ(texels[3], 0) << "black texel";
    EXPECT_EQ(texels[7], 255) << "red texel";
}

TEST_F(RenderGlTest, NamesDifferingOnlyInCaseAreTwoEntriesAndTwoUploads) {
    // Both files hold the same pixel, so nothing but the spelling of the name can tell the two
    // entries apart.
    WriteBitmap("ball.bmp", 1, 1, {10, 20, 30});
    WriteBitmap("Ball.bmp", 1, 1, {10, 20, 30});
    const uint32_t lower = LoadTexture("ball.bmp", 0);
    const uint32_t upper = LoadTexture("Ball.bmp", 0);
    ASSERT_NE(lower, 0u);
    ASSERT_NE(upper, 0u);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(TextureCacheCount(), 2);
    EXPECT_STREQ(TextureCacheState().entries[0].name, "ball.bmp");
    EXPECT_STREQ(TextureCacheState().entries[1].name, "Ball.bmp");
    EXPECT_EQ(LoadTexture("Ball.bmp", 0), upper) << "each spelling finds its own entry";
    EXPECT_EQ(LoadTexture("ball.bmp", 0), lower);
    EXPECT_EQ(TextureCacheCount(), 2);
}

TEST_F(RenderGlTest, TexturesFilterLinearWhenShrunkAndNearestWhenEnlarged) {
    WriteBitmap("plate.bmp", 2, 2, kQuadrants);
    const uint32_t texture = LoadTexture("plate.bmp", 0);
    ASSERT_NE(texture, 0u);
    // Checked before the filter queries because they read whichever texture is bound, and nothing
    // here binds it again.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), texture) << "left bound";
    GLint minFilter = 0;
    GLint magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_NEAREST);
}

TEST_F(RenderGlTest, TheCacheKnowsEachTexturesSizeAndWhetherAnyTexelIsSeeThrough) {
    WriteBitmap("plate.bmp", 2, 2, kQuadrants);
    // Under mode 3 a black texel becomes see-through. This bitmap has none, so the same mode gives
    // an opaque texture. Its unequal sides would also reveal a swapped width and height.
    WriteBitmap("wide.bmp", 4, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const uint32_t masked = LoadTexture("plate.bmp", 3);
    const uint32_t opaque = LoadTexture("wide.bmp", 3);
    ASSERT_NE(masked, 0u);
    ASSERT_NE(opaque, 0u);
    EXPECT_FALSE(TextureIsOpaque(masked)) << "its black texel is see-through";
    EXPECT_TRUE(TextureIsOpaque(opaque));
    EXPECT_TRUE(TextureIsOpaque(0)) << "no texture, no texels";
    // The sum is larger than either name, so it can equal neither. An unknown name counts as not
    // opaque, unlike name 0 above.
    EXPECT_FALSE(TextureIsOpaque(opaque + masked + 100)) << "a name the cache did not make";
    int width = 0, height = 0;
    ASSERT_TRUE(TextureSize(opaque, &width, &height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 1);
    EXPECT_FALSE(TextureSize(0, &width, &height));
}

TEST_F(RenderGlTest, MinifyingAsMagnifiedTakesTheMagnificationFilter) {
    WriteBitmap("plate.bmp", 2, 2, kQuadrants);
    const uint32_t texture = LoadTexture("plate.bmp", 0);
    ASSERT_NE(texture, 0u);
    // Unbound first, so that the check below can tell a restored binding from one left on the
    // texture just changed.
    glBindTexture(GL_TEXTURE_2D, 0);
    MinifyAsMagnified(texture);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "the texture bound before stays bound";
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
}

TEST_F(RenderGlTest, OnlyModeZeroIsStoredWithoutAlphaAndModesNineAndTenAreOpaque) {
    // Pure white and pure black: every rule but 0, 9 and 10 (and anything else) gives some
    // texel an alpha below 255.
    const std::vector<uint8_t> whiteAndBlack = {255, 255, 255, 0, 0, 0};
    for (int32_t mode = -1; mode <= 11; ++mode) {
        SCOPED_TRACE(mode);
        // Each mode needs a file name of its own, since the cache would hand back the first
        // texture for a repeated name whatever the mode.
        const std::string name = "mode" + std::to_string(mode) + ".bmp";
        WriteBitmap(name, 2, 1, whiteAndBlack);
        const uint32_t texture = LoadTexture(name.c_str(), mode);
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(InternalFormatOf(texture), mode == 0 ? GL_R3_G3_B2 : GL_RGBA2);
        uint8_t texels[8] = {};
        // Reads the texture that InternalFormatOf left bound. For the format without alpha, GL
        // returns an alpha of 255, so mode 0 can go through the same check as the others.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        if (mode <= 0 || mode >= 9) {
            EXPECT_EQ(texels[3], 255);
            EXPECT_EQ(texels[7], 255);
        }
    }
}

TEST_F(RenderGlTest, ClearingTheCacheDeletesItsTextures) {
    WriteBitmap("one.bmp", 1, 1, {1, 2, 3});
    WriteBitmap("two.bmp", 1, 1, {4, 5, 6});
    const uint32_t one = LoadTexture("one.bmp", 0);
    const uint32_t two = LoadTexture("two.bmp", 3);
    ASSERT_TRUE(glIsTexture(one));
    ASSERT_TRUE(glIsTexture(two));
    // TearDown clears once more, so this test also covers clearing a table that is already empty.
    EXPECT_EQ(TextureCacheClear(), static_cast<uint32_t>(GL_NO_ERROR));
    EXPECT_FALSE(glIsTexture(one));
    EXPECT_FALSE(glIsTexture(two));
    for (const TextureEntry& entry : TextureCacheState().entries) {
        ASSERT_EQ(entry.id, 0u);
        ASSERT_EQ(entry.name[0], '\0');
    }
    EXPECT_EQ(TextureCacheCount(), 2) << "the count waits for the next TextureCacheInit";
}

TEST_F(RenderGlTest, AMissingBitmapIsReportedOnceUntilAnotherLoadSucceeds) {
    WriteBitmap("present.bmp", 1, 1, {1, 2, 3});
    WriteMedia("a.a3f", Plate("TEXTURE { FILE missing.bmp }"));
    WriteMedia("b.a3f", Plate("TEXTURE { FILE missing.bmp ALPHA RED }"));
    WriteMedia("c.a3f", Plate("TEXTURE { FILE present.bmp }"));
    const std::string message = "Unable to load the texture file: " + MediaPath("missing.bmp") +
                                " (No such file or directory) The application will continue.";

    const Model& a = Load("a.a3f");
    const Model& b = Load("b.a3f");
    // Two loads failed but one box was shown: the second found the name of the first failure in
    // its entry, although the two models ask for different alpha modes.
    EXPECT_EQ(g_boxes, std::vector<std::string>{message});
    EXPECT_EQ(a.loaded, 1) << "an untextured model is still drawn";
    EXPECT_EQ(a.textureId, 0u);
    EXPECT_EQ(b.textureId, 0u);
    EXPECT_EQ(TextureCacheCount(), 0);
    // The failed name sits in the entry just past the count, with id 0. That is how it is
    // remembered without counting as a texture, and why the next success writes over it.
    EXPECT_STREQ(TextureCacheState().entries[0].name, "missing.bmp");
    EXPECT_EQ(TextureCacheState().entries[0].id, 0u);

    // The next success takes over the failed entry; the missing file is then tried again.
    const Model& c = Load("c.a3f");
    EXPECT_NE(c.textureId, 0u);
    EXPECT_STREQ(TextureCacheState().entries[0].name, "present.bmp");
    EXPECT_EQ(TextureCacheCount(), 1);
    Load("a.a3f");
    EXPECT_EQ(g_boxes, (std::vector<std::string>{message, message}));
}

TEST_F(RenderGlTest, ANameBeyondAFullTableIsRefusedWithItsFullPath) {
    // The file exists, so the refusal further down can only come from the full table and not from
    // a missing bitmap.
    WriteBitmap("tile.bmp", 1, 1, {1, 2, 3});
    for (int i = 0; i < kTextureCacheEntries; ++i) {
        const std::string name = "tile" + std::to_string(i) + ".bmp";
        WriteBitmap(name, 1, 1, {1, 2, 3});
        ASSERT_NE(LoadTexture(name.c_str(), 0), 0u) << name;
    }
    ASSERT_EQ(TextureCacheCount(), kTextureCacheEntries);
    ASSERT_TRUE(g_boxes.empty());
    const std::string fullPath = MediaPath("tile.bmp");
    EXPECT_EQ(LoadTexture("tile.bmp", 0), 0u);
    EXPECT_EQ(g_boxes, std::vector<std::string>{std::string("Unable to load the texture file: ") +
                                                fullPath + " The application will continue."});
    EXPECT_EQ(TextureCacheCount(), kTextureCacheEntries) << "nothing written past the table";
}

// Every box a refused model or texture shows names the whole path that was tried, and why.
TEST_F(RenderGlTest, ARefusedModelOrTextureNamesItsFullPathAndWhy) {
    struct Case {
        const char* name;
        std::string text;   // the model's text
        const char* bitmap; // a texture it names, made larger than a bitmap may be; or null
        std::string box;    // the box, with the media folder for MEDIA
    };
    const Case cases[] = {
        {"an empty model", "", nullptr, "Not an .a3f file: MEDIA/case.a3f"},
        {"random bytes", "\x7f\x45\x4c\x46 \x02\x01", nullptr, "Not an .a3f file: MEDIA/case.a3f"},
        {"no faces", "A3F VERTICES { POSITION_NORMAL_TEXCOORDS 0 }", nullptr,
         "Failed to find section FACES: MEDIA/case.a3f"},
        {"a bitmap over its cap", Plate("TEXTURE { FILE huge.bmp }"), "huge.bmp",
         "Unable to load the texture file: file too large: MEDIA/huge.bmp"},
        {"a bitmap name longer than a file name may be",
         Plate("TEXTURE { FILE " + std::string(252, 'n') + ".bmp }"), nullptr,
         "Unable to load the texture file: MEDIA/" + std::string(252, 'n') +
             ".bmp (File name too long)"},
    };
    const std::string media = dir_.string() + "/media";
    for (const Case& c : cases) {
        // Each case reuses case.a3f and must find exactly one box. The two bitmaps that fail have
        // different names, so the rule of reporting a repeated failure once hides neither.
        g_boxes.clear();
        WriteMedia("case.a3f", c.text);
        if (c.bitmap != nullptr) {
            const std::string path = media + "/" + c.bitmap;
            // Creates the file empty, and truncate then extends it to one byte over the cap, the
            // smallest size that has to be refused.
            WriteMedia(c.bitmap, "");
            // Sparse: the file takes no disk.
            ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxBitmapFileBytes) + 1), 0);
        }
        Load("case.a3f");
        std::string box = c.box;
        // Replaces the first MEDIA in the text. Each expected box must contain the word, because
        // replace throws when find comes back with nothing.
        box.replace(box.find("MEDIA"), 5, media);
        EXPECT_EQ(g_boxes, std::vector<std::string>{box + " The application will continue."})
            << c.name;
    }
}

TEST_F(RenderGlTest, ModelsTakeConsecutiveNamesOfOneBlockAndAFailedLoadTakesNone) {
    WriteMedia("m.a3f", Plate(""));
    WriteMedia("broken.a3f", "A3F VERTICES { POSITION_NORMAL_TEXCOORDS 0 }");
    const Model& first = Load("m.a3f");
    ASSERT_NE(first.displayList, 0u);
    // Anyone else asking GL for a list name now gets one outside the block.
    const GLuint foreign = glGenLists(1);
    // The names start with the first model and gain five more. The failed load at i == 2 falls
    // between the third and fourth models, so if the first name were 1 the models would still hold
    // 1 to 6 without a gap.
    std::vector<uint32_t> names = {first.displayList};
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            const Model& failed = Load("broken.a3f");
            EXPECT_EQ(failed.loaded, 0);
            EXPECT_EQ(failed.displayList, 0u);
        }
        names.push_back(Load("m.a3f").displayList);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], first.displayList + i) << "model " << i;
        EXPECT_TRUE(glIsList(names[i])) << "model " << i;
        EXPECT_NE(names[i], foreign);
    }
    // No model owns this list, so nothing in TearDown would delete it.
    glDeleteLists(foreign, 1);
    EXPECT_EQ(g_boxes,
              std::vector<std::string>{"Failed to find section FACES: " + dir_.string() +
                                       "/media/broken.a3f The application will continue."});
}

TEST_F(RenderGlTest, AModelFileMissingFromTheMediaFolderNamesItsFullPathAndTheSystemsReason) {
    const Model& model = Load("absent.a3f");
    EXPECT_EQ(model.loaded, 0);
    EXPECT_EQ(model.displayList, 0u);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Could not open file: " + dir_.string() +
                                                "/media/absent.a3f (No such file or directory) "
                                                "The application will continue."});
}

TEST_F(RenderGlTest, AModelLoadedDrawnAndFreedLeavesNothingBehind) {
    WriteBitmap("plate.bmp", 2, 2, kQuadrants);
    WriteMedia("plate.a3f", Plate("TEXTURE { FILE plate.bmp ALPHA BLACK_MASK }"));
    // Kept out of the fixture's list because the test frees it itself and then looks at what is
    // left.
    Model model{};
    InitModel(model);
    LoadModel(model, "plate.a3f");
    ASSERT_EQ(model.loaded, 1);
    Draw(model);
    // Copied before the model is freed, as GL is asked about these names afterwards.
    const uint32_t list = model.displayList;
    const uint32_t texture = model.textureId;
    ASSERT_TRUE(glIsList(list));
    ASSERT_TRUE(glIsTexture(texture));
    FreeModel(model);
    EXPECT_FALSE(glIsList(list));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(model.vertices, nullptr);
    EXPECT_EQ(model.faces, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A model whose load failed is freed as well: list name 0, no texture, no error left.
    Model failed{};
    InitModel(failed);
    LoadModel(failed, "absent.a3f");
    FreeModel(failed);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Whatever the order ends with, the next frame and the strip find the light on and the texture
// environment as it was: an unlit model is drawn with its texels as they are and gives the
// environment back.
TEST_F(RenderGlTest, AWorldInAnyOrderLeavesTheLightOnAndTheTextureEnvironmentAsItFoundIt) {
    // With nothing loaded there is no picture to look at, which leaves the GL state around the
    // drawing as the thing tested.
    Model unloaded{};
    InitModel(unloaded);
    unloaded.loaded = 0;
    struct Case {
        const char* what;
        WorldOrder order;
    };
    const Case cases[] = {
        {"nothing", {{}, 0}},
        {"the sky alone", {{{&unloaded, false}}, 1}},
        {"lit, then the sky last", {{{&unloaded, true}, {&unloaded, false}}, 2}},
        {"the sky between lit ones",
         {{{&unloaded, true}, {&unloaded, false}, {&unloaded, true}}, 3}},
    };
    for (const Case& c : cases) {
        // Both start away from what would pass by chance: the light is off, so even the empty
        // order has to switch it on, and GL_ADD is not GL's default environment, so a reset to the
        // default would be noticed.
        glDisable(GL_LIGHTING);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        DrawWorld(c.order);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << c.what;
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_ADD) << c.what;
    }
    glDisable(GL_LIGHTING);
    // SetUp does not set the texture environment, so the GL default has to be put back here for
    // the tests that follow.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

TEST_F(RenderGlTest, PerspectiveAndLookAtMultiplyTheCurrentMatrix) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Perspective(45.0f, 4.0f / 3.0f, 0.25f, 800.0f);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const FrustumBounds b = PerspectiveBounds(45.0f, 4.0f / 3.0f, 0.25f);
    const double n = 0.25;
    const double f = 800.0;
    // GL stores matrices by column, so element 0 is the x scale, 5 the y scale, and 10 and 14 hold
    // the depth terms. For 0.25 and 800 these last two are -800.25 / 799.75, about -1.0006, and
    // -400 / 799.75, about -0.5002.
    EXPECT_NEAR(projection[0], 2 * n / (double(b.right) - b.left), 1e-5);
    EXPECT_NEAR(projection[5], 2 * n / (double(b.top) - b.bottom), 1e-5);
    EXPECT_NEAR(projection[10], -(f + n) / (f - n), 1e-6);
    EXPECT_EQ(projection[11], -1.0f);
    EXPECT_NEAR(projection[14], -2 * f * n / (f - n), 1e-6);

    // LookAt multiplies onto what is there: scale(2) * view.
    glLoadIdentity();
    glScalef(2.0f, 2.0f, 2.0f);
    const Vec3 eye{1, 2, 3};
    const Vec3 center{-2, 0.5f, 1};
    const Vec3 up{0, 1, 0};
    LookAt(eye, center, up);
    GLfloat combined[16];
    glGetFloatv(GL_PROJECTION_MATRIX, combined);
    Matrix4 view;
    BuildLookAt(view, eye, center, up);
    for (int i = 0; i < 16; ++i) {
        // Scaling from the left doubles the first three rows and leaves the fourth alone. In
        // column order the fourth row is made of the elements 3, 7, 11 and 15, those with i % 4 ==
        // 3.
        const float expected = (i % 4 == 3) ? view[i] : 2.0f * view[i];
        EXPECT_NEAR(combined[i], expected, 1e-6) << "element " << i;
    }
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace
