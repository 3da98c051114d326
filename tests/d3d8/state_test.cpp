// Device states: Get* returns what Set* set, state blocks record without
// applying, and the device starts from Direct3D's defaults.
#include "device_fixture.h"

namespace {

// Fills the matrix row by row with 16 consecutive numbers from base: Matrix(3) runs from 3 to 18.
// As no two elements are equal, a transposed or shifted copy does not pass for the original.
D3DMATRIX Matrix(float base)
{
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m.m[i][j] = base + (float)(i * 4 + j);
    return m;
}

// Compares bytes, not numbers with a tolerance, because a stored matrix should come back exactly
// as it was passed in.
bool Same(const D3DMATRIX& a, const D3DMATRIX& b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

DWORD RenderState(IDirect3DDevice8* device, D3DRENDERSTATETYPE state)
{
    // The odd starting value keeps a call that writes nothing from looking like a state of 0.
    DWORD value = 0xDEADBEEF;
    EXPECT_EQ(device->GetRenderState(state, &value), D3D_OK);
    return value;
}

} // namespace

using DeviceState = DeviceTest;

// Must set nothing before reading, since it checks the state of a freshly made device.
TEST_F(DeviceState, StartsFromDirect3DDefaults)
{
    EXPECT_EQ(RenderState(m_device, D3DRS_ZENABLE), (DWORD)D3DZB_TRUE);   // an automatic depth buffer
    EXPECT_EQ(RenderState(m_device, D3DRS_CULLMODE), (DWORD)D3DCULL_CCW);
    EXPECT_EQ(RenderState(m_device, D3DRS_LIGHTING), (DWORD)TRUE);
    EXPECT_EQ(RenderState(m_device, D3DRS_SRCBLEND), (DWORD)D3DBLEND_ONE);
    DWORD op = 0;
    m_device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, (DWORD)D3DTOP_MODULATE);
    // Stage 0 modulates while stage 1 is off, so by default the chain of stages ends after the
    // first.
    m_device->GetTextureStageState(1, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, (DWORD)D3DTOP_DISABLE);
    D3DMATRIX world;
    ASSERT_EQ(m_device->GetTransform(D3DTS_WORLD, &world), D3D_OK);
    EXPECT_EQ(world._11, 1.0f);
    EXPECT_EQ(world._12, 0.0f);
}

