// The X-file reader and the merge of its meshes into one triangle list.
#include "file_variants.h"
#include "xfile_merge.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const char kHeader[] = "xof 0302txt 0032\n";

// The header goes in front of the body, so callers pass objects only. Tests of the header itself,
// of cut files and of the binary form call ParseXFile directly instead.
bool Parse(const std::string& body, XScene& scene, std::string& error)
{
    std::string file = kHeader + body;
    return ParseXFile((const unsigned char*)file.data(), file.size(), scene, error);
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failure the merge still runs and the result may be empty,
// which is why callers ASSERT a size before they index into the mesh.
MergedMesh Merge(const std::string& body)
{
    XScene scene;
    std::string error;
    MergedMesh merged;
    EXPECT_TRUE(Parse(body, scene, error)) << error;
    EXPECT_TRUE(MergeXScene(scene, merged, error)) << error;
    return merged;
}

// The tolerance of 1e-5 is absolute for each component, which suits the small coordinates used
// here. It absorbs the rounding of matrix products and of normalised vectors.
void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-5f);
    EXPECT_NEAR(actual.y, y, 1e-5f);
    EXPECT_NEAR(actual.z, z, 1e-5f);
}

// The triangle's corner positions, in order.
std::vector<D3DXVECTOR3> Corners(const MergedMesh& mesh, size_t triangle)
{
    std::vector<D3DXVECTOR3> corners;
    // Three consecutive indices make a triangle, so triangle 1 reads indices 3, 4 and 5. Nothing
    // checks the range: the caller must know that the mesh has that many triangles.
    for (int k = 0; k < 3; ++k) corners.push_back(mesh.vertices[mesh.indices[triangle * 3 + k]].position);
    return corners;
}

// Two meshes under nested frames, the second frame's matrix written after its
// mesh, a template and a header to skip, materials inline and by reference.
const char kFramedFile[] = R"(
template Vector {
 <3D82AB5E-62DA-11cf-AB39-0020AF71E433>
 FLOAT x; FLOAT y; FLOAT z;
}
Header { 1; 0; 1; }
Material Shared {
 0.0; 0.0; 1.0; 1.0;; 8.0; 0.5; 0.5; 0.5;; 0.0; 0.0; 0.0;;
 TextureFilename { "textures\Hull.bmp"; }
}
Frame Outer {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
 Frame Inner {
  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,5,0,1;; }
  Mesh First {
   3; 0;0;0;, 1;0;0;, 0;1;0;;
   1; 3;0,1,2;;
   MeshMaterialList { 2; 1; 1;;
    Material Red { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
    { Shared }
   }
  }
 }
}
Frame Later {
 Mesh Second {
  4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
  1; 4;0,1,2,3;;
  MeshMaterialList { 1; 1; 0;; { Red } }
 }
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,7,1;; }
}
)";

TEST(XFileMerge, FramesApplyInnerThenOuterAndMaterialsConcatenate)
{
    MergedMesh mesh = Merge(kFramedFile);
    ASSERT_EQ(mesh.attributes.size(), 3u);   // the triangle, then the quad's two

    // v x Inner x Outer: scaled by 2, moved up 5, then right 10.
    std::vector<D3DXVECTOR3> first = Corners(mesh, 0);
    // Corner (1,0,0) shows the order: Inner gives (2,5,0), then Outer gives (12,5,0). With Outer
    // applied first, x would be (1 + 10) * 2 = 22.
    ExpectVector(first[0], 10.0f, 5.0f, 0.0f);
    ExpectVector(first[1], 12.0f, 5.0f, 0.0f);
    ExpectVector(first[2], 10.0f, 7.0f, 0.0f);
    // The later frame's matrix still applies to the mesh written before it.
    ExpectVector(Corners(mesh, 1)[0], 0.0f, 0.0f, 7.0f);

    // The first mesh brings two materials and the second brings one. A reference appends a further
    // copy to the list, so Red stands in it twice.
    ASSERT_EQ(mesh.materials.size(), 3u);
    EXPECT_EQ(mesh.materials[0].faceColor[0], 1.0f);             // Red
    EXPECT_EQ(mesh.materials[1].faceColor[2], 1.0f);             // Shared, by reference
    EXPECT_EQ(mesh.materials[1].power, 8.0f);
    // The raw string of the file and this escaped literal both hold a single backslash, so the
    // reader must take it as a plain character and not as the start of an escape.
    EXPECT_EQ(mesh.materials[1].textureFilename, "textures\\Hull.bmp");
    EXPECT_EQ(mesh.materials[2].faceColor[0], 1.0f);             // Red again, for the second mesh
    // The first mesh's only face names its material 1, which stays 1. The quad names material 0 of
    // its own list, becomes 0 + 2 = 2, and passes that to both of its triangles.
    EXPECT_EQ(mesh.attributes, (std::vector<DWORD>{1, 2, 2}));   // second mesh offset by two
}

