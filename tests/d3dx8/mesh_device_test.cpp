// X-file meshes on a real device, through the mesh manager's chain: load,
// clone to the engine's vertex format, normals, attribute sort, and subsets
// drawn and read back from the screen.
#include "device_folder_fixture.h"
#include "file_variants.h"
#include "image_files.h"

#include <math.h>

#include <algorithm>
#include <array>

namespace {

// The adjacency entry of an edge that no other face shares.
constexpr DWORD k_noFace = 0xFFFFFFFF;
constexpr DWORD k_sort = D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT;
constexpr float k_quarterTurn = 1.5707963f;

// A cube of two materials taking turns side by side, its sides wound
// clockwise seen from outside, with texture coordinates (u = x, v = y) and
// without normals; and in a frame moved 5 along z a panel of a third
// material facing -z, without texture coordinates.
const char k_cubeFile[] = R"(xof 0302txt 0032
Material Grey { 0.5;0.5;0.5;1.0;; 4.0; 0.25;0.25;0.25;; 0.0;0.0;0.0;; }
Mesh Cube {
 8;
 -1;-1;-1;, -1;1;-1;, 1;1;-1;, 1;-1;-1;,
 -1;-1;1;, -1;1;1;, 1;1;1;, 1;-1;1;;
 6;
 4;0,1,2,3;, 4;7,6,5,4;, 4;4,5,1,0;, 4;3,2,6,7;, 4;1,5,6,2;, 4;3,7,4,0;;
 MeshTextureCoords { 8; -1;-1;, -1;1;, 1;1;, 1;-1;, -1;-1;, -1;1;, 1;1;, 1;-1;; }
 MeshMaterialList {
  2; 6; 0,1,0,1,0,1;;
  { Grey }
  Material Hull {
   0.0;0.0;1.0;0.5;; 8.0; 1.0;1.0;1.0;; 0.1;0.2;0.3;;
   TextureFilename { "textures\Hull.bmp"; }
  }
 }
}
Frame Flag {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1;; }
 Mesh Panel {
  4; -1;-1;0;, -1;1;0;, 1;1;0;, 1;-1;0;;
  1; 4;0,1,2,3;;
  MeshMaterialList { 1; 1; 0;; Material Red { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }
 }
}
)";

// Two panels in the z = 0 plane facing -z, left of the middle material 1,
// right of it material 0; no normals; the left one's corners at u 0.25, the
// right one's at 0.75.
const char k_panelsFile[] = R"(xof 0302txt 0032
Mesh Panels {
 8;
 -2;-1;0;, -2;1;0;, -0.2;1;0;, -0.2;-1;0;,
 0.2;-1;0;, 0.2;1;0;, 2;1;0;, 2;-1;0;;
 2;
 4;0,1,2,3;, 4;4,5,6,7;;
 MeshTextureCoords { 8; 0.25;0.5;, 0.25;0.5;, 0.25;0.5;, 0.25;0.5;, 0.75;0.5;, 0.75;0.5;, 0.75;0.5;, 0.75;0.5;; }
 MeshMaterialList {
  2; 2; 1,0;;
  Material Left { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
  Material Right { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
 }
}
)";

using Triangle = std::array<float, 9>;   // three corners' positions

// What the tests read back from a mesh's own buffers: positions, normals
// and texture coordinates where the format has them, 16-bit indices,
// attributes.
struct MeshContents {
    // Normals and texture coordinates stay empty when the format lacks them. There are three
    // indices and one attribute for each face.
    std::vector<D3DXVECTOR3> positions, normals;
    std::vector<std::pair<float, float>> uvs;
    std::vector<DWORD>       indices, attributes;

    // Gives the face by positions instead of vertex numbers, so that faces can be compared across
    // an optimisation that renumbers the vertices.
    Triangle Corners(DWORD face) const
    {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const D3DXVECTOR3& p = positions[indices[face * 3 + k]];
            t[k * 3] = p.x, t[k * 3 + 1] = p.y, t[k * 3 + 2] = p.z;
        }
        return t;
    }
};

