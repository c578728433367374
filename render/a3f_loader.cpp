#include "render/a3f_loader.h"

#include "common/media_path.h"
#include "common/read_file.h"
#include "common/show_error.h"
#include "render/a3f_lexer.h"
#include "render/texture_cache.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// A word longer than 259 characters is cut to its first 259 (LexWord), never rejected: the
// name fields are the same size, so a cut name simply names a file that is not there.
using Word = char[kA3fWordSize];

bool Is(const char* word, const char* keyword) {
    return std::strcmp(word, keyword) == 0;
}

// A thousand times the largest model the game ships: a vertex or face count beyond this is
// hostile or corrupt, and is refused before anything is allocated for it (at most 32 MiB of
// vertices and 12 MiB of faces). A smaller count is taken as it stands, however few records
// follow: the missing ones read as zeros.
constexpr uint32_t kMaxRecords = 1u << 20;

// The closing "}" of a vertex or face block, and a second one if it follows.
void SkipBlockEnd(A3fLexer& lexer) {
    Word discarded;
    LexWord(lexer, discarded);
    LexOptionalChar(lexer, '}');
}

enum class VertexFormat { PositionNormalTexCoords, PositionTexCoords, PositionNormal };

// Stretches the texture once across the bounding box: u along x, v along the larger of the y
// and z extents (z when they tie), projected along the remaining axis.
bool GenerateTexCoords(Model& model) {
    const Vec3 lo = model.boundsMin;
    const Vec3 hi = model.boundsMax;
    // No x extent, nothing to stretch across: the coordinates stay at 0.
    if (lo.x == hi.x) {
        return true;
    }
    const float dx = hi.x - lo.x;
    const float dy = hi.y - lo.y;
    const float dz = hi.z - lo.z;
    const bool fromY = dy > dz;
    const float dv = fromY ? dy : dz;
    if (dv == 0.0f) {
        ShowError("Bad model:", "1 dimensional");
        return false;
    }
    for (uint32_t i = 0; i < model.vertexCount; ++i) {
        Vertex& v = model.vertices[i];
        v.texCoord[0] = (v.position.x - lo.x) / dx;
        v.texCoord[1] = fromY ? (v.position.y - lo.y) / dy : (v.position.z - lo.z) / dz;
    }
    return true;
}

void ReadVec3(A3fLexer& lexer, Vec3& out) {
    LexFloat(lexer, out.x);
    LexFloat(lexer, out.y);
    LexFloat(lexer, out.z);
}

bool ReadVertexBlock(A3fLexer& lexer, Model& model) {
    model.boundsMin = Vec3{100000.0f, 100000.0f, 100000.0f};
    model.boundsMax = Vec3{-100000.0f, -100000.0f, -100000.0f};
    Word formatWord;
    LexWord(lexer, formatWord);
    model.hasNormals = 0;
    VertexFormat format;
    if (Is(formatWord, "POSITION_NORMAL_TEXCOORDS")) {
        format = VertexFormat::PositionNormalTexCoords;
    } else if (Is(formatWord, "POSITION_TEXCOORDS")) {
        format = VertexFormat::PositionTexCoords;
    } else if (Is(formatWord, "POSITION_NORMAL")) {
        format = VertexFormat::PositionNormal;
    } else {
        ShowError("Bad vertex format:", formatWord);
        return false;
    }
    const bool withNormals = format != VertexFormat::PositionTexCoords;
    const bool withTexCoords = format != VertexFormat::PositionNormal;
    model.hasNormals = withNormals ? 1 : 0;

    uint32_t count = 0;
    LexUnsigned(lexer, count);
    if (count > kMaxRecords) {
        ShowError("Bad model:", "vertex count too large");
        return false;
    }
    // Value-initialised: a field the file does not supply (a missing record, a number that
    // does not parse, generated coordinates that are not made) reads as 0.
    Vertex* vertices = new (std::nothrow) Vertex[count]();
    if (vertices == nullptr) {
        ShowError("Bad model:", "not enough memory for the vertices");
        return false;
    }
    // A second vertex block replaces the first.
    delete[] model.vertices;
    model.vertices = vertices;
    model.vertexCount = count;

    for (uint32_t i = 0; i < count; ++i) {
        Vertex& v = vertices[i];
        ReadVec3(lexer, v.position);
        Vec3& lo = model.boundsMin;
        Vec3& hi = model.boundsMax;
        if (v.position.x < lo.x)
            lo.x = v.position.x;
        if (v.position.x > hi.x)
            hi.x = v.position.x;
        if (v.position.y < lo.y)
            lo.y = v.position.y;
        if (v.position.y > hi.y)
            hi.y = v.position.y;
        if (v.position.z < lo.z)
            lo.z = v.position.z;
        if (v.position.z > hi.z)
            hi.z = v.position.z;
        if (withNormals) {
            ReadVec3(lexer, v.normal);
        }
        if (withTexCoords) {
            LexFloat(lexer, v.texCoord[0]);
            LexFloat(lexer, v.texCoord[1]);
        }
    }
    if (format == VertexFormat::PositionNormal && !GenerateTexCoords(model)) {
        return false;
    }
    SkipBlockEnd(lexer);
    return true;
}

