// The A3F parser from memory: the words, every section, generated texture coordinates, the
// material list and every failure with its exact message.
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "render/a3f_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_boxes;

// Joins caption and text with a bar, so one string comparison covers both.
void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + "|" + text);
}
constexpr DialogBackend kRecordBoxBackend{RecordBox};

// Lies flat at y = 0 and spans -1 to 1 in x and z. A face line holds three vertex indices and a
// fourth number that is not kept as an index.
const char* const kPlate = R"(A3F
VERSION { 1.0 }
COMMENT { a square plate of two triangles }
VERTICES {
  POSITION_NORMAL_TEXCOORDS 4
  -1 0 -1   0 1 0   0 0
   1 0 -1   0 1 0   1 0
   1 0  1   0 1 0   1 1
  -1 0  1   0 1 0   0 1
}
FACES {
  2
  0 2 1 0
  0 3 2 0
}
MATERIALS {
  1
  {
    NAME plate
    AMBIENT 0.2 0.2 0.2 1
    DIFFUSE 0.8 0.8 0.8 1
    SPECULAR 0 0 0 1
    EMISSION 0 0 0 1
    SHININESS 10
    TEXTURE { FILE plate.bmp ALPHA BLACK_MASK }
  }
}
)";

// One triangle, so that the cases below only write the part they are about.
const char* const kTriangle = "VERTICES { POSITION_TEXCOORDS 3\n"
                              "0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n}\n"
                              "FACES { 1 0 1 2 0 }\n";

// The triangle comes first and is complete, so whatever a case appends is read after a valid
// vertex and face block, and can replace either of them.
std::string WithTriangle(const std::string& rest) {
    return std::string("A3F\n") + kTriangle + rest;
}

std::string WithAlpha(const char* word) {
    return WithTriangle(std::string("MATERIALS { 1 { TEXTURE { FILE t.bmp ALPHA ") + word +
                        " } } }\n");
}

// The count is passed apart from the records. The face always names vertices 0, 1 and 2, so a
// successful load needs a count of at least 3.
std::string PositionNormal(const std::string& records, int count) {
    return "A3F VERTICES { POSITION_NORMAL " + std::to_string(count) + "\n" + records +
           "}\nFACES { 1 0 1 2 0 }\n";
}

// Builds the form RecordBox stores, for example "ERROR|Bad model: 1 dimensional The application
// will continue."
std::string Message(const char* message, const char* subject) {
    return std::string("ERROR|") + message + " " + subject + " The application will continue.";
}

// The size check is an ASSERT because the loop would otherwise index past the vertex array. It
// leaves only this helper; the calling check goes on. The comparison allows a few units in the
// last place, since some of the coordinates are computed and not read from the text.
void ExpectTexCoords(const Model& m, const std::vector<std::pair<float, float>>& uv) {
    ASSERT_EQ(m.vertexCount, uv.size());
    for (size_t i = 0; i < uv.size(); ++i) {
        EXPECT_FLOAT_EQ(m.vertices[i].texCoord[0], uv[i].first) << "vertex " << i;
        EXPECT_FLOAT_EQ(m.vertices[i].texCoord[1], uv[i].second) << "vertex " << i;
    }
}

struct Case {
    const char* what;
    std::string text;
    bool loads;
    std::string box; // the one box shown, empty for none
    // Runs after failed parses too, to pin down what a refused file leaves in the model; nullptr
    // when there is nothing more to look at.
    std::function<void(const Model&)> check;
};

