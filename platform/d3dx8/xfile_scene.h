// An X file read into plain data: every mesh of the file once, and every place
// it is drawn with the matrices of the frames above it composed, in file
// order. Reading knows the templates the mesh loader needs (Frame,
// FrameTransformMatrix, Mesh, MeshNormals, MeshTextureCoords,
// MeshMaterialList, Material, TextureFilename) and skips every other object;
// indices are checked by the merge, not here.
#pragma once

#include <d3dx8math.h>

#include <string>
#include <vector>

// Bounds of what one file may build, far above any model the game draws: a
// file whose frames name its meshes over and over is refused, not built.
const size_t kMaxXTriangles = 1 << 20;
const size_t kMaxXMaterials = 1 << 16;
const size_t kMaxXTextureName = 259;   // MAX_PATH less its terminator

struct XMaterial {
    float       faceColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};   // r, g, b, a
    float       power = 0.0f;
    float       specular[3] = {0.0f, 0.0f, 0.0f};
    float       emissive[3] = {0.0f, 0.0f, 0.0f};
    std::string textureFilename;                         // "" when none
};

// Polygons as their corner counts and all their corners, in file order.
struct XPolygons {
    std::vector<DWORD> cornerCounts;
    std::vector<DWORD> corners;
};

struct XMesh {
    std::vector<D3DXVECTOR3> positions;
    XPolygons                faces;              // position indices
    bool                     hasNormals = false;
    std::vector<D3DXVECTOR3> normals;
    XPolygons                normalFaces;        // normal index of each face corner
    bool                     hasTexCoords = false;
    std::vector<float>       texCoords;          // u, v of each position
    std::vector<DWORD>       faceMaterials;      // as listed: may be shorter than the faces
    std::vector<XMaterial>   materials;
};

// One place a mesh is drawn: where it stands in the file, or a frame's
// reference to a top-level mesh by name ("{ name }").
struct XMeshInstance {
    size_t     mesh;                             // index in XScene::meshes
    D3DXMATRIX transform;                        // mesh space to file space
};

struct XScene {
    std::vector<XMesh>         meshes;
    std::vector<XMeshInstance> instances;
};

// Reads a text or binary X file. False with error set ("line 12: ...") for a
// malformed or truncated file, or one with more than kMaxXMaterials materials
// in its meshes or a texture name longer than kMaxXTextureName.
bool ParseXFile(const unsigned char* data, size_t size, XScene& scene, std::string& error);