// A polygon with n corners becomes n - 2 triangles that share its first corner, so the pentagon
// 0,1,2,3,4 gives 0,1,2 then 0,2,3 then 0,3,4. The second face is already a triangle and keeps its
// corner order 4,3,2.
TEST(XFileMerge, PolygonsAreFanTriangulated)
{
    MergedMesh mesh = Merge(R"(Mesh {
 5; 0;0;0;, 1;0;0;, 2;1;0;, 1;2;0;, 0;2;0;;
 2; 5;0,1,2,3,4;, 3;4,3,2;;
 MeshMaterialList { 2; 2; 1, 0;; Material {1;1;1;1;;0;0;0;0;;0;0;0;;} Material {1;1;1;1;;0;0;0;0;;0;0;0;;} }
})");
    // Three triangles from the pentagon and one from the triangle, with three indices each, make
    // 12.
    ASSERT_EQ(mesh.indices.size(), 12u);
    std::vector<DWORD> positionOrder;
    for (DWORD index : mesh.indices) positionOrder.push_back((DWORD)(mesh.vertices[index].position.x * 10 + mesh.vertices[index].position.y));
    // (x*10 + y) names the corner: 0, 10, 21, 12, 2.
    EXPECT_EQ(positionOrder, (std::vector<DWORD>{0, 10, 21, 0, 21, 12, 0, 12, 2, 2, 12, 21}));
    // The face list reads 1, 0. The pentagon's 1 is repeated for each of its three triangles, so
    // attributes count triangles and not faces of the file.
    EXPECT_EQ(mesh.attributes, (std::vector<DWORD>{1, 1, 1, 0}));
    // Without normals nothing tells two corners at one position apart, so both faces share the
    // five positions of the file.
    EXPECT_EQ(mesh.vertices.size(), 5u);
}

TEST(XFileMerge, PerCornerNormalsSplitSharedPositions)
{
    // Two quads folded along the shared edge x = 0, each with its own normal.
    MergedMesh mesh = Merge(R"(Mesh {
 6; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;, 0;1;1;, 0;0;1;;
 2; 4;0,1,2,3;, 4;5,4,1,0;;
 MeshNormals { 2; 0;0;-1;, -1;0;0;; 2; 4;0,0,0,0;, 4;1,1,1,1;; }
 MeshTextureCoords { 6; 0;0;, 0;1;, 1;1;, 1;0;, 0.5;0.5;, 0.25;0.75;; }
})");
    EXPECT_TRUE(mesh.hasNormals);
    // Six positions are in the file. Positions 0 and 1 lie on the fold and are used with both
    // normals, so each needs a second vertex: 6 + 2 = 8.
    EXPECT_EQ(mesh.vertices.size(), 8u);   // the two edge positions appear twice
    for (size_t t = 0; t < mesh.attributes.size(); ++t) {
        // Each quad gives two triangles and faces keep their file order, so triangles 0 and 1
        // carry the normal (0,0,-1) and triangles 2 and 3 carry (-1,0,0).
        const float expectedX = t < 2 ? 0.0f : -1.0f;
        for (int k = 0; k < 3; ++k) {
            const MergedVertex& v = mesh.vertices[mesh.indices[t * 3 + k]];
            ExpectVector(v.normal, expectedX, 0.0f, expectedX == 0.0f ? -1.0f : 0.0f);
        }
    }
    // Texture coordinates follow the position, whatever the normal.
    const MergedVertex& far = mesh.vertices[mesh.indices[6]];
    // Index 6 is the first corner of triangle 2, where the second quad begins. That face starts
    // with position 5, whose texture coordinates are the sixth pair in the list, 0.25 and 0.75.
    ExpectVector(far.position, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(far.u, 0.25f);
    EXPECT_FLOAT_EQ(far.v, 0.75f);
}