// Expects 16-bit indices, so it must not be given a mesh made with D3DXMESH_32BIT. A failed lock
// is recorded with EXPECT, since a function that returns a value cannot use ASSERT.
MeshContents Read(ID3DXMesh* mesh)
{
    MeshContents contents;
    // Position, then the normal and one pair of texture coordinates where the format has them.
    const bool hasNormals = (mesh->GetFVF() & D3DFVF_NORMAL) != 0;
    const bool hasUvs = (mesh->GetFVF() & D3DFVF_TEX1) != 0;
    // The vertex size in floats: 5 for position and texture coordinates, 8 with a normal between
    // them.
    const DWORD floats = 3 + (hasNormals ? 3 : 0) + (hasUvs ? 2 : 0);
    BYTE* data = nullptr;
    EXPECT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
    for (DWORD v = 0; data && v < mesh->GetNumVertices(); ++v) {
        const float* vertex = (const float*)data + v * floats;
        contents.positions.push_back(D3DXVECTOR3(vertex[0], vertex[1], vertex[2]));
        if (hasNormals) contents.normals.push_back(D3DXVECTOR3(vertex[3], vertex[4], vertex[5]));
        // Texture coordinates come last in the vertex, so they are found from its end whether or
        // not there is a normal.
        if (hasUvs) contents.uvs.push_back({vertex[floats - 2], vertex[floats - 1]});
    }
    EXPECT_EQ(mesh->UnlockVertexBuffer(), D3D_OK);
    EXPECT_EQ(mesh->LockIndexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
    for (DWORD i = 0; data && i < mesh->GetNumFaces() * 3; ++i) contents.indices.push_back(((const WORD*)data)[i]);
    EXPECT_EQ(mesh->UnlockIndexBuffer(), D3D_OK);
    DWORD* attributes = nullptr;
    EXPECT_EQ(mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes), D3D_OK);
    if (attributes) contents.attributes.assign(attributes, attributes + mesh->GetNumFaces());
    EXPECT_EQ(mesh->UnlockAttributeBuffer(), D3D_OK);
    return contents;
}

// Every neighbour named for an edge holds that edge's two corners, and
// neighbours name each other; returns the number of open edges.
int CheckAdjacency(const MeshContents& mesh, const DWORD* adjacency)
{
    const DWORD faces = (DWORD)mesh.attributes.size();
    int open = 0;
    for (DWORD f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e) {
            const DWORD g = adjacency[f * 3 + e];
            if (g == k_noFace) {
                ++open;
                continue;
            }
            EXPECT_LT(g, faces);
            // The bad index is already recorded above; going on would read outside the mesh.
            if (g >= faces) continue;
            EXPECT_NE(g, f);
            const Triangle a = mesh.Corners(f), b = mesh.Corners(g);
            // Edge e runs from corner e to the next one, so edge 2 joins corners 2 and 0. Corners
            // match by exact position, which lets two faces be neighbours even when they use
            // separate vertices at the same place.
            for (int corner : {e, (e + 1) % 3}) {
                bool shared = false;
                for (int k = 0; k < 3; ++k)
                    shared = shared || std::equal(&a[corner * 3], &a[corner * 3 + 3], &b[k * 3]);
                EXPECT_TRUE(shared) << "face " << f << " edge " << e << " neighbour " << g;
            }
            // The neighbour's own three entries must name this face; reaching their end means that
            // the link goes one way only.
            EXPECT_NE(std::find(&adjacency[g * 3], &adjacency[g * 3 + 3], f), &adjacency[g * 3 + 3]);
        }
    return open;
}

// Holds what one load returns and releases it after the test. Tests call Load first, then, if they
// need normals, CloneWithNormals, which swaps the mesh but leaves the adjacency and materials
// alone. Load does not release earlier results, so a test should load successfully only once. A
// failed assertion in these helpers leaves just the helper, so callers must check for it
// themselves.
class MeshFileTest : public DeviceFolderTest {
protected:
    void TearDown() override
    {
        // The pointers are null when a load failed or never ran. Releasing comes before the base
        // teardown, so that nothing made from the device outlives the test's use of it.
        for (IUnknown* object : {(IUnknown*)m_mesh, (IUnknown*)m_adjacency, (IUnknown*)m_materials})
            if (object) object->Release();
        DeviceFolderTest::TearDown();
    }

