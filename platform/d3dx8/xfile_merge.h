// Every mesh instance of an X file as one triangle list: positions and
// normals taken to file space through their frames, polygons
// fan-triangulated, a vertex for each distinct (position, normal) pair of an
// instance, and the instances' materials concatenated, each instance's
// attribute ids offset by the materials before it.
#pragma once

#include "xfile_scene.h"

#include <string>
#include <vector>

struct MergedVertex {
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
    float       u, v;
};

struct MergedMesh {
    bool                      hasNormals = false;    // some mesh had MeshNormals
    bool                      hasTexCoords = false;  // some mesh had MeshTextureCoords
    std::vector<MergedVertex> vertices;
    std::vector<DWORD>        indices;               // three a triangle
    std::vector<DWORD>        attributes;            // one a triangle: index into materials
    std::vector<XMaterial>    materials;
};

// A mesh with faces but no material list (or an empty one) gets one default
// material; a mesh without normals in a file where others have them gets
// smooth normals; missing texture coordinates are (0, 0). Meshes without
// faces add nothing. False with error set for indices out of range, normal
// faces that do not match the faces, or instances that add up to more than
// kMaxXTriangles triangles or kMaxXMaterials materials.
bool MergeXScene(const XScene& scene, MergedMesh& merged, std::string& error);
