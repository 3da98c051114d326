// The device's Set* and Get* states and its state blocks. A Set* while a
// block is recorded goes into the block only; otherwise into the device's
// state, which the pipeline reads at each draw.
#include "d3d8_device.h"

#include "d3d8_buffer.h"
#include "d3d8_caps.h"
#include "d3d8_log.h"
#include "d3d8_texture.h"

#include <string.h>

namespace {

// Plain matrix product a times b, each element a row of a against a column of b. Direct3D
// multiplies row vectors from the left, so a vector goes through a first and then b.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Swaps the object a state slot holds a reference on.
template <class Resource>
void Hold(Resource*& slot, Resource* object)
{
    // Retain comes before Drop so that an object already in the slot survives: dropping first
    // could release its last reference and leave the slot pointing at a destroyed object. Either
    // side may be null, so this also fills an empty slot or clears a full one.
    if (object) object->Retain();
    if (slot) slot->Drop();
    slot = object;
}

} // namespace

// Puts the whole state back to its defaults. The references are dropped through Hold first, which
// leaves each slot null, so no object is still held when SetDefaultState fills the state in.
void D3D8Device::StartState()
{
    for (D3D8Texture*& t : m_state.texture) Hold(t, (D3D8Texture*)nullptr);
    Hold(m_state.stream, (D3D8VertexBuffer*)nullptr);
    Hold(m_state.indices, (D3D8IndexBuffer*)nullptr);
    // The default viewport covers the whole target with depth range 0 to 1, so the target's size
    // must be known before this is called.
    D3DVIEWPORT8 viewport = {0, 0, TargetWidth(), TargetHeight(), 0.0f, 1.0f};
    SetDefaultState(m_state, viewport, m_depthStencil != nullptr,
                    (m_creation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0);
    // Raised without comparing, since any of the states may just have changed.
    ++m_programStateSerial;
}

// Finds a light's slot and grows the list on demand: asking for index 5 of an empty list makes
// slots 0 to 5. The limit keeps a stray index from allocating a huge list. Growing can move the
// slots, so the pointer must not be kept across another call.
LightSlot* D3D8Device::LightAt(DWORD index)
{
    if (index >= k_lightIndexLimit) return nullptr;
    if (index >= m_state.lights.size()) m_state.lights.resize(index + 1);
    return &m_state.lights[index];
}

// ---- The setters a state block's Apply uses ----

void D3D8Device::ApplyRenderState(DWORD state, DWORD value)
{
    // The serial rises only on a real change, so setting the same value again costs nothing
    // further on. There is no range check here: the index must already be valid, as SetRenderState
    // ensures before it applies or records.
    if (m_state.render[state] == value) return;
    m_state.render[state] = value;
    ++m_programStateSerial;
}

void D3D8Device::ApplyStageState(DWORD stage, DWORD type, DWORD value)
{
    // Both indices are used unchecked; SetTextureStageState has refused a bad stage or type by
    // then.
    if (m_state.stage[stage][type] == value) return;
    m_state.stage[stage][type] = value;
    ++m_programStateSerial;
}

void D3D8Device::ApplyTransform(int slot, const D3DMATRIX& matrix)
{
    // Transforms, like the viewport and the material, are stored without a comparison and without
    // raising m_programStateSerial.
    m_state.transform[slot] = matrix;
}

void D3D8Device::ApplyViewport(const D3DVIEWPORT8& viewport)
{
    m_state.viewport = viewport;
}

void D3D8Device::ApplyMaterial(const D3DMATERIAL8& material)
{
    m_state.material = material;
}

void D3D8Device::ApplyLight(DWORD index, const D3DLIGHT8& light)
{
    LightSlot* slot = LightAt(index);
    if (!slot) return;
    // Compares the bytes, which is enough to catch an identical light being set again. The defined
    // test is needed because a fresh slot's contents might happen to match before any light was
    // set.
    if (slot->defined && memcmp(&slot->light, &light, sizeof(light)) == 0) return;
    slot->light   = light;
    slot->defined = true;
    ++m_programStateSerial;
}

void D3D8Device::ApplyLightEnable(DWORD index, bool enable)
{
    LightSlot* slot = LightAt(index);
    if (!slot) return;
    // Only a defined light can be skipped as unchanged. Disabling a light that was never set still
    // goes on, because the call has to define it.
    if (slot->defined && slot->enabled == enable) return;
    // Enabling or disabling a light that was never set gives it the default light, so GetLight and
    // GetLightEnable succeed for that index afterwards.
    if (!slot->defined) {
        slot->light   = DefaultLight();
        slot->defined = true;
    }
    slot->enabled = enable;
    ++m_programStateSerial;
}

void D3D8Device::ApplyTexture(DWORD stage, D3D8Texture* texture)
{
    // The state holds its own reference on each bound texture, so the caller may release its own
    // while the texture is still set. Null unbinds the stage.
    if (m_state.texture[stage] == texture) return;
    Hold(m_state.texture[stage], texture);
    ++m_programStateSerial;
}

void D3D8Device::ApplyStream(D3D8VertexBuffer* buffer, UINT stride)
{
    // An unchanged buffer needs no new reference, but the stride is stored either way, as the same
    // buffer may be set again with another one. The serial is left alone, here and in
    // ApplyIndices.
    if (m_state.stream != buffer) Hold(m_state.stream, buffer);
    m_state.stride = stride;
}

void D3D8Device::ApplyIndices(D3D8IndexBuffer* buffer, UINT baseVertex)
{
    if (m_state.indices != buffer) Hold(m_state.indices, buffer);
    m_state.baseVertex = baseVertex;
}

void D3D8Device::ApplyFvf(DWORD fvf)
{
    // The format counts towards m_programStateSerial, unlike the stream and the indices.
    if (m_state.fvf == fvf) return;
    m_state.fvf = fvf;
    ++m_programStateSerial;
}

// ---- Transforms, viewport, material, lights ----

HRESULT D3D8Device::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix)
{
    const char* method = "IDirect3DDevice8::SetTransform";
    int slot;
    // Maps Direct3D's transform number to a place in m_state.transform and refuses numbers that
    // have none, so slot is valid from here on.
    if (!TransformSlotOf(State, slot)) return D3D8Misuse(method, D3DERR_INVALIDCALL, "transform %d", (int)State);
    if (!pMatrix) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no matrix");
    // Checks come before this choice in the setters, so a recorded block holds only values that
    // passed them, and Apply can use them without checking again.
    if (m_recording) m_recording->RecordTransform(slot, *pMatrix);
    else ApplyTransform(slot, *pMatrix);
    return D3D_OK;
}