    // The mesh manager's load: system memory, adjacency and materials asked for.
    void Load(const char* file, const char* text, const char* name)
    {
        // The file is written under one spelling and loaded by another, with backslashes and, in
        // the cube's case, a capital letter.
        WriteFile(file, text);
        ASSERT_EQ(D3DXLoadMeshFromX(name, D3DXMESH_SYSTEMMEM, m_device, &m_adjacency, &m_materials, &m_materialCount,
                                    &m_mesh),
                  D3D_OK);
        ASSERT_NE(m_mesh, nullptr);
        ASSERT_NE(m_adjacency, nullptr);
        ASSERT_NE(m_materials, nullptr);
    }
    void LoadCube() { Load("resource/models/cube.x", k_cubeFile, "resource\\models\\Cube.x"); }

    // The loaded mesh replaced by its clone in the engine's vertex format,
    // with normals computed from the load's adjacency.
    void CloneWithNormals()
    {
        ID3DXMesh* clone = nullptr;
        ASSERT_EQ(m_mesh->CloneMeshFVF(m_mesh->GetOptions(), k_meshFvf, m_device, &clone), D3D_OK);
        // The old mesh goes only once the clone exists; if cloning fails, m_mesh still holds the
        // loaded one for TearDown to release.
        m_mesh->Release();
        m_mesh = clone;
        ASSERT_EQ(D3DXComputeNormals(m_mesh, Adjacency()), D3D_OK);
    }

    // Three entries a face, valid after a successful Load and only for the face order of the
    // loaded mesh. After an optimisation the adjacency which that call returned must be used
    // instead.
    const DWORD* Adjacency() const { return (const DWORD*)m_adjacency->GetBufferPointer(); }

    ID3DXMesh*   m_mesh = nullptr;
    ID3DXBuffer* m_adjacency = nullptr;
    ID3DXBuffer* m_materials = nullptr;
    DWORD        m_materialCount = 0;
};

void ExpectColour(const D3DCOLORVALUE& actual, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, a);
}

