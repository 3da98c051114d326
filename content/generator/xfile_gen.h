// Meshes of the demo content, built from simple solids and written as text X
// files: one Mesh per frame, frames nested as listed, materials declared at
// the top and referenced by name, normals written or left out.
#pragma once

#include <string>
#include <vector>

struct Vec {
    float x, y, z;
};

enum class Solid {
    Box,        // size: extent in x, y, z
    Cylinder,   // along y: size.x diameter, size.y height; segments around
    Barrel,     // a cylinder along z: size.x diameter, size.z length
    Hull,       // size: beam, depth, length; a pointed bow at +z, a narrower keel
};

struct SolidSpec {
    Solid kind;
    Vec   centre;
    Vec   size;
    int   segments;   // around a cylinder, along each side of a hull
    int   material;   // index into the file's materials; a hull's deck takes the next, its keel the one after
};

struct FrameSpec {
    const char*            name;
    int                    parent;   // index of an earlier frame, -1 at the top
    Vec                    offset;   // translation of the frame in its parent
    std::vector<SolidSpec> solids;   // one mesh of all of them; none for a bare frame
};

struct MaterialSpec {
    const char* name;
    float       r, g, b;
    float       power;
    const char* texture;   // "" for none
};

struct XFileSpec {
    const char*               path;      // below the resource folder, '/' separated
    bool                      normals;   // write MeshNormals
    std::vector<MaterialSpec> materials;
    std::vector<FrameSpec>    frames;
};

// The file's text.
std::string BuildXFile(const XFileSpec& spec);