// Reads the device's state even while a block is recorded, so a value set since BeginStateBlock
// does not show up. The other getters of recorded states work the same way.
HRESULT D3D8Device::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix)
{
    const char* method = "IDirect3DDevice8::GetTransform";
    int slot;
    if (!TransformSlotOf(State, slot)) return D3D8Misuse(method, D3DERR_INVALIDCALL, "transform %d", (int)State);
    if (!pMatrix) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no matrix");
    *pMatrix = m_state.transform[slot];
    return D3D_OK;
}

// The new matrix is pMatrix times the current one.
HRESULT D3D8Device::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix)
{
    const char* method = "IDirect3DDevice8::MultiplyTransform";
    int slot;
    if (!TransformSlotOf(State, slot)) return D3D8Misuse(method, D3DERR_INVALIDCALL, "transform %d", (int)State);
    if (!pMatrix) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no matrix");
    // The right-hand factor is the device's own matrix, also while a block is recorded. What gets
    // recorded is the finished product, not the multiplication, so applying the block later sets
    // that fixed matrix.
    D3DMATRIX product = Multiply(*pMatrix, m_state.transform[slot]);
    if (m_recording) m_recording->RecordTransform(slot, product);
    else ApplyTransform(slot, product);
    return D3D_OK;
}