bool ReadFaceBlock(A3fLexer& lexer, Model& model) {
    uint32_t count = 0;
    LexUnsigned(lexer, count);
    if (count > kMaxRecords) {
        ShowError("Bad model:", "face count too large");
        return false;
    }
    Face* faces = new (std::nothrow) Face[count]();
    if (faces == nullptr) {
        ShowError("Bad model:", "not enough memory for the faces");
        return false;
    }
    delete[] model.faces;
    model.faces = faces;
    model.faceCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        LexUnsigned(lexer, faces[i].index[0]);
        LexUnsigned(lexer, faces[i].index[1]);
        LexUnsigned(lexer, faces[i].index[2]);
        // The fourth number of a face carries nothing the game uses.
        uint32_t unused = 0;
        LexUnsigned(lexer, unused);
    }
    SkipBlockEnd(lexer);
    return true;
}

void ReadColor(A3fLexer& lexer, float (&color)[4]) {
    for (float& channel : color) {
        LexFloat(lexer, channel);
    }
}

// The ALPHA words pick the alpha rule by number, whatever their names suggest; anything else,
// a number included, is mode 10.
int32_t AlphaModeOf(const char* word) {
    static const char* const kWords[] = {"NONE",       "LUMINANCE", "ILLUMINANCE", "BLACK_MASK",
                                         "RED",        "GREEN",     "BLUE",        "RED_MASK",
                                         "GREEN_MASK", "BLUE_MASK"};
    for (int32_t mode = 0; mode < 10; ++mode) {
        if (Is(word, kWords[mode])) {
            return mode;
        }
    }
    return 10;
}

void ReadTextureBlock(A3fLexer& lexer, Model& model) {
    Word word;
    while (LexWord(lexer, word) && !Is(word, "}")) {
        Word value;
        if (Is(word, "FILE")) {
            if (LexWord(lexer, value)) {
                std::memcpy(model.textureFile, value, sizeof value);
            }
        } else if (Is(word, "ALPHA")) {
            if (LexWord(lexer, value)) {
                model.alphaMode = AlphaModeOf(value);
            }
        }
    }
}

void ReadMaterialBlock(A3fLexer& lexer, Model& model) {
    Word word;
    while (LexWord(lexer, word) && !Is(word, "}")) {
        if (Is(word, "NAME")) {
            Word value;
            if (LexWord(lexer, value)) {
                std::memcpy(model.materialName, value, sizeof value);
            }
        } else if (Is(word, "AMBIENT")) {
            ReadColor(lexer, model.ambient);
        } else if (Is(word, "DIFFUSE")) {
            ReadColor(lexer, model.diffuse);
        } else if (Is(word, "SPECULAR")) {
            ReadColor(lexer, model.specular);
        } else if (Is(word, "EMISSION")) {
            ReadColor(lexer, model.emission);
        } else if (Is(word, "SHININESS")) {
            LexUnsigned(lexer, model.shininess);
        } else if (Is(word, "TEXTURE")) {
            ReadTextureBlock(lexer, model);
        }
    }
}