// Transforming a normal by the frame matrix itself would tilt it the wrong way under uneven
// scaling. For the stretch in x, the inverse transpose turns (0.707, 0.707, 0) into (0.354, 0.707,
// 0), which normalises to (1, 2, 0) / sqrt(5), while the plain matrix would give (2, 1, 0) /
// sqrt(5).
TEST(XFileMerge, NormalsFollowTheInverseTransposeOfTheFrame)
{
    struct Case {
        const char* matrix;
        D3DXVECTOR3 expected;
    } cases[] = {
        // Stretching x by 2 tilts a 45-degree normal toward y.
        {"2,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1", D3DXVECTOR3(1.0f / sqrtf(5.0f), 2.0f / sqrtf(5.0f), 0.0f)},
        // A mirror in x keeps the normal pointing away from the surface.
        {"-1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1", D3DXVECTOR3(-sqrtf(0.5f), sqrtf(0.5f), 0.0f)},
        // A rotation of 90 degrees about z.
        {"0,1,0,0, -1,0,0,0, 0,0,1,0, 3,3,3,1", D3DXVECTOR3(-sqrtf(0.5f), sqrtf(0.5f), 0.0f)},
    };
    for (const Case& c : cases) {
        // The triangle lies in the plane x + y = 0, so the normal written in the file really is
        // perpendicular to it. In the rotation case the matrix also moves by (3,3,3), which must
        // leave the normal unchanged.
        MergedMesh mesh = Merge(std::string("Frame { FrameTransformMatrix { ") + c.matrix + ";; }\n" +
                                "Mesh { 3; 0;0;0;, 1;-1;0;, 1;-1;1;; 1; 3;0,1,2;;\n"
                                " MeshNormals { 1; 0.70710678;0.70710678;0;; 1; 3;0,0,0;; } } }");
        ASSERT_FALSE(mesh.vertices.empty()) << c.matrix;
        ExpectVector(mesh.vertices[0].normal, c.expected.x, c.expected.y, c.expected.z);
    }
}

TEST(XFileMerge, MeshWithoutNormalsKeepsOneVertexAPositionOrGetsSmoothNormalsBesideOthers)
{
    // Both triangles run clockwise seen from -z. For the first, the edges (0,1,0) and (1,1,0) have
    // the cross product (0,0,-1), which is the smooth normal expected further down.
    const std::string plain = "Mesh { 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,3;; }\n";
    MergedMesh alone = Merge(plain);
    EXPECT_FALSE(alone.hasNormals);
    EXPECT_FALSE(alone.hasTexCoords);
    EXPECT_EQ(alone.vertices.size(), 4u);

    // One mesh with normals is enough to set hasNormals for the whole merged mesh, so the mesh
    // without them has to get computed ones. Its four vertices come first because it is written
    // first.
    MergedMesh mixed = Merge(plain + "Mesh { 3; 0;0;5;, 0;1;5;, 1;0;5;; 1; 3;0,1,2;;\n"
                                     " MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; } }");
    ASSERT_TRUE(mixed.hasNormals);
    for (size_t v = 0; v < 4; ++v) ExpectVector(mixed.vertices[v].normal, 0.0f, 0.0f, -1.0f);   // clockwise faces -z
    // The winding of this second mesh would give -z, but its file says +z. Expecting +z shows that
    // normals from the file are kept and not computed again.
    ExpectVector(mixed.vertices[4].normal, 0.0f, 0.0f, 1.0f);
}