TEST_F(DeviceState, GetReturnsWhatSetSet)
{
    ASSERT_EQ(m_device->SetRenderState(D3DRS_AMBIENT, 0xFF203040), D3D_OK);
    EXPECT_EQ(RenderState(m_device, D3DRS_AMBIENT), 0xFF203040u);
    ASSERT_EQ(m_device->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_ADD), D3D_OK);
    DWORD value = 0;
    m_device->GetTextureStageState(2, D3DTSS_ALPHAOP, &value);
    EXPECT_EQ(value, (DWORD)D3DTOP_ADD);

    const D3DTRANSFORMSTATETYPE transforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_TEXTURE3};
    float base = 1.0f;
    // base grows before use, so the matrices start at 11, 21, 31 and 41. Any given element differs
    // between them, so a transform stored in another's place is noticed.
    for (D3DTRANSFORMSTATETYPE t : transforms) {
        D3DMATRIX set = Matrix(base += 10.0f), got;
        ASSERT_EQ(m_device->SetTransform(t, &set), D3D_OK);
        ASSERT_EQ(m_device->GetTransform(t, &got), D3D_OK);
        EXPECT_TRUE(Same(set, got)) << t;
    }

    D3DVIEWPORT8 viewport = {10, 20, 300, 200, 0.25f, 0.75f}, gotViewport;
    ASSERT_EQ(m_device->SetViewport(&viewport), D3D_OK);
    ASSERT_EQ(m_device->GetViewport(&gotViewport), D3D_OK);
    EXPECT_EQ(memcmp(&viewport, &gotViewport, sizeof(viewport)), 0);

    // Zeroing first gives the members that are not set below a known value, which the bytewise
    // comparison needs.
    D3DMATERIAL8 material = {}, gotMaterial;
    material.Diffuse = {0.5f, 0.25f, 1.0f, 1.0f};
    material.Power   = 7.0f;
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    ASSERT_EQ(m_device->GetMaterial(&gotMaterial), D3D_OK);
    EXPECT_EQ(memcmp(&material, &gotMaterial, sizeof(material)), 0);

    D3DLIGHT8 light = {}, gotLight;
    light.Type         = D3DLIGHT_POINT;
    light.Position     = {1.0f, 2.0f, 3.0f};
    light.Range        = 1000.0f;
    light.Attenuation0 = 0.5f;
    // Index 3 is used though lights 0 to 2 were never set: indices need not be filled in order.
    ASSERT_EQ(m_device->SetLight(3, &light), D3D_OK);
    ASSERT_EQ(m_device->GetLight(3, &gotLight), D3D_OK);
    EXPECT_EQ(memcmp(&light, &gotLight, sizeof(light)), 0);
    // Starts as TRUE, so the FALSE expected below must have been written by the call. Setting a
    // light does not switch it on.
    BOOL enabled = TRUE;
    ASSERT_EQ(m_device->GetLightEnable(3, &enabled), D3D_OK);
    EXPECT_FALSE(enabled);
    ASSERT_EQ(m_device->LightEnable(3, TRUE), D3D_OK);
    ASSERT_EQ(m_device->GetLightEnable(3, &enabled), D3D_OK);
    EXPECT_TRUE(enabled);

    // A vertex format code takes the place of a shader handle here and comes back unchanged.
    ASSERT_EQ(m_device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), D3D_OK);
    DWORD fvf = 0;
    ASSERT_EQ(m_device->GetVertexShader(&fvf), D3D_OK);
    EXPECT_EQ(fvf, (DWORD)(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
}

TEST_F(DeviceState, BadStateArgumentsFailAndChangeNothing)
{
    D3DLIGHT8 light;
    EXPECT_EQ(m_device->GetLight(0, &light), D3DERR_INVALIDCALL);   // never set
    D3DLIGHT8 bad = {};
    // The light types run from 1 to 3, so 9 names none of them.
    bad.Type      = (D3DLIGHTTYPE)9;
    EXPECT_EQ(m_device->SetLight(0, &bad), D3DERR_INVALIDCALL);
    // Still failing, which shows that the refused SetLight did not create the light.
    EXPECT_EQ(m_device->GetLight(0, &light), D3DERR_INVALIDCALL);

    // 700 + 200 = 900 lies beyond the right edge of the render target. X is still 0 afterwards, so
    // the refused viewport was not stored even in part.
    D3DVIEWPORT8 outside = {700, 0, 200, 100, 0.0f, 1.0f};
    EXPECT_EQ(m_device->SetViewport(&outside), D3DERR_INVALIDCALL);
    D3DVIEWPORT8 viewport;
    m_device->GetViewport(&viewport);
    EXPECT_EQ(viewport.X, 0u);

    // Stages run from 0 to 7, so 8 is the first one out of range, for stage states and textures
    // alike.
    EXPECT_EQ(m_device->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_ADD), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetTexture(8, nullptr), D3DERR_INVALIDCALL);
    // The lowest bit is set, which marks a shader handle; vertex format codes leave it clear.
    EXPECT_EQ(m_device->SetVertexShader(0x101), D3DERR_INVALIDCALL);   // a shader handle
    // Stream 1 is refused even when there is only a null buffer to set.
    EXPECT_EQ(m_device->SetStreamSource(1, nullptr, 0), D3DERR_INVALIDCALL);
    D3DMATRIX m = Matrix(0.0f);
    // 300 is D3DTS_WORLD, 256, plus 44: one of the further world matrices for vertex blending,
    // which this device does not take.
    EXPECT_EQ(m_device->SetTransform((D3DTRANSFORMSTATETYPE)300, &m), D3DERR_INVALIDCALL);
}

