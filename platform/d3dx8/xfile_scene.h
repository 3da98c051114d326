// An X file read into plain data: every mesh of the file with the matrices of
// the frames above it composed, in file order. Reading knows the templates the
// mesh loader needs (Frame, FrameTransformMatrix, Mesh, MeshNormals,
// MeshTextureCoords, MeshMaterialList, Material, TextureFilename) and skips
// every other object; indices are checked by the merge, not here.
#pragma once

#include <d3dx8math.h>

#include <string>
#include <vector>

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
    D3DXMATRIX               transform;          // mesh space to file space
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

struct XScene {
    std::vector<XMesh> meshes;
};

// Reads a text or binary X file. A mesh referenced from a frame by name
// ("{ name }") is added again under that frame's matrices. False with error
// set ("line 12: ...") for a malformed or truncated file.
bool ParseXFile(const unsigned char* data, size_t size, XScene& scene, std::string& error);