HRESULT D3D8Device::SetViewport(const D3DVIEWPORT8* pViewport)
{
    const char* method = "IDirect3DDevice8::SetViewport";
    if (!pViewport) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no viewport");
    const D3DVIEWPORT8& v = *pViewport;
    // X and Y are tested first so that the unsigned subtractions cannot wrap. Adding X and Width
    // instead could wrap to a small number and pass. On a 640-wide target, X = 600 with Width =
    // 100 fails, since only 40 columns are left.
    bool inside = v.Width > 0 && v.Height > 0 && v.X <= TargetWidth() && v.Y <= TargetHeight() &&
                  v.Width <= TargetWidth() - v.X && v.Height <= TargetHeight() - v.Y;
    if (!inside)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "%lu x %lu at (%lu,%lu) is not inside the %u x %u target",
                          (unsigned long)v.Width, (unsigned long)v.Height, (unsigned long)v.X, (unsigned long)v.Y,
                          TargetWidth(), TargetHeight());
    // Written as a negated condition so that NaN is refused: any comparison with NaN is false,
    // which makes the whole test fail. Equal ends, such as 0..0, are allowed.
    if (!(v.MinZ >= 0.0f && v.MaxZ <= 1.0f && v.MinZ <= v.MaxZ))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "depth range %g..%g", v.MinZ, v.MaxZ);
    if (m_recording) m_recording->RecordViewport(v);
    else ApplyViewport(v);
    return D3D_OK;
}

HRESULT D3D8Device::GetViewport(D3DVIEWPORT8* pViewport)
{
    if (!pViewport) return D3D8Misuse("IDirect3DDevice8::GetViewport", D3DERR_INVALIDCALL, "no viewport");
    *pViewport = m_state.viewport;
    return D3D_OK;
}

HRESULT D3D8Device::SetMaterial(const D3DMATERIAL8* pMaterial)
{
    if (!pMaterial) return D3D8Misuse("IDirect3DDevice8::SetMaterial", D3DERR_INVALIDCALL, "no material");
    if (m_recording) m_recording->RecordMaterial(*pMaterial);
    else ApplyMaterial(*pMaterial);
    return D3D_OK;
}

HRESULT D3D8Device::GetMaterial(D3DMATERIAL8* pMaterial)
{
    if (!pMaterial) return D3D8Misuse("IDirect3DDevice8::GetMaterial", D3DERR_INVALIDCALL, "no material");
    *pMaterial = m_state.material;
    return D3D_OK;
}

HRESULT D3D8Device::SetLight(DWORD Index, const D3DLIGHT8* pLight)
{
    const char* method = "IDirect3DDevice8::SetLight";
    if (!pLight) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no light");
    // Checked here as well as in LightAt because ApplyLight returns nothing: without this an index
    // too high would be dropped while the caller is told it succeeded.
    if (Index >= k_lightIndexLimit)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "index %lu is beyond the %lu kept", (unsigned long)Index,
                          (unsigned long)k_lightIndexLimit);
    // The types run point, spot, directional without gaps, so the two ends are enough to test.
    if (pLight->Type < D3DLIGHT_POINT || pLight->Type > D3DLIGHT_DIRECTIONAL)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "light type %d", (int)pLight->Type);
    if (pLight->Range < 0.0f) return D3D8Misuse(method, D3DERR_INVALIDCALL, "negative range");
    if (m_recording) m_recording->RecordLight(Index, *pLight);
    else ApplyLight(Index, *pLight);
    return D3D_OK;
}

HRESULT D3D8Device::GetLight(DWORD Index, D3DLIGHT8* pLight)
{
    const char* method = "IDirect3DDevice8::GetLight";
    if (!pLight) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no light");
    // The list may be shorter than the index, and a slot within it may only exist because a higher
    // index was set. With only light 5 set, asking for light 2 or light 9 fails alike.
    if (Index >= m_state.lights.size() || !m_state.lights[Index].defined)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "no light %lu", (unsigned long)Index);
    *pLight = m_state.lights[Index].light;
    return D3D_OK;
}

HRESULT D3D8Device::LightEnable(DWORD Index, BOOL Enable)
{
    if (Index >= k_lightIndexLimit)
        return D3D8Misuse("IDirect3DDevice8::LightEnable", D3DERR_INVALIDCALL, "index %lu is beyond the %lu kept",
                          (unsigned long)Index, (unsigned long)k_lightIndexLimit);
    // BOOL is an int in which any nonzero value means true; comparing with FALSE makes a clean
    // bool, so 1 and 2 count as the same setting.
    if (m_recording) m_recording->RecordLightEnable(Index, Enable != FALSE);
    else ApplyLightEnable(Index, Enable != FALSE);
    return D3D_OK;
}

