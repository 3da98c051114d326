// Everything a device's Set* calls change, as one plain record: the device's
// current state, and the values a state block holds.
#pragma once

#include <d3d8.h>

#include <vector>

class D3D8Texture;
class D3D8VertexBuffer;
class D3D8IndexBuffer;

constexpr DWORD k_renderStateCount = 256;   // the largest D3DRS value is 173
constexpr DWORD k_stageCount       = 8;
constexpr DWORD k_stageStateCount  = 32;    // the largest D3DTSS value is 28
// Light indices are sparse in the API; this many are kept.
constexpr DWORD k_lightIndexLimit = 1024;

// The transforms the device keeps; the vertex-blending world matrices
// beyond the first are not emulated.
enum TransformSlot {
    k_view,
    k_projection,
    k_texture0,
    k_world = k_texture0 + 8,
    k_transformSlots
};

// The slot of a transform; false for one the device does not keep.
bool TransformSlotOf(D3DTRANSFORMSTATETYPE type, int& slot);

struct LightSlot {
    D3DLIGHT8 light;
    bool      defined = false;
    bool      enabled = false;
};

struct DeviceState {
    DWORD        render[k_renderStateCount];
    DWORD        stage[k_stageCount][k_stageStateCount];
    D3DMATRIX    transform[k_transformSlots];
    D3DVIEWPORT8 viewport;
    D3DMATERIAL8 material;
    std::vector<LightSlot> lights;   // by light index
    D3D8Texture*      texture[k_stageCount];
    D3D8VertexBuffer* stream;
    UINT              stride;
    D3D8IndexBuffer*  indices;
    UINT              baseVertex;
    DWORD             fvf;
};

// Direct3D 8's state of a new device.
void SetDefaultState(DeviceState& state, const D3DVIEWPORT8& viewport, bool depthBuffer, bool softwareVertices);

// The light LightEnable creates at an index that has none: white,
// directional, pointing along +z.
D3DLIGHT8 DefaultLight();

// A render state's float value, stored in its DWORD.
float StateFloat(DWORD value);
