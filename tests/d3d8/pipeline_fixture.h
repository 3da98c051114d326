// Drawing helpers of the pipeline tests: pre-transformed quads and
// triangles, lit triangles in front of an identity camera, small textures.
#pragma once

#include "device_fixture.h"

#include <stdio.h>
#include <stdlib.h>

#include <initializer_list>
#include <vector>

// FVF 0x144: pixels of the back buffer.
struct ScreenVertex {
    float    x, y, z, rhw;
    D3DCOLOR diffuse;
    float    u, v;
};
constexpr DWORD k_screenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// FVF 0x112: a mesh vertex.
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
constexpr DWORD k_meshFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

class PipelineTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        ClearTo(0xFF000000);
    }

    // A scene around one draw call, which must succeed.
    template <class Vertex>
    void DrawUp(DWORD fvf, D3DPRIMITIVETYPE type, UINT primitives, const std::vector<Vertex>& vertices)
    {
        ASSERT_EQ(m_device->SetVertexShader(fvf), D3D_OK);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        EXPECT_EQ(m_device->DrawPrimitiveUP(type, primitives, vertices.data(), sizeof(Vertex)), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    }

    // A quad of pixels [left, right) x [top, bottom) in one colour, texture
    // coordinates 0..u, 0..v across it.
    void DrawScreenQuad(float left, float top, float right, float bottom, D3DCOLOR color, float z = 0.0f,
                        float u = 1.0f, float v = 1.0f)
    {
        DrawUp<ScreenVertex>(k_screenFvf, D3DPT_TRIANGLESTRIP, 2,
                             {{left, top, z, 1.0f, color, 0.0f, 0.0f},
                              {right, top, z, 1.0f, color, u, 0.0f},
                              {left, bottom, z, 1.0f, color, 0.0f, v},
                              {right, bottom, z, 1.0f, color, u, v}});
    }

    // A small triangle around the screen's centre at depth z, all its
    // vertices with one normal, wound clockwise on the screen. World, view
    // and projection are identities unless the test set them.
    void DrawLitPatch(float nx, float ny, float nz, float z = 0.5f)
    {
        const float s = 0.02f;
        DrawUp<MeshVertex>(k_meshFvf, D3DPT_TRIANGLELIST, 1,
                           {{-s, -s, z, nx, ny, nz, 0, 0}, {0, s, z, nx, ny, nz, 0, 0}, {s, -s, z, nx, ny, nz, 0, 0}});
    }

    // A managed A8R8G8B8 texture of width x height texels, rows top-down.
    IDirect3DTexture8* MakeTexture(UINT width, UINT height, const std::vector<D3DCOLOR>& texels)
    {
        IDirect3DTexture8* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
        if (!texture) return nullptr;
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
                ((D3DCOLOR*)((BYTE*)locked.pBits + y * locked.Pitch))[x] = texels[y * width + x];
        EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
        return texture;
    }

    void SetStage(DWORD stage, std::initializer_list<std::pair<D3DTEXTURESTAGESTATETYPE, DWORD>> states)
    {
        for (const auto& state : states) ASSERT_EQ(m_device->SetTextureStageState(stage, state.first, state.second), D3D_OK);
    }
};

// Colours off by a rounding step or two compare equal.
inline ::testing::AssertionResult NearColor(D3DCOLOR actual, D3DCOLOR expected, int tolerance = 2)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (int)((actual >> shift) & 0xFF), e = (int)((expected >> shift) & 0xFF);
        if (abs(a - e) > tolerance) {
            char text[64];
            snprintf(text, sizeof(text), "%06X is not near %06X", (unsigned)(actual & 0xFFFFFF),
                     (unsigned)(expected & 0xFFFFFF));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