TEST(XFileMerge, FacesWithoutMaterialListGetOneMaterialEach)
{
    // With no list at all the faces still need a valid attribute, so the merge adds one default
    // material without a texture and the face takes index 0.
    MergedMesh one = Merge("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }");
    ASSERT_EQ(one.materials.size(), 1u);
    EXPECT_EQ(one.materials[0].faceColor[0], 1.0f);
    EXPECT_EQ(one.materials[0].textureFilename, "");
    EXPECT_EQ(one.attributes, (std::vector<DWORD>{0}));

    // An empty list counts as none; a mesh without faces adds no material.
    MergedMesh three = Merge("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList { 0; 0;; } }\n"
                             "Mesh { 0;; 0;; }\n"
                             "Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }");
    // Two of the three meshes have faces, which gives two materials. The last mesh is therefore
    // offset by 1, because the empty mesh between them takes no slot.
    EXPECT_EQ(three.materials.size(), 2u);
    EXPECT_EQ(three.attributes, (std::vector<DWORD>{0, 1}));
}

TEST(XFileMerge, ShortFaceMaterialListRepeatsItsLastEntry)
{
    // Three faces but only two entries in the face list. Faces 0 and 1 take their own entries, and
    // face 2 takes the last entry again, which is 1.
    MergedMesh mesh = Merge(R"(Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 3; 3;0,1,2;, 3;0,1,2;, 3;0,1,2;;
 MeshMaterialList { 2; 2; 0, 1;; Material {1;1;1;1;;0;0;0;0;;0;0;0;;} Material {1;1;1;1;;0;0;0;0;;0;0;0;;} } })");
    EXPECT_EQ(mesh.attributes, (std::vector<DWORD>{0, 1, 1}));
}

TEST(XFileMerge, MeshReferencedFromAFrameIsAddedUnderItsMatrix)
{
    MergedMesh mesh = Merge("Mesh Shape { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }\n"
                            "Frame { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,9,1;; } { Shape } }");
    // The mesh counts once where it is defined at the top level and once more where the frame
    // refers to it. The first copy has no matrix, and the second is moved by 9 along z.
    ASSERT_EQ(mesh.attributes.size(), 2u);
    ExpectVector(Corners(mesh, 0)[0], 0.0f, 0.0f, 0.0f);
    ExpectVector(Corners(mesh, 1)[0], 0.0f, 0.0f, 9.0f);
}

// Instances come out in file order: the definition at the top level, the two references in the
// inner frame, then the one in the outer frame. Repeated references are not merged into one.
TEST(XFileMerge, NestedFramesReferencingAMeshAddItUnderEveryMatrixOnTheWay)
{
    MergedMesh mesh = Merge("Mesh Shape { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }\n"
                            "Frame { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,9,1;; }\n"
                            " Frame { FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 1,0,0,1;; }\n"
                            "  { Shape } { Shape } }\n"
                            " { Shape } }");
    ASSERT_EQ(mesh.attributes.size(), 4u);
    ASSERT_EQ(mesh.vertices.size(), 12u);   // each instance its own vertices
    // Shape has no material list, so each of its four instances brings a default material of its
    // own.
    EXPECT_EQ(mesh.materials.size(), 4u);
    ExpectVector(Corners(mesh, 0)[1], 0.0f, 1.0f, 0.0f);
    // Corner (0,1,0) doubles to (0,2,0) and moves to (1,2,0) in the inner frame, then the outer
    // frame adds 9 to z. The reference in the outer frame gets only that last step and ends at
    // (0,1,9).
    ExpectVector(Corners(mesh, 1)[1], 1.0f, 2.0f, 9.0f);
    ExpectVector(Corners(mesh, 2)[1], 1.0f, 2.0f, 9.0f);
    ExpectVector(Corners(mesh, 3)[1], 0.0f, 1.0f, 9.0f);
}