std::vector<Case> Cases() {
    return {
        {"the two-triangle plate", kPlate, true, "",
         [](const Model& m) {
             EXPECT_EQ(m.vertexCount, 4u);
             EXPECT_EQ(m.faceCount, 2u);
             EXPECT_EQ(m.hasNormals, 1);
             // The box comes from the positions alone: the plate has no height, so both y bounds
             // are 0.
             EXPECT_EQ(m.boundsMin.x, -1.0f);
             EXPECT_EQ(m.boundsMin.y, 0.0f);
             EXPECT_EQ(m.boundsMin.z, -1.0f);
             EXPECT_EQ(m.boundsMax.x, 1.0f);
             EXPECT_EQ(m.boundsMax.y, 0.0f);
             EXPECT_EQ(m.boundsMax.z, 1.0f);
             EXPECT_STREQ(m.materialName, "plate");
             EXPECT_EQ(m.alphaMode, 3);
             EXPECT_STREQ(m.textureFile, "plate.bmp");
             // Exact comparison: the parsed decimal must round to the same float as the compiler's
             // literal.
             EXPECT_EQ(m.ambient[0], 0.2f);
             EXPECT_EQ(m.diffuse[1], 0.8f);
             EXPECT_EQ(m.diffuse[3], 1.0f);
             EXPECT_EQ(m.specular[3], 1.0f);
             EXPECT_EQ(m.emission[0], 0.0f);
             EXPECT_EQ(m.shininess, 10u);
             // The second face line is "0 3 2 0": its first three numbers are the indices, in file
             // order, and the closing 0 is dropped.
             EXPECT_EQ(m.faces[1].index[0], 0u);
             EXPECT_EQ(m.faces[1].index[1], 3u);
             EXPECT_EQ(m.faces[1].index[2], 2u);
             EXPECT_EQ(m.vertices[2].normal.y, 1.0f);
             ExpectTexCoords(m, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             EXPECT_EQ(m.loaded, 1);
             EXPECT_EQ(m.transform[0], 1.0f);
             EXPECT_EQ(m.transform[12], 0.0f);
             EXPECT_EQ(m.motion.x, 0.0f);
         }},
        {"the first word in lower case", "a3f\nVERTICES { POSITION_TEXCOORDS 0 }\nFACES 0 }", false,
         Message("Not an .a3f file:", "case.a3f"), nullptr},
        {"the first word with more attached", WithTriangle("").replace(0, 3, "A3F{"), false,
         Message("Not an .a3f file:", "case.a3f"), nullptr},
        {"an empty file", "", false, Message("Not an .a3f file:", "case.a3f"), nullptr},
        {"VERTICES with its brace attached is no section",
         "A3F VERTICES{ POSITION_TEXCOORDS 3 0 0 0 0 0 1 0 0 1 0 0 1 0 0 1 }\nFACES { 1 0 1 2 0 }",
         false, Message("Failed to find section VERTICES:", "case.a3f"), nullptr},
        {"no face block", "A3F VERTICES { POSITION_TEXCOORDS 3 0 0 0 0 0 1 0 0 1 0 0 1 0 0 1 }",
         false, Message("Failed to find section FACES:", "case.a3f"),
         [](const Model& m) { EXPECT_EQ(m.vertexCount, 3u); }},
        {"no block at all: the vertex block is missed first", "A3F VERSION 1 }", false,
         Message("Failed to find section VERTICES:", "case.a3f"), nullptr},
        {"a comment ends at the first } word, not at a word ending in }",
         "A3F COMMENT { note} VERTICES BOGUS } " + std::string(kTriangle), true, "",
         [](const Model& m) { EXPECT_EQ(m.vertexCount, 3u); }},
        {"a comment swallowing a section up to its } word",
         "A3F COMMENT { no end " + std::string(kTriangle), false,
         Message("Failed to find section VERTICES:", "case.a3f"), nullptr},
        {"sections in another order, braces left out, an unknown section read as words",
         "A3F FACES 1 0 1 2 7 } EXTRA { 1 2 POSITION_NORMAL } VERSION 2.5}"
         " VERTICES POSITION_TEXCOORDS 3 0 0 0 0 0 1 0 0 1 0 0 1 0 0 1 }",
         true, "",
         [](const Model& m) {
             // The faces come before any vertex exists, so their indices can be checked only once
             // the vertices are known. The 7 after 0 1 2 is the unused fourth number: as an index
             // it would be out of range for three vertices. POSITION_NORMAL inside EXTRA starts no
             // vertex block, which is why there are still no normals.
             EXPECT_EQ(m.faceCount, 1u);
             EXPECT_EQ(m.faces[0].index[2], 2u);
             EXPECT_EQ(m.hasNormals, 0);
         }},
        {"a second vertex block replaces the first",
         WithTriangle("VERTICES { POSITION_NORMAL_TEXCOORDS 3 5 5 5 0 0 1 0.5 0.5 "
                      "6 5 5 0 0 1 1 0 5 6 5 0 0 1 0 1 }"),
         true, "",
         [](const Model& m) {
             // The box must be worked out afresh for the new block: the first triangle starts at x
             // = 0, so a box grown over both blocks would have a minimum of 0 instead of 5.
             EXPECT_EQ(m.vertices[0].position.x, 5.0f);
             EXPECT_EQ(m.vertices[0].texCoord[0], 0.5f);
             EXPECT_EQ(m.boundsMin.x, 5.0f);
             EXPECT_EQ(m.hasNormals, 1);
         }},
        {"ALPHA RED is mode 4", WithAlpha("RED"), true, "",
         [](const Model& m) { EXPECT_EQ(m.alphaMode, 4); }},
        {"ALPHA GREEN_MASK is mode 8", WithAlpha("GREEN_MASK"), true, "",
         [](const Model& m) { EXPECT_EQ(m.alphaMode, 8); }},
        {"ALPHA BLUE_MASK, the last word, is mode 9 of its own", WithAlpha("BLUE_MASK"), true, "",
         [](const Model& m) { EXPECT_EQ(m.alphaMode, 9); }},
        {"ALPHA 0.5 is mode 10", WithAlpha("0.5"), true, "",
         [](const Model& m) { EXPECT_EQ(m.alphaMode, 10); }},
        {"ALPHA 3 is mode 10, not mode 3", WithAlpha("3"), true, "",
         [](const Model& m) { EXPECT_EQ(m.alphaMode, 10); }},
        {"ALPHA in lower case is mode 10", WithAlpha("red"), true, "",
         [](const Model& m) { EXPECT_EQ(m.alphaMode, 10); }},
        {"no ALPHA entry is mode 0", WithTriangle("MATERIALS { 1 { TEXTURE { FILE t.bmp } } }"),
         true, "",
         [](const Model& m) {
             EXPECT_EQ(m.alphaMode, 0);
             EXPECT_STREQ(m.textureFile, "t.bmp");
         }},
        {"two material blocks: only the last one's texture counts, other fields carry over",
         WithTriangle("MATERIALS { 2\n"
                      "{ NAME first DIFFUSE 1 0 0 0.5 SHININESS 7\n"
                      "  TEXTURE { FILE first.bmp ALPHA LUMINANCE } }\n"
                      "{ NAME second AMBIENT 0.1 0.2 0.3 0.4 }\n"
                      "}\n"),
         true, "",
         [](const Model& m) {
             // The second block names no texture, so first.bmp is dropped, while the diffuse
             // colour and shininess it does not mention keep the first block's values.
             EXPECT_STREQ(m.textureFile, "");
             EXPECT_STREQ(m.materialName, "second");
             EXPECT_EQ(m.diffuse[3], 0.5f);
             EXPECT_EQ(m.ambient[2], 0.3f);
             EXPECT_EQ(m.shininess, 7u);
             EXPECT_EQ(m.alphaMode, 1) << "the last ALPHA of the file counts";
         }},
        {"an empty material block is its } alone",
         WithTriangle("MATERIALS { 2 { NAME kept TEXTURE { FILE gone.bmp } } } }"), true, "",
         [](const Model& m) {
             // The count is 2. The first block closes after gone.bmp's own brace, and the next }
             // stands for the whole second block. That is enough to drop the texture, but the name
             // stays.
             EXPECT_STREQ(m.materialName, "kept");
             EXPECT_STREQ(m.textureFile, "");
         }},
        {"without MATERIALS the material fields stay as they were", WithTriangle(""), true, "",
         [](const Model& m) {
             // These values were put into the model by the test before parsing, so finding them
             // again shows that the parser does not reset material fields by itself.
             EXPECT_STREQ(m.materialName, "preset");
             EXPECT_EQ(m.diffuse[3], 0.25f);
             EXPECT_EQ(m.textureId, 77u) << "the parse never asks for a texture";
         }},
        {"a word longer than 259 characters is cut to 259 and stays one word",
         WithTriangle("MATERIALS { 1 { NAME " + std::string(300, 'n') + " SHININESS 3 } }"), true,
         "",
         [](const Model& m) {
             // Of the 300 letters 41 are dropped. Had they been left for the next read, they would
             // come back as a word of their own; the SHININESS after them is still understood.
             EXPECT_EQ(std::string(m.materialName), std::string(259, 'n'));
             EXPECT_EQ(m.shininess, 3u);
         }},
        {"POSITION_NORMAL flat in x-z: v comes from z",
         PositionNormal("-1 0 -1 0 1 0\n1 0 -1 0 1 0\n0 0 1 0 1 0\n", 3), true, "",
         [](const Model& m) {
             // Coordinates are the position within the box, scaled to 0..1. For the third vertex u
             // = (0 + 1) / 2 = 0.5 and v = (1 + 1) / 2 = 1.
             EXPECT_EQ(m.hasNormals, 1);
             ExpectTexCoords(m, {{0, 0}, {1, 0}, {0.5f, 1}});
         }},
        {"POSITION_NORMAL with equal y and z extents: v comes from z",
         PositionNormal("-1 -1 -1 0 1 0\n1 1 -1 0 1 0\n0 -1 1 0 1 0\n", 3), true, "",
         [](const Model& m) {
             // The y and z extents are both 2, so the choice is a tie. The second vertex tells the
             // two apart: its z of -1 gives v = 0, while its y of 1 would have given 1.
             ExpectTexCoords(m, {{0, 0}, {1, 0}, {0.5f, 1}});
         }},
        {"POSITION_NORMAL taller than deep: v comes from y",
         PositionNormal("0 0 0 0 1 0\n2 4 1 0 1 0\n1 1 0 0 1 0\n", 3), true, "",
         [](const Model& m) {
             // The extents are 2, 4 and 1. The third vertex (1, 1, 0) gives u = 1 / 2 and v = 1 /
             // 4; taken from z, v would be 0.
             ExpectTexCoords(m, {{0, 0}, {1, 1}, {0.5f, 0.25f}});
         }},
        {"POSITION_NORMAL along a line in x", PositionNormal("0 1 1 0 1 0\n1 1 1 0 1 0\n", 2),
         false, Message("Bad model:", "1 dimensional"),
         [](const Model& m) {
             // With y and z both constant there is no extent to take v from, and the load fails.
             // The vertices and the box are already in place by then. The face's index 2 is out of
             // range for two vertices as well, but the flat extents are what gets reported.
             EXPECT_EQ(m.vertexCount, 2u);
             EXPECT_EQ(m.boundsMax.x, 1.0f);
             EXPECT_EQ(m.loaded, 0);
         }},
        {"POSITION_NORMAL without x extent: no coordinates, 0",
         PositionNormal("2 0 0 1 0 0\n2 1 0 1 0 0\n2 0 1 1 0 0\n", 3), true, "",
         [](const Model& m) {
             // A width of 0 in x would mean dividing by zero for u. Unlike the line above, this
             // model still loads, with v at 0 too although y and z both have an extent.
             ExpectTexCoords(m, {{0, 0}, {0, 0}, {0, 0}});
         }},
        {"an unknown vertex format", "A3F VERTICES { POSITION 3 0 0 0 1 0 0 0 1 0 }", false,
         Message("Bad vertex format:", "POSITION"),
         [](const Model& m) {
             // The format word is judged before anything is allocated, so no vertex array is left
             // behind.
             EXPECT_EQ(m.hasNormals, 0);
             EXPECT_EQ(m.vertices, nullptr);
         }},
        {"a face index equal to the vertex count",
         "A3F " + std::string(kTriangle) + "FACES { 2 0 1 2 0 0 2 3 0 }", false,
         Message("Bad model:", "face index out of range"),
         [](const Model& m) { EXPECT_EQ(m.loaded, 0); }},
        {"a face index checked against a later, smaller vertex block",
         WithTriangle("VERTICES { POSITION_TEXCOORDS 1 0 0 0 0 0 }"), false,
         Message("Bad model:", "face index out of range"), nullptr},
        {"a vertex count beyond a million records allocates nothing",
         "A3F VERTICES { POSITION_NORMAL 4000000000 0 0 0 0 1 0 }", false,
         Message("Bad model:", "vertex count too large"),
         [](const Model& m) { EXPECT_EQ(m.vertices, nullptr); }},
        {"a negative vertex count wraps to a huge one", "A3F VERTICES { POSITION_NORMAL -1 }",
         false, Message("Bad model:", "vertex count too large"), nullptr},
        {"a vertex count of 2^20 is taken, one more is refused",
         "A3F VERTICES { POSITION_TEXCOORDS 1048576 } VERTICES { POSITION_TEXCOORDS 1048577 }",
         false, Message("Bad model:", "vertex count too large"),
         [](const Model& m) {
             // The limit is tested before the old block is given up, so the refused count of
             // 1048577 costs nothing that was already read.
             EXPECT_EQ(m.vertexCount, 1048576u) << "the first block stays";
             // The block has no records at all; its last vertex must still be readable and zero.
             EXPECT_EQ(m.vertices[1048575].position.z, 0.0f);
         }},
        {"a face count of 2^20 is taken, one more is refused",
         WithTriangle("FACES 1048576 0 1 2 0 } FACES 1048577 0 1 2 0"), false,
         Message("Bad model:", "face count too large"),
         [](const Model& m) {
             // Faces follow the same rule as vertices: the limit itself passes, and a refused
             // block leaves the earlier one whole.
             EXPECT_EQ(m.faceCount, 1048576u) << "the earlier block stays";
             EXPECT_EQ(m.faces[0].index[2], 2u);
         }},
        {"a face count larger than the faces that follow: the rest are (0, 0, 0)",
         "A3F " + std::string(kTriangle) + "FACES 99999 0 1 2", true, "",
         [](const Model& m) {
             // An ASSERT, because the lines below index the last face, 99998. The text ends right
             // after 0 1 2, without the fourth number, and that face is kept all the same.
             ASSERT_EQ(m.faceCount, 99999u);
             EXPECT_EQ(m.faces[0].index[2], 2u);
             EXPECT_EQ(m.faces[99998].index[0], 0u);
             EXPECT_EQ(m.faces[99998].index[2], 0u);
         }},
        {"a material count larger than the blocks that follow",
         WithTriangle("MATERIALS 4294967295 { NAME only }"), true, "",
         [](const Model& m) { EXPECT_STREQ(m.materialName, "only"); }},
        {"a vertex count larger than the records of the last block: zero vertices, in the box",
         "A3F FACES { 1 0 1 3 0 } VERTICES { POSITION_TEXCOORDS 4\n"
         "1 2 3 0.5 0.5\n2 1 3 1 0\n3 3 1 0 1\n",
         true, "",
         [](const Model& m) {
             // The face uses index 3, the vertex without a record. It is accepted because indices
             // are checked against the declared count of 4, not against the three records present.
             ASSERT_EQ(m.vertexCount, 4u);
             EXPECT_EQ(m.vertices[2].position.x, 3.0f);
             EXPECT_EQ(m.vertices[3].position.x, 0.0f);
             EXPECT_EQ(m.vertices[3].position.z, 0.0f);
             EXPECT_EQ(m.vertices[3].texCoord[1], 0.0f);
             // The three written vertices have x from 1 to 3 and y from 1 to 3, so a minimum of 0
             // can come only from the fourth.
             EXPECT_EQ(m.boundsMin.x, 0.0f) << "the zero vertex counts in the box";
             EXPECT_EQ(m.boundsMin.y, 0.0f);
             EXPECT_EQ(m.boundsMax.y, 3.0f);
             EXPECT_EQ(m.loaded, 1);
         }},
        {"a model cut inside its vertex block has no faces",
         std::string(kPlate).substr(0, std::string(kPlate).find("1 0  1")), false,
         Message("Failed to find section FACES:", "case.a3f"),
         [](const Model& m) {
             // The cut falls at the start of the third record. The declared count of 4 stands,
             // vertices 0 and 1 keep their values and the other two are zero; the load fails only
             // for want of faces.
             ASSERT_EQ(m.vertexCount, 4u);
             EXPECT_EQ(m.vertices[1].position.x, 1.0f);
             EXPECT_EQ(m.vertices[2].position.x, 0.0f);
             EXPECT_EQ(m.loaded, 0);
         }},
        {"a short count within the file's size: missing records read as 0",
         "A3F FACES 2 0 1 2 0 } VERTICES { POSITION_TEXCOORDS 4\n"
         "1 2 3 4 5\n1 0 0 1 0\n0 1 0 0 1\n} COMMENT { padding padding padding padding }",
         true, "",
         [](const Model& m) {
             // Here the file goes on after the three records, so the missing fourth is met by a }
             // and words, not by the end of the text. Neither may end up as numbers in the vertex.
             // The second face is missing in the same way.
             ASSERT_EQ(m.vertexCount, 4u);
             EXPECT_EQ(m.vertices[0].texCoord[1], 5.0f);
             EXPECT_EQ(m.vertices[3].position.x, 0.0f);
             EXPECT_EQ(m.faceCount, 2u);
             EXPECT_EQ(m.faces[1].index[0], 0u);
         }},
    };
}

class A3fParseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_boxes.clear();
        previous_ = SetDialogBackend(&kRecordBoxBackend);
    }
    // Puts back the backend that was set before, so later tests in the process do not write into
    // this file's list.
    void TearDown() override { SetDialogBackend(previous_); }

    const DialogBackend* previous_ = nullptr;
};

