// The benchmark's reference: the same meshes drawn straight through OpenGL
// 2.1 in the current context, lit per vertex by one directional light and
// textured, one draw call per subset as the stand-in makes them, with a
// program for each look a shader of the demo gives.
#pragma once

#include <stdint.h>

#include <vector>

struct RawMesh {
    std::vector<float>    vertices;   // x, y, z, nx, ny, nz, u, v
    std::vector<uint32_t> indices;
    std::vector<uint32_t> subsets;    // first index and index count, in pairs
};

// The looks of the demo's model shaders.
enum class RawLook {
    Lit,        // diffuse and ambient, texture modulated
    Specular,   // also a specular highlight, texture modulated twice
    Unlit,      // texture alone, blended over the scene without depth writes, both faces drawn
};

struct RawDraw {
    int     mesh;
    int     texture;   // index into the textures given to Init
    RawLook look;
    float world[16];   // row-vector convention, rows first, as Direct3D keeps it
};

class RawGlScene {
public:
    // Uploads the meshes and one 64 x 64 texture per colour; false with a
    // message on stderr when the program does not build.
    bool Init(const std::vector<RawMesh>& meshes, const std::vector<uint32_t>& textureColours);
    void Release();

    // Draws into the current context and leaves its GL state as it was.
    void DrawFrame(const std::vector<RawDraw>& draws, const float viewProjection[16], const float lightDirection[3]);
    // Waits until the GPU has drawn everything queued.
    static void Finish();

private:
    struct Buffers {
        unsigned vertices = 0, indices = 0;
        std::vector<uint32_t> subsets;
    };
    std::vector<Buffers>  m_meshes;
    struct Program {
        unsigned id = 0;
        int      world = -1, viewProjection = -1, light = -1;
    };
    std::vector<unsigned> m_textures;
    Program               m_programs[3];   // by RawLook
};