HRESULT D3D8Device::GetLightEnable(DWORD Index, BOOL* pEnable)
{
    const char* method = "IDirect3DDevice8::GetLightEnable";
    if (!pEnable) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place");
    if (Index >= m_state.lights.size() || !m_state.lights[Index].defined)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "no light %lu", (unsigned long)Index);
    *pEnable = m_state.lights[Index].enabled ? TRUE : FALSE;
    return D3D_OK;
}

// ---- Render and texture-stage states ----

HRESULT D3D8Device::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value)
{
    // State numbers start at 1 and index the array directly, so slot 0 stays unused and the count
    // is an exclusive upper limit. Numbers inside the range are stored even if Direct3D gives them
    // no meaning.
    if ((DWORD)State == 0 || (DWORD)State >= k_renderStateCount)
        return D3D8Misuse("IDirect3DDevice8::SetRenderState", D3DERR_INVALIDCALL, "render state %d", (int)State);
    if (m_recording) m_recording->RecordRenderState(State, Value);
    else ApplyRenderState(State, Value);
    return D3D_OK;
}

HRESULT D3D8Device::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue)
{
    const char* method = "IDirect3DDevice8::GetRenderState";
    if ((DWORD)State == 0 || (DWORD)State >= k_renderStateCount)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "render state %d", (int)State);
    if (!pValue) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place");
    *pValue = m_state.render[State];
    return D3D_OK;
}

HRESULT D3D8Device::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value)
{
    // Same numbering as the render states: types start at 1, whereas stages start at 0, so stage 0
    // is valid and type 0 is not.
    if (Stage >= k_stageCount || (DWORD)Type == 0 || (DWORD)Type >= k_stageStateCount)
        return D3D8Misuse("IDirect3DDevice8::SetTextureStageState", D3DERR_INVALIDCALL, "stage %lu state %d",
                          (unsigned long)Stage, (int)Type);
    if (m_recording) m_recording->RecordStageState(Stage, Type, Value);
    else ApplyStageState(Stage, Type, Value);
    return D3D_OK;
}

HRESULT D3D8Device::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue)
{
    const char* method = "IDirect3DDevice8::GetTextureStageState";
    if (Stage >= k_stageCount || (DWORD)Type == 0 || (DWORD)Type >= k_stageStateCount)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "stage %lu state %d", (unsigned long)Stage, (int)Type);
    if (!pValue) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place");
    *pValue = m_state.stage[Stage][Type];
    return D3D_OK;
}

HRESULT D3D8Device::GetDeviceCaps(D3DCAPS8* pCaps)
{
    if (!pCaps) return D3D8Misuse("IDirect3DDevice8::GetDeviceCaps", D3DERR_INVALIDCALL, "no caps");
    FillDeviceCaps(*pCaps);
    return D3D_OK;
}

// One pass when every enabled stage's operations are ones the fragment
// programs implement.
HRESULT D3D8Device::ValidateDevice(DWORD* pNumPasses)
{
    if (!pNumPasses) return D3D8Misuse("IDirect3DDevice8::ValidateDevice", D3DERR_INVALIDCALL, "no place");
    for (DWORD s = 0; s < k_stageCount; ++s) {
        DWORD colour = m_state.stage[s][D3DTSS_COLOROP];
        // The first stage with its colour operation disabled ends the chain, so later stages may
        // hold anything. With stage 0 modulating and stage 1 disabled, only stage 0 is checked. A
        // disabled stage 0 passes at once.
        if (colour == D3DTOP_DISABLE) break;
        // Returns before pNumPasses is written, so the caller has a pass count only on success.
        if (!IsEmulatedTextureOp(colour)) return D3DERR_UNSUPPORTEDCOLOROPERATION;
        if (!IsEmulatedTextureOp(m_state.stage[s][D3DTSS_ALPHAOP])) return D3DERR_UNSUPPORTEDALPHAOPERATION;
    }
    *pNumPasses = 1;
    return D3D_OK;
}

// ---- Textures, vertex format, streams, indices ----

