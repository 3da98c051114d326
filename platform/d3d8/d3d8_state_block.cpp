/*
 * Keeps a sparse set of device states: m_values has room for all of them, and the held lists,
 * light bits and flags say which entries count. The Record methods store a value and mark it held,
 * while HoldAll marks everything and then captures. Capture and Apply walk the same marks in
 * opposite directions, one copying from a DeviceState and the other calling the device's Apply
 * methods. Whatever is not marked is neither read from the device nor sent to it.
 */
#include "d3d8_state_block.h"

#include "d3d8_device.h"

StateBlock::StateBlock()
{
    // Gives the arrays defined contents, though nothing is held yet. The empty viewport and the
    // two false flags reach the device only if those states are held later.
    SetDefaultState(m_values, D3DVIEWPORT8{}, false, false);
}

void StateBlock::RecordRenderState(DWORD state, DWORD value)
{
    // Recording the same state twice keeps the later value; Hold ignores an index it already
    // lists, so the state is still applied once.
    m_values.render[state] = value;
    m_render.Hold(state);
}

void StateBlock::RecordStageState(DWORD stage, DWORD type, DWORD value)
{
    m_values.stage[stage][type] = value;
    // Stage and type share one index: stage 2, type 5 is held as 2 * 32 + 5 = 69. The type must
    // stay below k_stageStateCount, or it would run into the next stage's range.
    m_stage.Hold(stage * k_stageStateCount + type);
}

void StateBlock::RecordTransform(int slot, const D3DMATRIX& matrix)
{
    m_values.transform[slot] = matrix;
    m_transform.Hold(slot);
}

void StateBlock::RecordViewport(const D3DVIEWPORT8& viewport)
{
    m_values.viewport = viewport;
    m_viewport        = true;
}

void StateBlock::RecordMaterial(const D3DMATERIAL8& material)
{
    m_values.material = material;
    m_material        = true;
}

LightSlot& StateBlock::LightAt(DWORD index)
{
    // Values and marks grow together, so an index valid in one is valid in the other. Recording
    // light 5 first makes both 6 long, with lights 0 to 4 undefined and unmarked. Growth can move
    // the slots, so a returned reference lasts only until the next call.
    if (index >= m_values.lights.size()) {
        m_values.lights.resize(index + 1);
        m_light.resize(index + 1, 0);
    }
    return m_values.lights[index];
}

void StateBlock::RecordLight(DWORD index, const D3DLIGHT8& light)
{
    LightSlot& slot = LightAt(index);
    slot.light      = light;
    slot.defined    = true;
    // The light and its enable flag have separate bits, because a block may record one without the
    // other.
    m_light[index] |= k_holdsLight;
}

void StateBlock::RecordLightEnable(DWORD index, bool enable)
{
    // LightAt must run first, since it also makes room for m_light[index] on the next line.
    LightAt(index).enabled = enable;
    m_light[index] |= k_holdsEnable;
}

void StateBlock::RecordTexture(DWORD stage, D3D8Texture* texture)
{
    m_values.texture[stage] = texture;
    m_texture.Hold(stage);
}

void StateBlock::RecordStream(D3D8VertexBuffer* buffer, UINT stride)
{
    m_values.stream = buffer;
    m_values.stride = stride;
    m_stream        = true;
}

void StateBlock::RecordIndices(D3D8IndexBuffer* buffer, UINT baseVertex)
{
    m_values.indices    = buffer;
    m_values.baseVertex = baseVertex;
    m_indices           = true;
}

void StateBlock::RecordFvf(DWORD fvf)
{
    m_values.fvf = fvf;
    m_fvf        = true;
}

void StateBlock::HoldAll(const DeviceState& device)
{
    m_render.HoldAll();
    m_stage.HoldAll();
    m_transform.HoldAll();
    m_texture.HoldAll();
    m_light.assign(device.lights.size(), k_holdsLight | k_holdsEnable);
    // Capture writes into existing light slots and never adds any, so the list takes the device's
    // length beforehand.
    m_values.lights.resize(device.lights.size());
    m_viewport = m_material = m_stream = m_indices = m_fvf = true;
    // All marks are set by now, so this one call copies the complete state.
    Capture(device);
}

void StateBlock::Capture(const DeviceState& device)
{
    for (DWORD s : m_render.List()) m_values.render[s] = device.render[s];
    for (DWORD st : m_stage.List()) {
        // Undoes the packing of RecordStageState: 69 / 32 is stage 2 and 69 % 32 is type 5.
        DWORD stage = st / k_stageStateCount, type = st % k_stageStateCount;
        m_values.stage[stage][type] = device.stage[stage][type];
    }
    for (DWORD t : m_transform.List()) m_values.transform[t] = device.transform[t];
    for (DWORD st : m_texture.List()) m_values.texture[st] = device.texture[st];
    for (DWORD i = 0; i < m_light.size(); ++i) {
        // A light the device does not have stays as recorded.
        if (i >= device.lights.size() || !device.lights[i].defined) continue;
        if (m_light[i] & k_holdsLight) {
            m_values.lights[i].light   = device.lights[i].light;
            m_values.lights[i].defined = true;
        }
        if (m_light[i] & k_holdsEnable) m_values.lights[i].enabled = device.lights[i].enabled;
    }
    if (m_viewport) m_values.viewport = device.viewport;
    if (m_material) m_values.material = device.material;
    if (m_stream) {
        m_values.stream = device.stream;
        m_values.stride = device.stride;
    }
    if (m_indices) {
        m_values.indices    = device.indices;
        m_values.baseVertex = device.baseVertex;
    }
    if (m_fvf) m_values.fvf = device.fvf;
}

void StateBlock::Apply(D3D8Device& device) const
{
    for (DWORD s : m_render.List()) device.ApplyRenderState(s, m_values.render[s]);
    for (DWORD st : m_stage.List()) {
        DWORD stage = st / k_stageStateCount, type = st % k_stageStateCount;
        device.ApplyStageState(stage, type, m_values.stage[stage][type]);
    }
    for (DWORD t : m_transform.List()) device.ApplyTransform((int)t, m_values.transform[t]);
    for (DWORD st : m_texture.List()) device.ApplyTexture(st, m_values.texture[st]);
    for (DWORD i = 0; i < m_light.size(); ++i) {
        const LightSlot& slot = m_values.lights[i];
        // An undefined light has no meaningful contents to send, so only its enable flag goes out,
        // if held. The light goes before the flag, so enabling finds it already set.
        if ((m_light[i] & k_holdsLight) && slot.defined) device.ApplyLight(i, slot.light);
        if (m_light[i] & k_holdsEnable) device.ApplyLightEnable(i, slot.enabled);
    }
    if (m_viewport) device.ApplyViewport(m_values.viewport);
    if (m_material) device.ApplyMaterial(m_values.material);
    if (m_stream) device.ApplyStream(m_values.stream, m_values.stride);
    if (m_indices) device.ApplyIndices(m_values.indices, m_values.baseVertex);
    if (m_fvf) device.ApplyFvf(m_values.fvf);
}

void StateBlock::Forget(const void* resource)
{
    // Only the pointers are cleared; the states remain held. A later Apply therefore sets null for
    // that texture, stream or index buffer and does not leave the device's own binding in place.
    for (D3D8Texture*& t : m_values.texture)
        if (t == resource) t = nullptr;
    if (m_values.stream == resource) m_values.stream = nullptr;
    if (m_values.indices == resource) m_values.indices = nullptr;
}