// Builds a binary X file: the same tokens the text form writes.
class BinaryWriter {
public:
    BinaryWriter() : m_bytes("xof 0302bin 0032") {}
    // Copies the value as it lies in memory, as Dword and Floats do, so the bytes come out
    // little-endian only on a little-endian machine.
    BinaryWriter& Token(uint16_t t) { return Raw(&t, 2); }
    // The length stands before the characters and no terminator follows. A string is laid out in
    // the same way but has one more 32-bit value after its characters.
    BinaryWriter& Name(const std::string& s) { return Token(1).Dword((uint32_t)s.size()).Raw(s.data(), s.size()); }
    BinaryWriter& String(const std::string& s) { return Token(2).Dword((uint32_t)s.size()).Raw(s.data(), s.size()).Dword(20); }
    // One list may span several fields of an object. The test below writes the face count, the
    // corner count and the three corner indices as a single list of five.
    BinaryWriter& Integers(const std::vector<uint32_t>& v)
    {
        Token(6).Dword((uint32_t)v.size());
        for (uint32_t x : v) Dword(x);
        return *this;
    }
    BinaryWriter& Floats(const std::vector<float>& v)
    {
        Token(7).Dword((uint32_t)v.size());
        for (float x : v) Raw(&x, 4);
        return *this;
    }
    BinaryWriter& Open() { return Token(10); }
    BinaryWriter& Close() { return Token(11); }
    BinaryWriter& Dword(uint32_t v) { return Raw(&v, 4); }
    // Refers to the writer's own buffer, so the writer must outlive every pointer taken from it.
    const std::string& Bytes() const { return m_bytes; }

private:
    BinaryWriter& Raw(const void* p, size_t n)
    {
        m_bytes.append((const char*)p, n);
        return *this;
    }
    std::string m_bytes;
};

TEST(XFileMerge, BinaryFileReadsAsTheTextForm)
{
    BinaryWriter w;
    // The eleven floats of the material are four for the face colour, one for the power and three
    // each for the two remaining colours. The last three Close calls end the material, the
    // material list and the mesh, in that order.
    w.Name("Mesh").Open()
        .Integers({3}).Floats({0, 0, 0, 0, 1, 0, 1, 0, 0})
        .Integers({1, 3, 0, 1, 2})
        .Name("MeshMaterialList").Open().Integers({1, 1, 0})
        .Name("Material").Open().Floats({0.25f, 0.5f, 0.75f, 1, 4, 0, 0, 0, 0, 0, 0})
        .Name("TextureFilename").Open().String("skin.tga").Close()
        .Close().Close().Close();
    XScene scene;
    std::string error;
    // Parse would put the text header in front, so the binary bytes go to ParseXFile directly.
    ASSERT_TRUE(ParseXFile((const unsigned char*)w.Bytes().data(), w.Bytes().size(), scene, error)) << error;
    MergedMesh mesh;
    ASSERT_TRUE(MergeXScene(scene, mesh, error)) << error;
    ASSERT_EQ(mesh.vertices.size(), 3u);
    ExpectVector(mesh.vertices[1].position, 0.0f, 1.0f, 0.0f);
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_EQ(mesh.materials[0].faceColor[1], 0.5f);
    EXPECT_EQ(mesh.materials[0].power, 4.0f);
    EXPECT_EQ(mesh.materials[0].textureFilename, "skin.tga");

    // Cut anywhere, the binary file fails cleanly or reads a prefix.
    for (size_t size = 0; size < w.Bytes().size(); ++size) {
        XScene cut;
        // The result is not checked because a cut can fall where the objects read so far are
        // complete. What matters is that each length returns.
        ParseXFile((const unsigned char*)w.Bytes().data(), size, cut, error);
    }
}