// A lit light LightEnable creates on an empty index is Direct3D's default.
TEST_F(DeviceState, LightEnableOnAnEmptyIndexMakesTheDefaultLight)
{
    ASSERT_EQ(m_device->LightEnable(5, TRUE), D3D_OK);
    D3DLIGHT8 light;
    // GetLight fails on an index never touched, so its success shows that LightEnable created the
    // light.
    ASSERT_EQ(m_device->GetLight(5, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_EQ(light.Direction.z, 1.0f);
}

// The new matrix is the argument times the current one (row vectors).
TEST_F(DeviceState, MultiplyTransformPremultiplies)
{
    D3DMATRIX scale = {}, shift = {};
    scale._11 = 2.0f, scale._22 = 3.0f, scale._33 = 4.0f, scale._44 = 1.0f;
    shift._11 = shift._22 = shift._33 = shift._44 = 1.0f;
    shift._41 = 5.0f;
    ASSERT_EQ(m_device->SetTransform(D3DTS_WORLD, &shift), D3D_OK);
    ASSERT_EQ(m_device->MultiplyTransform(D3DTS_WORLD, &scale), D3D_OK);
    D3DMATRIX got;
    ASSERT_EQ(m_device->GetTransform(D3DTS_WORLD, &got), D3D_OK);
    // scale * shift: scales first, then moves by 5 along x.
    EXPECT_EQ(got._11, 2.0f);
    EXPECT_EQ(got._22, 3.0f);
    // In the opposite order the shift would be scaled as well, and _41 would be 5 x 2 = 10. The
    // diagonal is the same either way, so this element is the one that tells the orders apart.
    EXPECT_EQ(got._41, 5.0f);
}

TEST_F(DeviceState, StreamIndicesAndTexturesComeBackWithAReference)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    IDirect3DIndexBuffer8*  indices  = nullptr;
    IDirect3DTexture8*      texture  = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(96, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vertices), D3D_OK);
    ASSERT_EQ(m_device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(m_device->SetStreamSource(0, vertices, 12), D3D_OK);
    ASSERT_EQ(m_device->SetIndices(indices, 7), D3D_OK);
    ASSERT_EQ(m_device->SetTexture(1, texture), D3D_OK);

    IDirect3DVertexBuffer8* gotVertices = nullptr;
    UINT                    stride      = 0;
    ASSERT_EQ(m_device->GetStreamSource(0, &gotVertices, &stride), D3D_OK);
    EXPECT_EQ(gotVertices, vertices);
    EXPECT_EQ(stride, 12u);
    // The getter added a third reference; dropping it leaves two. The indices and the texture
    // below follow the same count.
    EXPECT_EQ(gotVertices->Release(), 2u);   // the caller's and the device's
    IDirect3DIndexBuffer8* gotIndices = nullptr;
    UINT                   base       = 0;
    ASSERT_EQ(m_device->GetIndices(&gotIndices, &base), D3D_OK);
    EXPECT_EQ(gotIndices, indices);
    EXPECT_EQ(base, 7u);
    EXPECT_EQ(gotIndices->Release(), 2u);
    IDirect3DBaseTexture8* gotTexture = nullptr;
    ASSERT_EQ(m_device->GetTexture(1, &gotTexture), D3D_OK);
    EXPECT_EQ(gotTexture, texture);
    EXPECT_EQ(gotTexture->Release(), 2u);
    // Stage 0 is empty. gotTexture still holds the pointer from stage 1, so a null here must have
    // been written by the call.
    ASSERT_EQ(m_device->GetTexture(0, &gotTexture), D3D_OK);
    EXPECT_EQ(gotTexture, nullptr);

    // Released by the caller, still alive in the device until unset.
    EXPECT_EQ(texture->Release(), 1u);
    // The caller's reference is gone, so the texture is reached through the one this call adds.
    ASSERT_EQ(m_device->GetTexture(1, &gotTexture), D3D_OK);
    D3DSURFACE_DESC desc;
    EXPECT_EQ(((IDirect3DTexture8*)gotTexture)->GetLevelDesc(0, &desc), D3D_OK);
    // The count falls back to 1, the device's own reference. Unbinding in the next line drops that
    // too, so neither texture pointer may be used after it.
    EXPECT_EQ(gotTexture->Release(), 1u);
    ASSERT_EQ(m_device->SetTexture(1, nullptr), D3D_OK);

    // The device has to let go of both buffers first, or the releases below would return 1 instead
    // of 0.
    m_device->SetStreamSource(0, nullptr, 0);
    m_device->SetIndices(nullptr, 0);
    EXPECT_EQ(vertices->Release(), 0u);
    EXPECT_EQ(indices->Release(), 0u);
}

using StateBlocks = DeviceTest;

TEST_F(StateBlocks, RecordingDoesNotApplyAndApplyingDoes)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DMATERIAL8 material = {};
    material.Ambient      = {0.1f, 0.2f, 0.3f, 1.0f};
    D3DMATRIX view = Matrix(3.0f);

    ASSERT_EQ(m_device->BeginStateBlock(), D3D_OK);
    // Recording does not nest: the second begin is refused, and the first recording goes on
    // undisturbed.
    EXPECT_EQ(m_device->BeginStateBlock(), D3DERR_INVALIDCALL);
    // While recording, the setters still return D3D_OK, so their result does not tell whether the
    // device was changed.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X), D3D_OK);
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
    ASSERT_EQ(m_device->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    DWORD token = 0;
    ASSERT_EQ(m_device->EndStateBlock(&token), D3D_OK);
    // 0 is reserved as the handle that is never valid.
    EXPECT_NE(token, 0u);

    // Nothing reached the device.
    EXPECT_EQ(RenderState(m_device, D3DRS_ALPHABLENDENABLE), (DWORD)FALSE);
    // The stage, the texture and the view are read back as well, because a recorder that diverted
    // only render states would pass the check above.
    DWORD op = 0;
    m_device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, (DWORD)D3DTOP_MODULATE);
    IDirect3DBaseTexture8* bound = nullptr;
    m_device->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    D3DMATRIX got;
    m_device->GetTransform(D3DTS_VIEW, &got);
    EXPECT_FALSE(Same(got, view));

    // A state the block does not hold stays as the device has it.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
    ASSERT_EQ(m_device->ApplyStateBlock(token), D3D_OK);
    EXPECT_EQ(RenderState(m_device, D3DRS_ALPHABLENDENABLE), (DWORD)TRUE);
    EXPECT_EQ(RenderState(m_device, D3DRS_ZENABLE), (DWORD)D3DZB_FALSE);
    m_device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, (DWORD)D3DTOP_MODULATE2X);
    D3DMATERIAL8 gotMaterial;
    m_device->GetMaterial(&gotMaterial);
    EXPECT_EQ(gotMaterial.Ambient.g, 0.2f);
    m_device->GetTransform(D3DTS_VIEW, &got);
    EXPECT_TRUE(Same(got, view));
    ASSERT_EQ(m_device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, texture);
    // GetTexture added a reference; without this release the count at the end would not reach 0.
    bound->Release();

    // Deleting the block does not undo what it applied. The texture is still bound afterwards, so
    // it has to be unset before its last release can return 0.
    EXPECT_EQ(m_device->DeleteStateBlock(token), D3D_OK);
    EXPECT_EQ(m_device->ApplyStateBlock(token), D3DERR_INVALIDCALL);
    m_device->SetTexture(0, nullptr);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(StateBlocks, HandleZeroAndUnknownHandlesFail)
{
    EXPECT_EQ(m_device->ApplyStateBlock(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->CaptureStateBlock(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->DeleteStateBlock(12345), D3DERR_INVALIDCALL);
    DWORD token = 0;
    // The failing calls before this one must not have started a recording either.
    EXPECT_EQ(m_device->EndStateBlock(&token), D3DERR_INVALIDCALL);   // none begun
}

// The block is recorded with fog on, then captured while fog is off, so it now holds FALSE.
// Capturing must not add dithering, which the block never held.
TEST_F(StateBlocks, CaptureRefreshesOnlyTheHeldStates)
{
    ASSERT_EQ(m_device->BeginStateBlock(), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_FOGENABLE, TRUE), D3D_OK);
    DWORD token = 0;
    ASSERT_EQ(m_device->EndStateBlock(&token), D3D_OK);

    ASSERT_EQ(m_device->SetRenderState(D3DRS_FOGENABLE, FALSE), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_DITHERENABLE, FALSE), D3D_OK);
    ASSERT_EQ(m_device->CaptureStateBlock(token), D3D_OK);
    // Both states are turned to the opposite of what was captured, so that applying has something
    // to change. Fog returns to FALSE; dithering stays TRUE, where a block that had wrongly picked
    // it up would make it FALSE.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_FOGENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_DITHERENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->ApplyStateBlock(token), D3D_OK);
    EXPECT_EQ(RenderState(m_device, D3DRS_FOGENABLE), (DWORD)FALSE);
    EXPECT_EQ(RenderState(m_device, D3DRS_DITHERENABLE), (DWORD)TRUE);
}

