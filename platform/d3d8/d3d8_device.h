// The device: one GL context on the focus window, its state, its state
// blocks and its back buffer. The draw calls live in d3d8_device_draw.cpp.
#pragma once

#include "d3d8_gl_context.h"
#include "d3d8_state.h"
#include "d3d8_state_block.h"

#include <com_ref.h>
#include <d3d8.h>

#include <map>
#include <memory>

// Implements the Direct3D 8 device interface on top of OpenGL. Create checks the parameters,
// arranges the window, opens the GL context and only then builds the object, which owns the
// context, pipeline, back buffer and optional depth buffer until its last reference goes. Public
// interface calls validate their input, while the Apply setters change m_state directly. Most of
// the rest of the layer reaches the device through the accessors below the interface methods. GL
// work needs MakeCurrent first, and Reset resizes the surfaces in place and starts the state
// afresh.
class D3D8Interface;
class D3D8Surface;
class D3D8Texture;
class D3D8VertexBuffer;
class D3D8IndexBuffer;
// A global class whose name the device's accessor Pipeline() hides inside the class; that is why
// it is written ::Pipeline there.
class Pipeline;

// Reference counted through ComRef, with a private constructor and destructor: Create is the way
// in, and dropping the last reference is the way out. Never put one on the stack or delete it
// directly.
class D3D8Device final : public ComRef<IDirect3DDevice8> {
public:
    // Checks the presentation parameters (filling in a windowed device's
    // size) and opens the context; a log line on failure.
    static HRESULT Create(D3D8Interface* d3d, D3DDEVTYPE type, HWND focus, DWORD behavior,
                          D3DPRESENT_PARAMETERS& params, D3D8Device** device);