HRESULT D3D8Device::SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture)
{
    const char* method = "IDirect3DDevice8::SetTexture";
    if (Stage >= k_stageCount) return D3D8Misuse(method, D3DERR_INVALIDCALL, "stage %lu", (unsigned long)Stage);
    auto* texture = dynamic_cast<D3D8Texture*>(pTexture);
    // Null is a valid argument and unbinds the stage. A null result from a pointer that was not
    // null means the cast failed, as for a cube or volume texture, and only that is refused.
    if (pTexture && !texture) return D3D8Misuse(method, D3DERR_INVALIDCALL, "not a texture of this layer");
    if (m_recording) m_recording->RecordTexture(Stage, texture);
    else ApplyTexture(Stage, texture);
    return D3D_OK;
}

HRESULT D3D8Device::GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture)
{
    const char* method = "IDirect3DDevice8::GetTexture";
    if (!ppTexture) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place");
    *ppTexture = nullptr;
    if (Stage >= k_stageCount) return D3D8Misuse(method, D3DERR_INVALIDCALL, "stage %lu", (unsigned long)Stage);
    D3D8Texture* texture = m_state.texture[Stage];
    // The caller receives a reference of its own and must release it. An empty stage gives null
    // and still succeeds.
    if (texture) texture->Retain();
    *ppTexture = texture;
    return D3D_OK;
}

// An FVF code has bit 0 clear; a set bit 0 names a vertex shader, and this
// layer makes none. Whether the code describes vertices is the draw's check.
HRESULT D3D8Device::SetVertexShader(DWORD Handle)
{
    if (Handle & 1)
        return D3D8Misuse("IDirect3DDevice8::SetVertexShader", D3DERR_INVALIDCALL,
                          "0x%lx is a vertex shader handle; vertex shaders are not emulated", (unsigned long)Handle);
    if (m_recording) m_recording->RecordFvf(Handle);
    else ApplyFvf(Handle);
    return D3D_OK;
}

HRESULT D3D8Device::GetVertexShader(DWORD* pHandle)
{
    if (!pHandle) return D3D8Misuse("IDirect3DDevice8::GetVertexShader", D3DERR_INVALIDCALL, "no place");
    *pHandle = m_state.fvf;
    return D3D_OK;
}

HRESULT D3D8Device::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData, UINT Stride)
{
    const char* method = "IDirect3DDevice8::SetStreamSource";
    // Stream 0 is the only one kept in the state, so there is a single buffer and stride rather
    // than an array of them.
    if (StreamNumber != 0) return D3D8Misuse(method, D3DERR_INVALIDCALL, "stream %u; one is emulated", StreamNumber);
    auto* buffer = dynamic_cast<D3D8VertexBuffer*>(pStreamData);
    if (pStreamData && !buffer) return D3D8Misuse(method, D3DERR_INVALIDCALL, "not a buffer of this layer");
    // The stride is not checked here, because the vertex format may still change before the draw;
    // CheckStride compares the two at draw time. A null buffer unsets the stream.
    if (m_recording) m_recording->RecordStream(buffer, Stride);
    else ApplyStream(buffer, Stride);
    return D3D_OK;
}

HRESULT D3D8Device::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData, UINT* pStride)
{
    const char* method = "IDirect3DDevice8::GetStreamSource";
    if (!ppStreamData || !pStride) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place");
    *ppStreamData = nullptr;
    if (StreamNumber != 0) return D3D8Misuse(method, D3DERR_INVALIDCALL, "stream %u; one is emulated", StreamNumber);
    // As with GetTexture, the returned buffer carries a reference for the caller. With no buffer
    // set, the result is null together with whatever stride was last stored.
    if (m_state.stream) m_state.stream->Retain();
    *ppStreamData = m_state.stream;
    *pStride      = m_state.stride;
    return D3D_OK;
}

HRESULT D3D8Device::SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex)
{
    auto* buffer = dynamic_cast<D3D8IndexBuffer*>(pIndexData);
    if (pIndexData && !buffer)
        return D3D8Misuse("IDirect3DDevice8::SetIndices", D3DERR_INVALIDCALL, "not a buffer of this layer");
    // The base vertex is kept with the index buffer and is first used by DrawIndexedPrimitive,
    // which adds it to the indices when it checks them against the vertex buffer.
    if (m_recording) m_recording->RecordIndices(buffer, BaseVertexIndex);
    else ApplyIndices(buffer, BaseVertexIndex);
    return D3D_OK;
}