// Every block writes the same fields, so the last one to set a field wins; only the texture
// file is reset per block.
void ReadMaterialList(A3fLexer& lexer, Model& model) {
    uint32_t count = 0;
    LexUnsigned(lexer, count);
    // Nothing is allocated per block, and the walk stops at the end of the text, so any count
    // is taken as it stands.
    for (uint32_t i = 0; i < count; ++i) {
        model.textureFile[0] = '\0';
        Word opening;
        // At the end of the text every block still to come would only do the reset above.
        if (!LexWord(lexer, opening)) {
            break;
        }
        if (Is(opening, "}")) {
            continue;
        }
        ReadMaterialBlock(lexer, model);
    }
}

// LoadModel walks the faces straight into the vertex array, so a face that names a vertex
// past the end is refused here, once all blocks are known.
bool FaceIndicesInRange(const Model& model) {
    for (uint32_t i = 0; i < model.faceCount; ++i) {
        for (uint32_t index : model.faces[i].index) {
            if (index >= model.vertexCount) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool ParseA3F(const char* text, std::size_t length, const char* fileName, Model& model) {
    model.alphaMode = 0;
    A3fLexer lexer = MakeA3fLexer(text, length);
    Word word;
    LexWord(lexer, word);
    if (!Is(word, "A3F")) {
        ShowError("Not an .a3f file:", fileName);
        return false;
    }
    bool haveVertices = false;
    bool haveFaces = false;
    while (!LexAtEnd(lexer)) {
        LexWord(lexer, word);
        // The "{" after a top-level word is optional; one attached to the word is not this
        // brace but part of an unrecognised word.
        LexOptionalChar(lexer, '{');
        if (Is(word, "VERSION")) {
            float version;
            if (LexFloat(lexer, version)) {
                LexOptionalChar(lexer, '}');
            }
        } else if (Is(word, "COMMENT")) {
            Word skipped;
            while (LexWord(lexer, skipped) && !Is(skipped, "}")) {
            }
        } else if (Is(word, "VERTICES")) {
            if (!ReadVertexBlock(lexer, model)) {
                return false;
            }
            haveVertices = true;
        } else if (Is(word, "FACES")) {
            if (!ReadFaceBlock(lexer, model)) {
                return false;
            }
            haveFaces = true;
        } else if (Is(word, "MATERIALS")) {
            ReadMaterialList(lexer, model);
        }
        // Any other word, the "}" that closes a material list among them, is passed over.
    }
    if (!haveVertices) {
        ShowError("Failed to find section VERTICES:", fileName);
        return false;
    }
    if (!haveFaces) {
        ShowError("Failed to find section FACES:", fileName);
        return false;
    }
    if (!FaceIndicesInRange(model)) {
        ShowError("Bad model:", "face index out of range");
        return false;
    }
    SetIdentity(model.transform);
    model.motion = Vec3{0.0f, 0.0f, 0.0f};
    model.loaded = 1;
    return true;
}

bool LoadA3F(const char* fileName, Model& model) {
    model.alphaMode = 0;
    const std::string mediaPath = MediaPath(fileName);
    const char* path = mediaPath.c_str();
    std::vector<uint8_t> text;
    std::string openFault;
    const ReadFileResult read = ReadWholeFile(path, text, kMaxModelFileBytes, openFault);
    if (read == ReadFileResult::CannotOpen) {
        ShowError("Could not open file:", (mediaPath + " (" + openFault + ")").c_str());
        return false;
    }
    // A file that does not fit in memory is as unusable as one too large to accept.
    if (read == ReadFileResult::TooLarge || read == ReadFileResult::NoMemory) {
        ShowError("Bad model: file too large:", path);
        return false;
    }
    // A read that stopped early is parsed as far as it came, like an end of file. Its boxes
    // name the whole path, as the ones above do, so the player sees which folder was used.
    if (!ParseA3F(reinterpret_cast<const char*>(text.data()), text.size(), path, model)) {
        return false;
    }
    model.textureId =
        model.textureFile[0] != '\0' ? LoadTexture(model.textureFile, model.alphaMode) : 0;
    return true;
}

void FreeModelArrays(Model& model) {
    delete[] model.vertices;
    delete[] model.faces;
    model.vertices = nullptr;
    model.faces = nullptr;
    // A count never outlives its array, so nothing can walk a released one.
    model.vertexCount = 0;
    model.faceCount = 0;
}