    // Leaves the work to QueryOwn, naming IID_IDirect3DDevice8 as the device's own interface.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;

    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
    // Returns a constant that does not shrink as resources are created.
    UINT STDMETHODCALLTYPE    GetAvailableTextureMem() override;
    HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) override;
    // Adds a reference to the interface for the caller, who has to Release it. A null argument
    // fails without adding one.
    HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8** ppD3D8) override;
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS8* pCaps) override;
    // Windowed, this is the desktop's mode; in full screen, the size is the back buffer's, even
    // where the display itself runs at the desktop's size.
    HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE* pMode) override;
    // Copies what was passed to Create: adapter, device type, focus window and behaviour flags.
    // Reset does not alter them.
    HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) override;
    // Checks only that a bitmap was given and then reports success; the hot spot and the image are
    // dropped.
    HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                                  IDirect3DSurface8* pCursorBitmap) override;
    void STDMETHODCALLTYPE    SetCursorPosition(int X, int Y, DWORD Flags) override;
    // Returns the flag's previous value, as Direct3D does, and not whether a cursor is on the
    // screen. It starts as FALSE.
    BOOL STDMETHODCALLTYPE    ShowCursor(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                        IDirect3DSwapChain8** pSwapChain) override;
    // The window and the presence of a depth buffer must stay as they were at creation, and the
    // back buffer must not be locked. On success the caller's structure is completed, an open
    // scene is ended and the state returns to its starting values.
    HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
    // All four arguments must be null. The scene flag is not looked at here, so the call does not
    // itself require EndScene.
    HRESULT STDMETHODCALLTYPE Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                                      const RGNDATA* pDirtyRegion) override;
    HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type,
                                            IDirect3DSurface8** ppBackBuffer) override;
    HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) override;
    // Stores the ramp without applying it; null is ignored and keeps the previous one. The flags
    // are not used.
    void STDMETHODCALLTYPE    SetGammaRamp(DWORD Flags, const D3DGAMMARAMP* pRamp) override;
    // Gives back the ramp last set or, before any was set, the straight-line one from the
    // constructor. A null argument is ignored.
    void STDMETHODCALLTYPE    GetGammaRamp(D3DGAMMARAMP* pRamp) override;
    HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                            D3DPOOL Pool, IDirect3DTexture8** ppTexture) override;
    HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage,
                                                  D3DFORMAT Format, D3DPOOL Pool,
                                                  IDirect3DVolumeTexture8** ppVolumeTexture) override;
    HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                                D3DPOOL Pool, IDirect3DCubeTexture8** ppCubeTexture) override;
    HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                                 IDirect3DVertexBuffer8** ppVertexBuffer) override;
    HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                                IDirect3DIndexBuffer8** ppIndexBuffer) override;
    HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format,
                                                 D3DMULTISAMPLE_TYPE MultiSample, BOOL Lockable,
                                                 IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                        D3DMULTISAMPLE_TYPE MultiSample,
                                                        IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                 IDirect3DSurface8** ppSurface) override;
    HRESULT STDMETHODCALLTYPE CopyRects(IDirect3DSurface8* pSourceSurface, const RECT* pSourceRectsArray,
                                        UINT cRects, IDirect3DSurface8* pDestinationSurface,
                                        const POINT* pDestPointsArray) override;
    HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture8* pSourceTexture,
                                            IDirect3DBaseTexture8* pDestinationTexture) override;
    HRESULT STDMETHODCALLTYPE GetFrontBuffer(IDirect3DSurface8* pDestSurface) override;
    HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8* pRenderTarget,
                                              IDirect3DSurface8* pNewZStencil) override;
    HRESULT STDMETHODCALLTYPE GetRenderTarget(IDirect3DSurface8** ppRenderTarget) override;
    HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface) override;
    // Must be paired with EndScene; a second call without one between fails. InScene reports the
    // flag to the rest of the layer.
    HRESULT STDMETHODCALLTYPE BeginScene() override;
    // Fails without an open scene. On success it also flushes GL, so the scene's commands reach
    // the driver even if Present comes later.
    HRESULT STDMETHODCALLTYPE EndScene() override;
    // Clears only inside the current viewport, with or without rectangles, so a smaller viewport
    // left set limits it. A request with the stencil flag fails as a whole, and the colour is not
    // cleared either.
    HRESULT STDMETHODCALLTYPE Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                                    DWORD Stencil) override;
    HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
    HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override;
    HRESULT STDMETHODCALLTYPE MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
    HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT8* pViewport) override;
    HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT8* pViewport) override;
    HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL8* pMaterial) override;
    HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL8* pMaterial) override;
    HRESULT STDMETHODCALLTYPE SetLight(DWORD Index, const D3DLIGHT8* pLight) override;
    HRESULT STDMETHODCALLTYPE GetLight(DWORD Index, D3DLIGHT8* pLight) override;
    HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index, BOOL Enable) override;
    HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index, BOOL* pEnable) override;
    // Fails for every index; no clip plane is stored.
    HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD Index, const float* pPlane) override;
    HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index, float* pPlane) override;
    HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
    HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
    HRESULT STDMETHODCALLTYPE BeginStateBlock() override;
    HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD* pToken) override;
    HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) override;
    HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) override;
    HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) override;
    HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) override;
    HRESULT STDMETHODCALLTYPE SetClipStatus(const D3DCLIPSTATUS8* pClipStatus) override;
    HRESULT STDMETHODCALLTYPE GetClipStatus(D3DCLIPSTATUS8* pClipStatus) override;
    HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture) override;
    HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) override;
    HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                   DWORD* pValue) override;
    HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                   DWORD Value) override;
    HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD* pNumPasses) override;
    // Fails without writing to pDevInfoStruct.
    HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) override;
    // Palettes are not kept: setting, reading and selecting them all fail.
    HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) override;
    HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) override;
    HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT* PaletteNumber) override;
    HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex,
                                            UINT PrimitiveCount) override;
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex,
                                                   UINT NumVertices, UINT StartIndex, UINT PrimCount) override;
    HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                              const void* pVertexStreamZeroData,
                                              UINT VertexStreamZeroStride) override;
    HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                                     UINT NumVertexIndices, UINT PrimitiveCount,
                                                     const void* pIndexData, D3DFORMAT IndexDataFormat,
                                                     const void* pVertexStreamZeroData,
                                                     UINT VertexStreamZeroStride) override;
    // Fails without touching the destination buffer.
    HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                              IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) override;
    // Fails for every declaration and leaves pHandle unwritten, so the caller must check the
    // result before using the handle.
    HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD* pDeclaration, const DWORD* pFunction,
                                                 DWORD* pHandle, DWORD Usage) override;
    HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD* pHandle) override;
    HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD Register, const void* pConstantData,
                                                      DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register, void* pConstantData,
                                                      DWORD ConstantCount) override;
    // Both query calls for shaders fail without writing pSizeOfData, so the usual first call to
    // learn the size yields none.
    HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
    HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
    HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData,
                                              UINT Stride) override;
    HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData,
                                              UINT* pStride) override;
    HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) override;
    HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) override;
    HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD* pFunction, DWORD* pHandle) override;
    // Accepts 0 alone; any other handle is logged and refused.
    HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) override;
    // Writes 0 on success, in line with the one handle SetPixelShader accepts.
    HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD* pHandle) override;
    HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) override;
    HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD Register, const void* pConstantData,
                                                     DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register, void* pConstantData,
                                                     DWORD ConstantCount) override;
    HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) override;
    // Fails for any handle; no patch is drawn or remembered.
    HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT Handle, const float* pNumSegs,
                                            const D3DRECTPATCH_INFO* pRectPatchInfo) override;
    HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT Handle, const float* pNumSegs,
                                           const D3DTRIPATCH_INFO* pTriPatchInfo) override;
    HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) override;

    // ---- For the layer's own objects; never through the table. ----

    // The reference a resource holds on its device (DeviceHold).
    ULONG Retain() { return ComRef::AddRef(); }
    // Pairs with Retain. The call that drops the last reference destroys the device, so the caller
    // must not touch it afterwards.
    ULONG Drop() { return ComRef::Release(); }

    // Makes the device's GL context current; every GL call needs it.
    void MakeCurrent() { m_context.MakeCurrent(); }
    // Returned by reference and owned by the device: it must not be kept beyond the device's life.
    // This accessor does not make the context current.
    GlContext& Context() { return m_context; }
    ::Pipeline& Pipeline() { return *m_pipeline; }
    // Read only on purpose: changes go through the setters, which keep the references and the
    // program serial in step with the values.
    const DeviceState& State() const { return m_state; }
    // Goes up whenever a state the pipeline's program depends on changes:
    // render and stage states, lights, textures, the vertex format.
    unsigned ProgramStateSerial() const { return m_programStateSerial; }
    // The back buffer's width as completed at creation or the last Reset. It can differ from the
    // window's, since Present scales.
    UINT TargetWidth() const { return m_params.BackBufferWidth; }
    // Clear uses this to turn Direct3D's rows, counted from the top, into GL's, counted from the
    // bottom.
    UINT TargetHeight() const { return m_params.BackBufferHeight; }
    // True between a successful BeginScene and the next EndScene or Reset.
    bool InScene() const { return m_inScene; }

    // A resource going away: the state blocks stop naming it.
    void Forget(const void* resource);

    // The state setters without validation or recording: a state block's
    // Apply, and the draws that unset stream 0 and the indices. A value
    // equal to the current one changes nothing.
    void ApplyRenderState(DWORD state, DWORD value);
    void ApplyStageState(DWORD stage, DWORD type, DWORD value);
    // Takes a slot number and not a D3DTRANSFORMSTATETYPE, so the caller has to map the state to
    // its slot first.
    void ApplyTransform(int slot, const D3DMATRIX& matrix);
    void ApplyViewport(const D3DVIEWPORT8& viewport);
    void ApplyMaterial(const D3DMATERIAL8& material);
    void ApplyLight(DWORD index, const D3DLIGHT8& light);
    void ApplyLightEnable(DWORD index, bool enable);
    void ApplyTexture(DWORD stage, D3D8Texture* texture);
    // Takes no stream number, because stream 0 is the one it sets.
    void ApplyStream(D3D8VertexBuffer* buffer, UINT stride);
    void ApplyIndices(D3D8IndexBuffer* buffer, UINT baseVertex);
    void ApplyFvf(DWORD fvf);

