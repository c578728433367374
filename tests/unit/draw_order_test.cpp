// Which lit models the scene may draw before the sky: a hollow cube of a sky round the eye,
// small models near it, and each condition of the rule broken in turn.
#include "game/draw_order.h"
#include "game/game.h"
#include "render/transform.h"

#include "game_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int kLit[] = {kSlotField, kSlotBall, kSlotOpponent, kSlotCraftShadow, kSlotBallShadow};
constexpr int kLitCount = 5;

// Arrays for the slots, owned by the test.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
};

class DrawOrderTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The sky: the cube from -1 to 1, its faces turned inward, at a scale of 100.
        Geometry& sky = geometry_[kSlotSky];
        for (int i = 0; i < 8; ++i) {
            sky.vertices.push_back(
                {{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f},
                 {},
                 {0.0f, 0.0f}});
        }
        sky.faces = {{{0, 2, 6}}, {{0, 6, 4}}, {{1, 5, 7}}, {{1, 7, 3}}, {{0, 4, 5}}, {{0, 5, 1}},
                     {{2, 3, 7}}, {{2, 7, 6}}, {{0, 1, 3}}, {{0, 3, 2}}, {{4, 6, 7}}, {{4, 7, 5}}};
        Use(kSlotSky, 1);
        SetScaledTransform(g_game.models[kSlotSky].transform, {100.0f, 100.0f, 100.0f}, {}, {});
        // Every lit slot: one triangle within a unit of its origin, with normals, opaque.
        for (int slot : kLit) {
            geometry_[slot].vertices = {{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f}},
                                        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f}},
                                        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f}}};
            geometry_[slot].faces = {{{0, 1, 2}}};
            Use(slot, 1);
            SetIdentity(g_game.models[slot].transform);
        }
        g_game.eye = {0.0f, 1.0f, 0.0f};
    }

    void Use(int slot, int32_t loaded) {
        Model& model = g_game.models[slot];
        model.vertices = geometry_[slot].vertices.data();
        model.vertexCount = static_cast<uint32_t>(geometry_[slot].vertices.size());
        model.faces = geometry_[slot].faces.data();
        model.faceCount = static_cast<uint32_t>(geometry_[slot].faces.size());
        model.loaded = loaded;
        model.displayList = 1 + slot;
        model.hasNormals = 1;
        model.alphaMode = 0;
        model.diffuse[3] = 1.0f;
        model.textureId = 0;
    }

    void TearDown() override {
        for (Model& model : g_game.models) {
            model.vertices = nullptr;
            model.faces = nullptr;
            model.vertexCount = 0;
            model.faceCount = 0;
            model.displayList = 0;
        }
        GameFixture::TearDown();
    }

    static int Ahead() { return LitSlotsAheadOfSky(g_game, kLit, kLitCount); }

    Geometry geometry_[kModelSlots];
};

TEST_F(DrawOrderTest, OpaqueModelsWithNormalsWellInsideTheSkyAllGoFirst) {
    EXPECT_EQ(Ahead(), kLitCount);
    // Anywhere inside, as long as the nearest of the sky stays well beyond the farthest vertex.
    g_game.eye = {10.0f, 1.0f, -10.0f};
    EXPECT_EQ(Ahead(), kLitCount);
}

TEST_F(DrawOrderTest, AModelThatMayMeetTheSkysDepthKeepsItsPlaceAndSoDoesEveryoneAfter) {
    // The ball's vertex far out at 99.9 along x: from the centre the sky's side is at 100.
    geometry_[kSlotBall].vertices[1].position = {99.9f, 0.0f, 0.0f};
    EXPECT_EQ(Ahead(), 1) << "the field only";
    geometry_[kSlotBall].vertices[1].position = {60.0f, 0.0f, 0.0f};
    EXPECT_EQ(Ahead(), kLitCount);
}

TEST_F(DrawOrderTest, AModelGoesAheadOnlyWithSixteenStepsOfA16BitDepthBufferToSpare) {
    // The nearest of the sky is 99 from the eye. With the game's planes two points on one ray
    // at r1 and 99 differ in depth by at least 0.2500781 x (99 - r1) / (99 r1), which is
    // 16 / 65536 at r1 = 90.275 (17 steps at 89.780, 15 at 90.775).
    struct Case {
        float x; // the ball's far vertex at (x, 0, 0), its distance from the eye sqrt(x^2 + 1)
        int ahead;
    };
    for (const Case& c : {Case{90.0f, kLitCount}, Case{90.5f, 1}}) {
        geometry_[kSlotBall].vertices[1].position = {c.x, 0.0f, 0.0f};
        EXPECT_EQ(Ahead(), c.ahead) << "a vertex at " << c.x;
    }
}

TEST_F(DrawOrderTest, AnEyeOutsideTheSkyKeepsThePlainOrder) {
    g_game.eye = {0.0f, 1.0f, 150.0f};
    EXPECT_EQ(Ahead(), 0);
    g_game.models[kSlotSky].loaded = 0;
    g_game.eye = {0.0f, 1.0f, 0.0f};
    EXPECT_EQ(Ahead(), 0) << "no sky, nothing to go before";
}

TEST_F(DrawOrderTest, ASeeThroughModelStopsTheRun) {
    g_game.models[kSlotOpponent].alphaMode = 1;
    g_game.models[kSlotOpponent].diffuse[3] = 0.5f;
    EXPECT_EQ(Ahead(), 2) << "field and ball";
    g_game.models[kSlotField].alphaMode = 9; // opaque texels, no texture: blends nothing
    EXPECT_EQ(Ahead(), 2);
}

TEST_F(DrawOrderTest, ModelsThatDrawNothingDoNotStopTheRun) {
    g_game.models[kSlotBall].loaded = 0;
    g_game.models[kSlotOpponent].faceCount = 0;
    EXPECT_EQ(Ahead(), kLitCount);
}

// A list without normals lights its vertices with the normal the list before it left: it must
// follow the same list as in the plain order.
TEST_F(DrawOrderTest, AModelWithoutNormalsKeepsTheListItFollowed) {
    g_game.models[kSlotField].hasNormals = 0;
    EXPECT_EQ(Ahead(), 0) << "the field follows the sky, as in the plain order";
    g_game.models[kSlotField].hasNormals = 1;
    g_game.models[kSlotOpponent].hasNormals = 0;
    EXPECT_EQ(Ahead(), 1) << "the ball stays behind the sky so that the opponent follows it";
    g_game.models[kSlotBall].loaded = 0;
    EXPECT_EQ(Ahead(), 0) << "with no ball the opponent followed the field";
}

TEST_F(DrawOrderTest, TheSkysFiguresFollowItsTransform) {
    EXPECT_EQ(Ahead(), kLitCount);
    SetScaledTransform(g_game.models[kSlotSky].transform, {1.5f, 1.5f, 1.5f}, {}, {});
    EXPECT_EQ(Ahead(), 0) << "a sky of 1.5 is not surely beyond models a unit long";
    SetScaledTransform(g_game.models[kSlotSky].transform, {100.0f, 100.0f, 100.0f}, {}, {});
    EXPECT_EQ(Ahead(), kLitCount);
}

} // namespace