TEST_F(StateBlocks, CreateStateBlockAllRestoresEverything)
{
    DWORD token = 0;
    // This block is filled with the device's current values at once, with no begin and end.
    // Nothing was set before, so it holds the defaults.
    ASSERT_EQ(m_device->CreateStateBlock(D3DSBT_ALL, &token), D3D_OK);
    EXPECT_NE(token, 0u);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    D3DMATRIX world = Matrix(2.0f), got;
    ASSERT_EQ(m_device->SetTransform(D3DTS_WORLD, &world), D3D_OK);
    ASSERT_EQ(m_device->ApplyStateBlock(token), D3D_OK);
    // The cull mode and the world matrix, both changed after the block was made, must return to
    // the default and the identity.
    EXPECT_EQ(RenderState(m_device, D3DRS_CULLMODE), (DWORD)D3DCULL_CCW);
    m_device->GetTransform(D3DTS_WORLD, &got);
    EXPECT_EQ(got._11, 1.0f);
}

// A texture released while only a block names it: applying the block later
// must not reach the freed texture.
TEST_F(StateBlocks, ABlockForgetsATextureThatWentAway)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(m_device->BeginStateBlock(), D3D_OK);
    ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
    DWORD token = 0;
    ASSERT_EQ(m_device->EndStateBlock(&token), D3D_OK);
    // The count reaches 0, so the recorded block holds no reference and the texture is freed here.
    EXPECT_EQ(texture->Release(), 0u);
    // Applying still succeeds: the lost texture counts as none, not as an error.
    ASSERT_EQ(m_device->ApplyStateBlock(token), D3D_OK);
    // Starts as a pointer that is not null, so the null expected below can only come from the
    // call.
    IDirect3DBaseTexture8* bound = (IDirect3DBaseTexture8*)1;
    ASSERT_EQ(m_device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, nullptr);
}