// Both meshes of the file arrive as one. The cube gives 8 vertices and 6 x 2 faces, the panel 4
// and 2. Each side's material number appears twice, once for each of its triangles, and the
// panel's material 0 becomes 2 because the cube's two materials come before it in the merged list.
TEST_F(MeshFileTest, LoadMergesTheFilesMeshesWithTheirMaterialsAndAdjacency)
{
    ASSERT_NO_FATAL_FAILURE(LoadCube());
    // Cube: a vertex a corner, two triangles a side; panel: four and two.
    EXPECT_EQ(m_mesh->GetNumVertices(), 12u);
    EXPECT_EQ(m_mesh->GetNumFaces(), 14u);
    EXPECT_EQ(m_mesh->GetFVF(), (DWORD)(D3DFVF_XYZ | D3DFVF_TEX1));
    EXPECT_EQ(m_mesh->GetOptions(), (DWORD)D3DXMESH_SYSTEMMEM);
    const MeshContents contents = Read(m_mesh);
    EXPECT_EQ(contents.attributes, (std::vector<DWORD>{0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 2, 2}));
    for (DWORD v = 0; v < 12; ++v) {
        const D3DXVECTOR3& p = contents.positions[v];
        // The merged mesh has one vertex format, so the panel gets texture coordinates too, all
        // zero.
        const std::pair<float, float> uv = v < 8 ? std::pair{p.x, p.y} : std::pair{0.0f, 0.0f};
        EXPECT_EQ(contents.uvs[v], uv) << v;
        EXPECT_FLOAT_EQ(p.z, v < 8 ? p.z : 5.0f) << v;   // the panel, under its frame
    }

    ASSERT_EQ(m_materialCount, 3u);
    // The buffer may be larger than the array, as the texture names need room as well.
    ASSERT_GE(m_materials->GetBufferSize(), 3 * sizeof(D3DXMATERIAL));
    const D3DXMATERIAL* materials = (const D3DXMATERIAL*)m_materials->GetBufferPointer();
    ExpectColour(materials[0].MatD3D.Diffuse, 0.5f, 0.5f, 0.5f, 1.0f);
    // The file gives only three numbers for specular and emissive colours; their alpha is expected
    // as 1.
    ExpectColour(materials[0].MatD3D.Specular, 0.25f, 0.25f, 0.25f, 1.0f);
    EXPECT_FLOAT_EQ(materials[0].MatD3D.Power, 4.0f);
    EXPECT_EQ(materials[0].pTextureFilename, nullptr);
    ExpectColour(materials[1].MatD3D.Diffuse, 0.0f, 0.0f, 1.0f, 0.5f);
    ExpectColour(materials[1].MatD3D.Emissive, 0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_FLOAT_EQ(materials[1].MatD3D.Power, 8.0f);
    ASSERT_NE(materials[1].pTextureFilename, nullptr);
    // The single backslash in the file is part of the name, not the start of an escape.
    EXPECT_STREQ(materials[1].pTextureFilename, "textures\\Hull.bmp");
    ExpectColour(materials[2].MatD3D.Diffuse, 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(materials[2].pTextureFilename, nullptr);

    // The cube is closed; the panel's two triangles meet only at their diagonal.
    ASSERT_EQ(m_adjacency->GetBufferSize(), 14u * 3 * sizeof(DWORD));
    // The panel's triangles have six edges, two of them the shared diagonal, which leaves four
    // open. The cube must add none.
    EXPECT_EQ(CheckAdjacency(contents, Adjacency()), 4);
    // The limit of 12 rules out both open edges and links from the cube to the panel's faces, 12
    // and 13.
    for (DWORD f = 0; f < 12; ++f)
        for (int e = 0; e < 3; ++e) EXPECT_LT(Adjacency()[f * 3 + e], 12u) << f;
}

TEST_F(MeshFileTest, CloneToTheMeshFormatKeepsPositionsAndTexturesAndComputedNormalsFaceOut)
{
    ASSERT_NO_FATAL_FAILURE(LoadCube());
    const MeshContents loaded = Read(m_mesh);
    ASSERT_NO_FATAL_FAILURE(CloneWithNormals());
    EXPECT_EQ(m_mesh->GetFVF(), k_meshFvf);
    EXPECT_EQ(m_mesh->GetOptions(), (DWORD)D3DXMESH_SYSTEMMEM);
    ASSERT_EQ(m_mesh->GetNumVertices(), 12u);
    const MeshContents cloned = Read(m_mesh);
    // Cloning keeps the face order and the vertex numbers. That is why the adjacency from the load
    // can still be used to compute the clone's normals.
    EXPECT_EQ(cloned.indices, loaded.indices);
    EXPECT_EQ(cloned.attributes, loaded.attributes);
    // A corner at (1, 1, 1) has length sqrt(3), so each part of its unit normal is 1 / sqrt(3). A
    // side's diagonal gives two of its corners two triangles and the others one, so this result
    // needs every side to count equally, as weighting by angle does: two corners of 45 degrees
    // equal one of 90.
    const float third = 1.0f / sqrtf(3.0f);
    for (DWORD v = 0; v < 12; ++v) {
        SCOPED_TRACE(v);
        const D3DXVECTOR3& p = cloned.positions[v];
        EXPECT_EQ(p, loaded.positions[v]);
        EXPECT_EQ(cloned.uvs[v], loaded.uvs[v]);
        const D3DXVECTOR3& n = cloned.normals[v];
        // A cube corner's normal points out along its diagonal; the panel faces -z.
        const D3DXVECTOR3 expected = v < 8 ? D3DXVECTOR3(p.x * third, p.y * third, p.z * third) : D3DXVECTOR3(0, 0, -1);
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
        EXPECT_NEAR(n.z, expected.z, 1e-5f);
    }
}

// Compares the mesh before and after sorting: the attribute table must describe the new order, and
// the faces must be the same ones.
TEST_F(MeshFileTest, AttributeSortGivesEachSubsetOneRunOfFacesAndKeepsTheFaces)
{
    ASSERT_NO_FATAL_FAILURE(LoadCube());
    ASSERT_NO_FATAL_FAILURE(CloneWithNormals());
    const MeshContents before = Read(m_mesh);
    std::vector<DWORD> adjacency(14 * 3);
    // The call reads the old adjacency and writes the new one, three entries for each of the 14
    // faces.
    ASSERT_EQ(m_mesh->OptimizeInplace(k_sort, Adjacency(), adjacency.data(), nullptr, nullptr), D3D_OK);
    const MeshContents after = Read(m_mesh);

    DWORD count = 0;
    // Called without a table it gives only the number of ranges. Asserting that number keeps the
    // next call within the array of three.
    ASSERT_EQ(m_mesh->GetAttributeTable(nullptr, &count), D3D_OK);
    ASSERT_EQ(count, 3u);
    D3DXATTRIBUTERANGE ranges[3];
    ASSERT_EQ(m_mesh->GetAttributeTable(ranges, &count), D3D_OK);
    // Three sides of two triangles each use material 0 and three use material 1; the panel's two
    // faces follow, so the runs start at 0, 6 and 12.
    const DWORD starts[3] = {0, 6, 12}, counts[3] = {6, 6, 2};
    for (DWORD r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(ranges[r].AttribId, r);
        EXPECT_EQ(ranges[r].FaceStart, starts[r]);
        EXPECT_EQ(ranges[r].FaceCount, counts[r]);
        // The range's vertices are exactly those its faces use, from lowest to highest.
        const auto first = after.indices.begin() + ranges[r].FaceStart * 3;
        const auto last = first + ranges[r].FaceCount * 3;
        EXPECT_EQ(ranges[r].VertexStart, *std::min_element(first, last));
        EXPECT_EQ(ranges[r].VertexStart + ranges[r].VertexCount - 1, *std::max_element(first, last));
        for (DWORD f = ranges[r].FaceStart; f < ranges[r].FaceStart + ranges[r].FaceCount; ++f)
            EXPECT_EQ(after.attributes[f], r);
    }

    // The same triangles with the same attributes, only reordered.
    auto faces = [](const MeshContents& mesh) {
        // Both lists are sorted, so any order of faces within a subset passes. The corners are
        // compared in sequence, so a face that was turned over, or started at another corner,
        // would not match.
        std::vector<std::pair<DWORD, Triangle>> list;
        for (DWORD f = 0; f < mesh.attributes.size(); ++f) list.push_back({mesh.attributes[f], mesh.Corners(f)});
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(faces(after), faces(before));
    // Checks the adjacency returned by the sort against the new face order: the panel's four open
    // edges remain and no link is lost.
    EXPECT_EQ(CheckAdjacency(after, adjacency.data()), 4);
}

// Each failure has its own result: a file that is not there, one without an X header, and a valid
// one whose mesh has no faces.
TEST_F(MeshFileTest, MissingOrBrokenFilesGiveNoMeshAndALogLine)
{
    WriteFile("models/notes.x", "a note, not a mesh");
    WriteFile("models/empty.x", "xof 0302txt 0032\nMesh Empty { 0;; 0;; }\n");
    struct Case {
        const char* name;
        HRESULT     result;
        const char* reason;
    } cases[] = {
        {"models\\gone.x", D3DERR_NOTFOUND, "cannot open \"models\\gone.x\""},
        {"models\\notes.x", D3DXERR_INVALIDDATA, "\"models\\notes.x\": "},
        {"models\\empty.x", D3DXERR_LOADEDMESHASNODATA, "\"models\\empty.x\" holds no faces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = StderrOf([&] {
            EXPECT_EQ(D3DXLoadMeshFromX(c.name, D3DXMESH_SYSTEMMEM, m_device, &m_adjacency, &m_materials,
                                        &m_materialCount, &m_mesh),
                      c.result);
        });
        // The members start as null and must still be null after a failed load, since TearDown
        // releases whatever is not.
        EXPECT_EQ(m_mesh, nullptr);
        EXPECT_EQ(m_adjacency, nullptr);
        EXPECT_EQ(m_materials, nullptr);
        EXPECT_NE(log.find(std::string("d3dx8: D3DXLoadMeshFromX: ") + c.reason), std::string::npos) << log;
    }
}

// Three vertices an instance: 21,845 instances fill 16-bit indices exactly,
// one more needs D3DXMESH_32BIT, as Direct3D's meshes do.
TEST_F(MeshFileTest, SixteenBitIndicesAddressAtMost65535Vertices)
{
    // 43 x 508 = 21,844 references and the mesh itself make 21,845 instances, or 65,535 vertices.
    // The other file has 5 x 4,369 + 1 = 21,846, or 65,538.
    WriteFile("models/full.x", "xof 0302txt 0032\n" + ReferencedMeshFile(1, 43, 508));
    WriteFile("models/over.x", "xof 0302txt 0032\n" + ReferencedMeshFile(1, 5, 4369));
    struct Case {
        const char* name;
        DWORD       options;
        HRESULT     result;
        DWORD       vertices;
    } cases[] = {
        {"models\\full.x", D3DXMESH_SYSTEMMEM, D3D_OK, 65535},
        {"models\\over.x", D3DXMESH_SYSTEMMEM, D3DERR_INVALIDCALL, 0},
        {"models\\over.x", D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT, D3D_OK, 65538},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ID3DXMesh* mesh = nullptr;
        const std::string log = StderrOf([&] {
            // The adjacency and the materials are optional, so all three of their pointers may be
            // null.
            EXPECT_EQ(D3DXLoadMeshFromX(c.name, c.options, m_device, nullptr, nullptr, nullptr, &mesh), c.result);
        });
        if (c.result != D3D_OK) {
            EXPECT_EQ(mesh, nullptr);
            // The message can name the file outright because only one row of the table fails.
            EXPECT_NE(log.find("\"models\\over.x\" has 65538 vertices, more than 16-bit indices address"),
                      std::string::npos)
                << log;
            continue;
        }
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetNumVertices(), c.vertices);
        // Three vertices for every face: instances lying on the same spot are not welded together.
        EXPECT_EQ(mesh->GetNumFaces(), c.vertices / 3);
        EXPECT_EQ(mesh->GetOptions(), c.options);
        // This mesh is local to the loop, so the fixture's teardown does not release it.
        mesh->Release();
    }
}

TEST_F(MeshFileTest, FilesMultiplyingTheirMeshesPastTheBoundAreRefused)
{
    // 32 x 33 + 1 = 1,057 instances of 1,024 triangles make 1,082,368, just past the bound of
    // 1,048,576. The 32-bit option is set so that the limit on 16-bit indices cannot be the reason
    // for the refusal.
    WriteFile("models/many.x", "xof 0302txt 0032\n" + ReferencedMeshFile(1024, 32, 33));
    const std::string log = StderrOf([&] {
        EXPECT_EQ(D3DXLoadMeshFromX("models\\many.x", D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT, m_device, &m_adjacency,
                                    &m_materials, &m_materialCount, &m_mesh),
                  D3DXERR_INVALIDDATA);
    });
    EXPECT_EQ(m_mesh, nullptr);
    EXPECT_NE(log.find("\"models\\many.x\": the meshes add up to more than 1048576 triangles"), std::string::npos)
        << log;
}

// The panels through the mesh manager's whole chain into a drawable mesh,
// in front of a perspective camera 5 before them.
class PanelsTest : public MeshFileTest {
protected:
    // Each step needs the one before it, and a failed assertion in a helper returns only from that
    // helper, hence the check after every call.
    void SetUp() override
    {
        MeshFileTest::SetUp();
        if (HasFatalFailure()) return;
        Load("models/panels.x", k_panelsFile, "models\\Panels.x");
        if (HasFatalFailure()) return;
        CloneWithNormals();
        if (HasFatalFailure()) return;
        std::vector<DWORD> adjacency(m_mesh->GetNumFaces() * 3);
        ASSERT_EQ(m_mesh->OptimizeInplace(k_sort, Adjacency(), adjacency.data(), nullptr, nullptr), D3D_OK);
        const DWORD drawable = D3DXMESH_MANAGED | D3DXMESH_VB_WRITEONLY;
        ID3DXMesh* copy = nullptr;
        ASSERT_EQ(m_mesh->CloneMeshFVF(drawable, k_meshFvf, m_device, &copy), D3D_OK);
        // This clone is dropped at once. The next optimisation works on m_mesh, which must still
        // be usable after a clone has been taken from it.
        copy->Release();
        // Uses the adjacency from the first sort, as the faces have moved since the load. No new
        // adjacency is asked for, because nothing later needs it.
        ASSERT_EQ(m_mesh->OptimizeInplace(k_sort | D3DXMESHOPT_VERTEXCACHE, adjacency.data(), nullptr, nullptr,
                                          nullptr),
                  D3D_OK);
        ASSERT_EQ(m_mesh->CloneMeshFVF(drawable, k_meshFvf, m_device, &m_drawable), D3D_OK);

        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye(0, 0, -5), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        // An eighth of a turn, 45 degrees, from the top to the bottom of the view, with the 800 x
        // 600 screen's proportions.
        D3DXMatrixPerspectiveFovLH(&projection, k_quarterTurn / 2, 4.0f / 3.0f, 1.0f, 100.0f);
        ASSERT_EQ(m_device->SetTransform(D3DTS_VIEW, &view), D3D_OK);
        ASSERT_EQ(m_device->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    }
    void TearDown() override
    {
        // Null if SetUp stopped early. It is released before the base teardown for the same reason
        // as the loaded objects.
        if (m_drawable) m_drawable->Release();
        MeshFileTest::TearDown();
    }

    // One frame: the clear, then the subsets in order.
    void Draw(std::initializer_list<DWORD> subsets)
    {
        ClearTo(k_clear);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        for (DWORD subset : subsets) EXPECT_EQ(m_drawable->DrawSubset(subset), D3D_OK) << subset;
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    }

    static constexpr D3DCOLOR k_clear = 0xFF000080;
    // The panels' middles lie 1.1 either side of the axis; the gap between them on it.
    const int m_offset = (int)lround(1.1 / (5 * tan(k_quarterTurn / 4) * 4 / 3) * 400);
    // Half the view's height at distance 5 is 5 x tan(22.5 degrees) = 2.07, and half its width
    // 2.76. 1.1 / 2.76 of 400 pixels is 159, so the middles are at x 241 and 559. Both members
    // need m_offset, which must stay declared before them.
    const int m_left = 400 - m_offset, m_right = 400 + m_offset;

    ID3DXMesh* m_drawable = nullptr;
};

// Subset numbers follow the materials, not the order of faces in the file: the left panel comes
// first but has material 1, so subset 0 is the right one.
TEST_F(PanelsTest, DrawSubsetDrawsOnlyThatSubsetsFacesLitByTheirComputedNormals)
{
    D3DMATERIAL8 material = {};
    material.Diffuse = {0.5f, 1.0f, 0.25f, 1.0f};
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    // The light travels along +z and the panels' normals point to -z, so the diffuse factor is 1.
    // Wrong or reversed normals would leave the panels dark.
    light.Direction = {0, 0, 1};   // from the camera: faces turned to it are lit fully, others black
    ASSERT_EQ(m_device->SetLight(0, &light), D3D_OK);
    ASSERT_EQ(m_device->LightEnable(0, TRUE), D3D_OK);

    // The material's diffuse colour in bytes: 0.5 is 80, 1.0 is FF and 0.25 is 40.
    const D3DCOLOR lit = 0xFF80FF40;
    struct Case {
        DWORD    subset;
        // Subset 2 has no faces: drawing it must succeed and leave the screen clear.
        D3DCOLOR atLeft, atRight;
    } cases[] = {{0, k_clear, lit}, {1, lit, k_clear}, {2, k_clear, k_clear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subset);
        Draw({c.subset});
        EXPECT_TRUE(NearColor(Pixel(m_left, 300), c.atLeft));
        EXPECT_TRUE(NearColor(Pixel(m_right, 300), c.atRight));
        // The gap reaches about 29 pixels either side of x 400. The panels' upper edge is near y
        // 155, so the next check at y 100 looks above them.
        EXPECT_TRUE(NearColor(Pixel(400, 300), k_clear));
        EXPECT_TRUE(NearColor(Pixel(m_right, 100), k_clear));
    }
}

TEST_F(PanelsTest, UnlitSubsetsShowTheirTextureThroughTheirCoordinates)
{
    // Texel 0 red, texel 1 green; the left panel's corners sample the first, the right's the second.
    WriteFile("textures/two.bmp", EncodeBmp(TestImage{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}}));
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(m_device, "textures\\two.bmp", D3DX_DEFAULT, D3DX_DEFAULT, 4, 0,
                                           D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_TRIANGLE,
                                           D3DX_FILTER_TRIANGLE, 0, nullptr, nullptr, &texture),
              D3D_OK);
    ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
    // With lighting off and no colour in the vertices, the texture's colour shows unchanged. All
    // corners of a panel share one coordinate, and u 0.25 and 0.75 are the centres of a two-texel
    // row, so each panel has a single pure colour.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    Draw({0, 1});
    EXPECT_TRUE(NearColor(Pixel(m_left, 300), 0xFFFF0000));
    EXPECT_TRUE(NearColor(Pixel(m_right, 300), 0xFF00FF00));
    EXPECT_TRUE(NearColor(Pixel(400, 300), k_clear));
    texture->Release();
}

} // namespace