TEST(XFileMerge, HostileFilesFailWithAReason)
{
    const std::string red = "Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n";
    const std::string triangle = "3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;";
    // The frames are never closed, yet the expected message is about nesting: the depth limit has
    // to stop the reader before it reaches the end of the file.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "Frame {";
    // Several cases sit just past a limit: 1024 * 32 * 33 is 1081344 triangles, while 32 * 32
    // repeats would be exactly 1048576. The name of 260 characters and the list of 65537 materials
    // are each one over.
    struct Case {
        std::string file;
        const char* reason;   // part of the message
    } cases[] = {
        {"", "not an X file"},
        {"xof 0302tzip0032", "compressed"},
        {"xof 0302txt 0016", "float size"},
        {kHeader + std::string("Mesh { 3; 0;0;0;, 0;1"), "end of file"},
        {kHeader + std::string("Mesh { 4000000000; 0;0;0;; }"), "count larger than the file"},
        {kHeader + std::string("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 4000000000; 0,1,2;; }"), "count larger"},
        {kHeader + std::string("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,7;; }"), "face index 7 out of range"},
        {kHeader + std::string("Mesh { ") + triangle + " MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 3;0,0,0;; } }",
         "normal faces do not match"},
        {kHeader + std::string("Mesh { ") + triangle + " MeshNormals { 1; 0;0;1;; 1; 3;0,0,3;; } }",
         "normal index 3 out of range"},
        {kHeader + std::string("Mesh { ") + triangle + " MeshTextureCoords { 1; 0;0;; } }", "texture coordinates"},
        {kHeader + std::string("Mesh { ") + triangle + " MeshMaterialList { 1; 1; 5;; { Red } } }", "unknown material"},
        {kHeader + std::string("Mesh { ") + triangle +
             " MeshMaterialList { 1; 1; 5;; Material {1;1;1;1;;0;0;0;0;;0;0;0;;} } }",
         "material index 5 out of range"},
        {kHeader + std::string("Mesh { ") + triangle + " MeshMaterialList { 3; 1; 0;; } }", "declares 3 materials"},
        {kHeader + std::string("Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"open; } }"),
         "unterminated string"},
        {kHeader + std::string("Mesh { 3; 0;0;0;, 0;1.2.3;0;, 1;0;0;; }"), "malformed number"},
        {kHeader + std::string("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2.5;; }"), "index expected"},
        {kHeader + deep, "nested too deeply"},
        {kHeader + std::string("Frame { Frame { "), "end of file"},
        {kHeader + std::string("Mesh { ") + triangle + " 17 }", "unexpected data"},
        {kHeader + std::string("} {"), "object expected"},
        // 1024 triangles, 32 x 33 times: over a million triangles from a 13 KB file.
        {kHeader + ReferencedMeshFile(1024, 32, 33), "add up to more than 1048576 triangles"},
        {kHeader + red + ReferencedMeshFile(1, 16, 64, ReferencedMaterials(64)), "or 65536 materials"},
        {kHeader + red + ReferencedMeshFile(1, 0, 0, ReferencedMaterials(65537)), "more than 65536 materials"},
        {kHeader + std::string("Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"") + std::string(260, 'a') +
             "\"; } }",
         "texture file name longer than 259 characters"},
    };
    for (const Case& c : cases) {
        XScene scene;
        MergedMesh merged;
        std::string error;
        // The merge runs only after a successful parse, so the reason may come from either stage,
        // and the first failure is the one reported.
        bool ok = ParseXFile((const unsigned char*)c.file.data(), c.file.size(), scene, error) &&
                  MergeXScene(scene, merged, error);
        // Some of these files run to many kilobytes, so a failure message shows only the first 200
        // characters.
        const std::string start = c.file.substr(0, 200);
        EXPECT_FALSE(ok) << start;
        EXPECT_NE(error.find(c.reason), std::string::npos) << start << "\n  error: " << error;
        // A merge that fails must not hand back part of a mesh. This also holds when the parse
        // failed and the merge never ran.
        EXPECT_TRUE(merged.vertices.empty());
    }
}

TEST(XFileMerge, EveryTruncationOfATextFileFailsCleanlyOrReadsAPrefix)
{
    const std::string file = kHeader + std::string(kFramedFile);
    for (size_t size = 0; size < file.size(); ++size) {
        XScene scene;
        MergedMesh merged;
        std::string error;
        // A cut file that still parses goes on to the merge, whose result is left open. A cut file
        // that does not parse must give a message.
        if (ParseXFile((const unsigned char*)file.data(), size, scene, error)) MergeXScene(scene, merged, error);
        else EXPECT_FALSE(error.empty()) << size;
    }
}

} // namespace