// Runs the whole table in one test. The trace adds the case's description to a failure, and a
// failed EXPECT does not stop the cases after it.
TEST_F(A3fParseTest, Cases) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        g_boxes.clear();
        // A new model for each case, so nothing parsed earlier can satisfy a later check.
        Model model{};
        InitModel(model);
        // Values that neither zeroing nor the test files would produce, so a field left alone can
        // be told from one that was cleared.
        std::snprintf(model.materialName, sizeof model.materialName, "preset");
        model.diffuse[3] = 0.25f;
        model.textureId = 77;
        // A heap copy of exactly the text, so that a read past its end is caught under ASan (the
        // fuzz build).
        std::vector<char> text(c.text.begin(), c.text.end());
        // The copy has no terminator, so the parser must go by the size alone. The name passed
        // here is the one that appears in the expected messages.
        const bool loaded = ParseA3F(text.data(), text.size(), "case.a3f", model);
        EXPECT_EQ(loaded, c.loads);
        if (c.box.empty()) {
            // front() is evaluated only when the expectation fails, which means there is a box to
            // show.
            EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
        } else {
            // Comparing the whole list also fails when a second box follows the right one.
            EXPECT_EQ(g_boxes, std::vector<std::string>{c.box});
        }
        // Calling an empty std::function throws, so cases with nullptr are skipped here.
        if (c.check) {
            c.check(model);
        }
        // Comes after the check, which reads the arrays, and runs for refused files too, since a
        // failed parse can leave vertices or faces allocated.
        FreeModelArrays(model);
    }
}

} // namespace