private:
    // Takes parameters already completed and a context already open with its back buffer; it
    // returns no error, so whatever can be refused must be refused in Create. The context is moved
    // in.
    D3D8Device(D3D8Interface* d3d, D3DDEVTYPE type, HWND focus, DWORD behavior, HWND window,
               const D3DPRESENT_PARAMETERS& params, GlContext context);

    // The presentation parameters made whole for window (a windowed device
    // takes the size it lacks from the window), or a log line and the failure.
    static HRESULT CompleteParams(const char* method, HWND window, D3DPRESENT_PARAMETERS& params);
    // Full screen at the back buffer's size (shown and focused), or windowed.
    static HRESULT ShowOnDisplay(const char* method, HWND window, const D3DPRESENT_PARAMETERS& params);
    // The display's mode of the back buffer's size and refresh rate.
    static bool FindDisplayMode(int display, const D3DPRESENT_PARAMETERS& params, SDL_DisplayMode& mode);
    // The context's back buffer at the parameters' size, scaled onto the window.
    static HRESULT MakeBackBuffer(const char* method, GlContext& context, const D3DPRESENT_PARAMETERS& params);
    // Private, so the object can end only through its reference count. It is defined in the source
    // file, where Pipeline and D3D8Surface are complete types, as the unique_ptr members need.
    ~D3D8Device() override;

    // Sets the device to its state after creation or Reset; drops what the
    // old state held.
    void StartState();
    // The slot of a light index, the list grown to reach it; null beyond the
    // kept indices.
    LightSlot* LightAt(DWORD index);
    // The method name is passed along for the log, as in the other helpers that can refuse a call.
    StateBlock* FindBlock(const char* method, DWORD token);
    HRESULT     Unsupported(const char* method);

    // A plain pointer with a counted reference behind it: the constructor calls Retain and the
    // destructor Drop.
    D3D8Interface*                 m_d3d;
    // Written once in the constructor and never changed.
    D3DDEVICE_CREATION_PARAMETERS  m_creation;
    // The completed parameters, with no zero left for a size to be filled in. Reset replaces them
    // only after the display and the context have accepted the new ones.
    D3DPRESENT_PARAMETERS          m_params;
    // Declared before the pipeline and the surfaces. Members are destroyed in reverse order, so
    // the context outlives them; keep it above anything that owns GL objects.
    GlContext                      m_context;
    // Made in the constructor and reset explicitly in the destructor, both with the context
    // current, so Pipeline() can dereference it in between.
    std::unique_ptr<::Pipeline>    m_pipeline;
    HWND                           m_window;   // where Present shows the back buffer
    // Lives as long as the device: Reset resizes this object and does not make another.
    std::unique_ptr<D3D8Surface>   m_backBuffer;
    std::unique_ptr<D3D8Surface>   m_depthStencil;   // null without an automatic depth buffer
    // Holds a reference on each texture and buffer it names, as Direct3D's
    // state does: one left set keeps the device alive.
    DeviceState                    m_state{};
    // Meant to be compared for equality with a remembered value. Being unsigned, it wraps to 0
    // without undefined behaviour.
    unsigned                       m_programStateSerial = 0;
    // Null at other times, which Forget checks before using it.
    std::unique_ptr<StateBlock>    m_recording;   // between BeginStateBlock and EndStateBlock
    // Finished blocks by token; the map owns them, and erasing an entry destroys its block.
    std::map<DWORD, std::unique_ptr<StateBlock>> m_blocks;
    DWORD                          m_nextToken = 1;
    // Guards the pairing of BeginScene and EndScene; Reset clears it.
    bool                           m_inScene   = false;
    // Kept only so that ShowCursor can return the previous value.
    bool                           m_cursorShown = false;
    // Has no initialiser here; the constructor fills all 256 entries of each channel before
    // GetGammaRamp can copy them out.
    D3DGAMMARAMP                   m_gamma;
};