HRESULT D3D8Device::GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex)
{
    if (!ppIndexData || !pBaseVertexIndex)
        return D3D8Misuse("IDirect3DDevice8::GetIndices", D3DERR_INVALIDCALL, "no place");
    if (m_state.indices) m_state.indices->Retain();
    *ppIndexData      = m_state.indices;
    *pBaseVertexIndex = m_state.baseVertex;
    return D3D_OK;
}

// ---- State blocks ----

StateBlock* D3D8Device::FindBlock(const char* method, DWORD token)
{
    // Looked up with find because operator[] would add an empty block for an unknown token. The
    // map keeps ownership, so the pointer returned holds only until the block is deleted.
    auto found = m_blocks.find(token);
    if (found == m_blocks.end()) {
        D3D8Misuse(method, D3DERR_INVALIDCALL, "no state block %lu", (unsigned long)token);
        return nullptr;
    }
    return found->second.get();
}

HRESULT D3D8Device::BeginStateBlock()
{
    if (m_recording)
        return D3D8Misuse("IDirect3DDevice8::BeginStateBlock", D3DERR_INVALIDCALL, "a block is already recorded");
    // A non-null m_recording is itself the sign that a block is being recorded. From here on the
    // Set* calls leave the device's state unchanged until EndStateBlock.
    m_recording = std::make_unique<StateBlock>();
    return D3D_OK;
}

HRESULT D3D8Device::EndStateBlock(DWORD* pToken)
{
    const char* method = "IDirect3DDevice8::EndStateBlock";
    if (!pToken) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the handle");
    if (!m_recording) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no block is recorded");
    DWORD token       = m_nextToken++;
    // Moving out of the pointer leaves m_recording null, which is what ends the recording. The
    // block can be found by its token only from now on.
    m_blocks[token]   = std::move(m_recording);
    *pToken           = token;
    return D3D_OK;
}

HRESULT D3D8Device::ApplyStateBlock(DWORD Token)
{
    const char* method = "IDirect3DDevice8::ApplyStateBlock";
    // Refused while recording, since Apply goes through the Apply* setters, which change the
    // device directly and would bypass the block being recorded.
    if (m_recording) return D3D8Misuse(method, D3DERR_INVALIDCALL, "a block is being recorded");
    StateBlock* block = FindBlock(method, Token);
    // FindBlock has already reported the bad token, so only the error is returned, to avoid a
    // second message.
    if (!block) return D3DERR_INVALIDCALL;
    block->Apply(*this);
    return D3D_OK;
}

HRESULT D3D8Device::CaptureStateBlock(DWORD Token)
{
    const char* method = "IDirect3DDevice8::CaptureStateBlock";
    if (m_recording) return D3D8Misuse(method, D3DERR_INVALIDCALL, "a block is being recorded");
    StateBlock* block = FindBlock(method, Token);
    if (!block) return D3DERR_INVALIDCALL;
    // Refreshes the block from the device's present state, the reverse of Apply.
    block->Capture(m_state);
    return D3D_OK;
}

HRESULT D3D8Device::DeleteStateBlock(DWORD Token)
{
    // Allowed while another block is recorded: that one has no token yet, so it cannot be the one
    // deleted. The map owns the block, so erasing the entry destroys it.
    if (!FindBlock("IDirect3DDevice8::DeleteStateBlock", Token)) return D3DERR_INVALIDCALL;
    m_blocks.erase(Token);
    return D3D_OK;
}

HRESULT D3D8Device::CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken)
{
    const char* method = "IDirect3DDevice8::CreateStateBlock";
    if (!pToken) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the handle");
    if (m_recording) return D3D8Misuse(method, D3DERR_INVALIDCALL, "a block is being recorded");
    if (Type != D3DSBT_ALL)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "block type %d; D3DSBT_ALL is emulated", (int)Type);
    auto block = std::make_unique<StateBlock>();
    // Takes the whole present state at once, without a Begin and End pair. Tokens come from the
    // same counter and go into the same map as recorded blocks, so the other calls treat both
    // kinds alike.
    block->HoldAll(m_state);
    DWORD token     = m_nextToken++;
    m_blocks[token] = std::move(block);
    *pToken         = token;
    return D3D_OK;
}
