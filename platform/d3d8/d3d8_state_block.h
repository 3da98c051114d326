// A state block: the values of the states it holds, and which states those
// are. Recording fills it without touching the device; Capture refreshes its
// values from the device; Apply hands them to the device.
#pragma once

#include "d3d8_state.h"

#include <stdint.h>

#include <bitset>
#include <vector>

class D3D8Device;

// Which of Count numbered states a block holds, listed so that applying
// the block visits only those.
template <size_t Count>
class HeldStates {
public:
    void Hold(DWORD index)
    {
        if (m_held[index]) return;
        m_held.set(index);
        m_list.push_back((uint16_t)index);
    }
    void HoldAll()
    {
        for (DWORD i = 0; i < Count; ++i) Hold(i);
    }
    const std::vector<uint16_t>& List() const { return m_list; }

private:
    std::bitset<Count>    m_held;
    std::vector<uint16_t> m_list;
};

class StateBlock {
public:
    StateBlock();

    void RecordRenderState(DWORD state, DWORD value);
    void RecordStageState(DWORD stage, DWORD type, DWORD value);
    void RecordTransform(int slot, const D3DMATRIX& matrix);
    void RecordViewport(const D3DVIEWPORT8& viewport);
    void RecordMaterial(const D3DMATERIAL8& material);
    void RecordLight(DWORD index, const D3DLIGHT8& light);
    void RecordLightEnable(DWORD index, bool enable);
    void RecordTexture(DWORD stage, D3D8Texture* texture);
    void RecordStream(D3D8VertexBuffer* buffer, UINT stride);
    void RecordIndices(D3D8IndexBuffer* buffer, UINT baseVertex);
    void RecordFvf(DWORD fvf);

    // Holds every state, with the device's current values.
    void HoldAll(const DeviceState& device);
    // Refreshes the held states' values from the device.
    void Capture(const DeviceState& device);
    void Apply(D3D8Device& device) const;

    // A destroyed resource is no longer set by this block.
    void Forget(const void* resource);

private:
    enum LightBits : unsigned char { k_holdsLight = 1, k_holdsEnable = 2 };

    LightSlot& LightAt(DWORD index);

    DeviceState                                     m_values;
    HeldStates<k_renderStateCount>                  m_render;
    HeldStates<k_stageCount * k_stageStateCount>    m_stage;   // stage * k_stageStateCount + type
    HeldStates<k_transformSlots>                    m_transform;
    HeldStates<k_stageCount>                        m_texture;
    std::vector<unsigned char>                      m_light;   // LightBits by light index
    bool m_viewport = false;
    bool m_material = false;
    bool m_stream   = false;
    bool m_indices  = false;
    bool m_fvf      = false;
};
