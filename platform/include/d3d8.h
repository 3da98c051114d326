// Direct3D 8: the interfaces the game and the overlay call, with the
// published table layouts (every slot, in order) and values.
#pragma once

#include <d3d8caps.h>
#include <d3d8types.h>
#include <objbase.h>

// Direct3DCreate8's argument; the runtime accepts this and the 8.1 value 220.
#define D3D_SDK_VERSION 120

// Expands to the same convention that Direct3DCreate8 below is declared with, so changing one
// without the other would split callers from the definition.
#define D3DAPI WINAPI

// GDI types named by the tables.
struct HMONITOR__;
// A pointer to a struct that is never completed here: the handle can be passed around and
// compared, but not dereferenced or mixed up with another handle type.
typedef HMONITOR__* HMONITOR;

// With a RECT of four 32-bit values the header is 4 * 4 + 16 = 32 bytes, and the rectangles of an
// RGNDATA start right behind it.
typedef struct _RGNDATAHEADER {
    DWORD dwSize;
    DWORD iType;
    DWORD nCount;
    DWORD nRgnSize;
    RECT  rcBound;
} RGNDATAHEADER;

// Variable length: Buffer is only the first byte of nCount RECTs, so sizeof(RGNDATA) is not the
// size of a region. Three rectangles need 32 + 3 * 16 = 80 bytes.
typedef struct _RGNDATA {
    RGNDATAHEADER rdh;
    char          Buffer[1];
} RGNDATA;

// Red comes first in memory, whereas a D3DCOLOR on a little-endian machine has blue first, so the
// two can't be copied over each other. Direct3D 8 reads peFlags as the alpha of a palette entry.
typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY;

// Under the usual DEFINE_GUID scheme these lines only declare the IDs unless INITGUID is defined
// first, and one source file has to do that or the link fails. QueryInterface compares all 16
// bytes, so one wrong digit makes an interface unobtainable.
DEFINE_GUID(IID_IDirect3D8, 0x1dd9e8da, 0x1c77, 0x4d40, 0xb0, 0xcf, 0x98, 0xfe, 0xfd, 0xff, 0x95, 0x12);
DEFINE_GUID(IID_IDirect3DDevice8, 0x7385e5df, 0x8fe8, 0x41d5, 0x86, 0xb6, 0xd7, 0xb4, 0x85, 0x47, 0xb6, 0xcf);
DEFINE_GUID(IID_IDirect3DResource8, 0x1b36bb7b, 0x09b7, 0x410a, 0xb4, 0x45, 0x7d, 0x14, 0x30, 0xd7, 0xb3, 0x3f);
DEFINE_GUID(IID_IDirect3DBaseTexture8, 0xb4211cfa, 0x51b9, 0x4a9f, 0xab, 0x78, 0xdb, 0x99, 0xb2, 0xbb, 0x67, 0x8e);
DEFINE_GUID(IID_IDirect3DTexture8, 0xe4cdd575, 0x2866, 0x4f01, 0xb1, 0x2e, 0x7e, 0xec, 0xe1, 0xec, 0x93, 0x58);
// The cube, volume and swap chain types are only forward declared below, so code can compare their
// IDs and pass their pointers on but can't call through them.
DEFINE_GUID(IID_IDirect3DCubeTexture8, 0x3ee5b968, 0x2aca, 0x4c34, 0x8b, 0xb5, 0x7e, 0x0c, 0x3d, 0x19, 0xb7, 0x50);
DEFINE_GUID(IID_IDirect3DVolumeTexture8, 0x4b8aaafa, 0x140f, 0x42ba, 0x91, 0x31, 0x59, 0x7e, 0xaf, 0xaa, 0x2e, 0xad);
DEFINE_GUID(IID_IDirect3DVertexBuffer8, 0x8aeeeac7, 0x05f9, 0x44d4, 0xb5, 0x91, 0x00, 0x0b, 0x0d, 0xf1, 0xcb, 0x95);
DEFINE_GUID(IID_IDirect3DIndexBuffer8, 0x0e689c9a, 0x053d, 0x44a0, 0x9d, 0x92, 0xdb, 0x0e, 0x3d, 0x75, 0x0f, 0x86);
DEFINE_GUID(IID_IDirect3DSurface8, 0xb96eebca, 0xb326, 0x4ea5, 0x88, 0x2f, 0x2f, 0xf5, 0xba, 0xe0, 0x21, 0xdd);
DEFINE_GUID(IID_IDirect3DVolume8, 0xbd7349f5, 0x14f1, 0x42e4, 0x9c, 0x79, 0x97, 0x23, 0x80, 0xdb, 0x40, 0xc0);
DEFINE_GUID(IID_IDirect3DSwapChain8, 0x928c088b, 0x76b9, 0x4c6b, 0xa5, 0x36, 0xa5, 0x90, 0x85, 0x38, 0x76, 0xcd);

// The tables refer to each other, as CreateDevice returns a device and the device's GetDirect3D
// returns the IDirect3D8, so the names must exist before the first definition.
struct IDirect3D8;
struct IDirect3DDevice8;
struct IDirect3DResource8;
struct IDirect3DBaseTexture8;
struct IDirect3DTexture8;
struct IDirect3DSurface8;
struct IDirect3DVertexBuffer8;
struct IDirect3DIndexBuffer8;
// Named by the device's table only; this layer creates none of them.
struct IDirect3DCubeTexture8;
struct IDirect3DVolumeTexture8;
struct IDirect3DVolume8;
struct IDirect3DSwapChain8;

// Plain pointers with no reference counting of their own: whoever receives one with a reference
// still has to call Release.
typedef IDirect3D8*             LPDIRECT3D8;
typedef IDirect3DDevice8*       LPDIRECT3DDEVICE8;
typedef IDirect3DResource8*     LPDIRECT3DRESOURCE8;
typedef IDirect3DBaseTexture8*  LPDIRECT3DBASETEXTURE8;
typedef IDirect3DTexture8*      LPDIRECT3DTEXTURE8;
typedef IDirect3DSurface8*      LPDIRECT3DSURFACE8;
typedef IDirect3DVertexBuffer8* LPDIRECT3DVERTEXBUFFER8;
typedef IDirect3DIndexBuffer8*  LPDIRECT3DINDEXBUFFER8;

// 16 slots.
struct IDirect3D8 : public IUnknown {
    // IUnknown fills slots 0 to 2, so this is slot 3 and the 13 methods here end at slot 15.
    // Callers reach a method by its index, so an inserted, removed or reordered virtual, even a
    // destructor, sends later calls to the wrong function.
    virtual HRESULT STDMETHODCALLTYPE  RegisterSoftwareDevice(void* pInitializeFunction) = 0;
    // The bound of every Adapter argument below: a count of 2 makes 0 and 1 valid.
    virtual UINT STDMETHODCALLTYPE     GetAdapterCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE  GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                            D3DADAPTER_IDENTIFIER8* pIdentifier) = 0;
    // The bound for Mode in EnumAdapterModes. Direct3D 8 takes no format here, so one list holds
    // the modes of different formats and the caller filters by the Format it gets back.
    virtual UINT STDMETHODCALLTYPE     GetAdapterModeCount(UINT Adapter) = 0;
    virtual HRESULT STDMETHODCALLTYPE  EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE  GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) = 0;
    // The Check methods answer through the result: D3D_OK for a supported combination,
    // D3DERR_NOTAVAILABLE for one that is valid but unsupported.
    virtual HRESULT STDMETHODCALLTYPE  CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                                       D3DFORMAT BackBufferFormat, BOOL Windowed) = 0;
    virtual HRESULT STDMETHODCALLTYPE  CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                         DWORD Usage, D3DRESOURCETYPE RType,
                                                         D3DFORMAT CheckFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE  CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                                  D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                                  D3DMULTISAMPLE_TYPE MultiSampleType) = 0;
    // CheckDeviceFormat tells whether a depth format exists at all, this one whether it works
    // together with a given render target format. A caller choosing a depth buffer needs both
    // answers.
    virtual HRESULT STDMETHODCALLTYPE  CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType,
                                                              D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat,
                                                              D3DFORMAT DepthStencilFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE  GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps) = 0;
    // Returns the handle itself, not an HRESULT, so SUCCEEDED and FAILED mean nothing on it.
    virtual HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT Adapter) = 0;
    // BehaviorFlags must hold exactly one of the software, hardware and mixed vertex processing
    // flags. The presentation parameters are read and written: a windowed device with a zero back
    // buffer size takes the window's client size. The caller owns one reference to the returned
    // device.
    virtual HRESULT STDMETHODCALLTYPE  CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                                    DWORD BehaviorFlags,
                                                    D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                    IDirect3DDevice8** ppReturnedDeviceInterface) = 0;
};

// 97 slots.
struct IDirect3DDevice8 : public IUnknown {
    // Slot 3 of the table, whose last, DeletePatch, is slot 96. It steers recovery: on
    // D3DERR_DEVICELOST the caller waits, on D3DERR_DEVICENOTRESET it calls Reset, and on D3D_OK
    // it may draw.
    virtual HRESULT STDMETHODCALLTYPE TestCooperativeLevel() = 0;
    // The byte count is the return value itself, and only an estimate, so it can't be used for
    // exact accounting.
    virtual UINT STDMETHODCALLTYPE    GetAvailableTextureMem() = 0;
    virtual HRESULT STDMETHODCALLTYPE ResourceManagerDiscardBytes(DWORD Bytes) = 0;
    // Like the other Get methods that hand out an interface, this adds a reference which the
    // caller must release.
    virtual HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D8** ppD3D8) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS8* pCaps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(D3DDISPLAYMODE* pMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                                          IDirect3DSurface8* pCursorBitmap) = 0;
    virtual void STDMETHODCALLTYPE    SetCursorPosition(int X, int Y, DWORD Flags) = 0;
    // Returns whether the cursor was visible before the call, not success or failure.
    virtual BOOL STDMETHODCALLTYPE    ShowCursor(BOOL bShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                                IDirect3DSwapChain8** pSwapChain) = 0;
    // Resources in D3DPOOL_DEFAULT, including extra render targets, and state blocks must be
    // released first, or the call fails; managed resources survive. Device states go back to their
    // defaults, so the caller has to set them again.
    virtual HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) = 0;
    // Null rectangles present the whole back buffer, and a null window means the device's own
    // target window. Rectangles and a dirty region are only meant for the copying swap effects.
    // This is also where a loss of the device commonly shows up.
    virtual HRESULT STDMETHODCALLTYPE Present(const RECT* pSourceRect, const RECT* pDestRect,
                                              HWND hDestWindowOverride, const RGNDATA* pDirtyRegion) = 0;
    // BackBuffer counts from 0. The reference received must be dropped before Reset, which a
    // surface still held would make fail.
    virtual HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type,
                                                    IDirect3DSurface8** ppBackBuffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) = 0;
    virtual void STDMETHODCALLTYPE    SetGammaRamp(DWORD Flags, const D3DGAMMARAMP* pRamp) = 0;
    virtual void STDMETHODCALLTYPE    GetGammaRamp(D3DGAMMARAMP* pRamp) = 0;
    // Levels 0 asks for the full chain down to 1x1: 256x64 halves through 128, 64, 32, 16, 8, 4, 2
    // and 1 on its longer side, which gives 9 levels.
    virtual HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage,
                                                    D3DFORMAT Format, D3DPOOL Pool,
                                                    IDirect3DTexture8** ppTexture) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels,
                                                          DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                                          IDirect3DVolumeTexture8** ppVolumeTexture) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage,
                                                        D3DFORMAT Format, D3DPOOL Pool,
                                                        IDirect3DCubeTexture8** ppCubeTexture) = 0;
    // Length is in bytes, not vertices: 100 vertices of a position (12 bytes) and a diffuse colour
    // (4 bytes) need 1600. An FVF of 0 makes a buffer whose layout the shader declaration
    // describes.
    virtual HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                                         IDirect3DVertexBuffer8** ppVertexBuffer) = 0;
    // Format gives the index width, and Length is again in bytes: 300 indices take 600 bytes with
    // D3DFMT_INDEX16 and 1200 with D3DFMT_INDEX32.
    virtual HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                                        IDirect3DIndexBuffer8** ppIndexBuffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format,
                                                         D3DMULTISAMPLE_TYPE MultiSample, BOOL Lockable,
                                                         IDirect3DSurface8** ppSurface) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                                D3DMULTISAMPLE_TYPE MultiSample,
                                                                IDirect3DSurface8** ppSurface) = 0;
    // Makes a plain system memory surface, the kind that GetFrontBuffer can write to and CopyRects
    // can read from.
    virtual HRESULT STDMETHODCALLTYPE CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                                         IDirect3DSurface8** ppSurface) = 0;
    // Copies without stretching or converting, so both surfaces need the same format. A null
    // rectangle array with cRects 0 copies the whole surface, and null points keep each rectangle
    // at its source position.
    virtual HRESULT STDMETHODCALLTYPE CopyRects(IDirect3DSurface8* pSourceSurface, const RECT* pSourceRectsArray,
                                                UINT cRects, IDirect3DSurface8* pDestinationSurface,
                                                const POINT* pDestPointsArray) = 0;
    // Goes from a system memory texture to one in the default pool and moves only the regions
    // marked dirty in the source, which is what AddDirtyRect feeds.
    virtual HRESULT STDMETHODCALLTYPE UpdateTexture(IDirect3DBaseTexture8* pSourceTexture,
                                                    IDirect3DBaseTexture8* pDestinationTexture) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrontBuffer(IDirect3DSurface8* pDestSurface) = 0;
    // The two nulls differ: a null render target keeps the current colour buffer, while a null
    // depth surface leaves the device without one. A successful change also resets the viewport to
    // the whole new target, so a custom viewport must be set afterwards.
    virtual HRESULT STDMETHODCALLTYPE SetRenderTarget(IDirect3DSurface8* pRenderTarget,
                                                      IDirect3DSurface8* pNewZStencil) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRenderTarget(IDirect3DSurface8** ppRenderTarget) = 0;
    // With no depth buffer bound the answer is D3DERR_NOTFOUND, a normal state rather than a
    // misuse.
    virtual HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface) = 0;
    // Scenes don't nest: each BeginScene needs its EndScene before the next one, and drawing
    // belongs between the two, Present after them.
    virtual HRESULT STDMETHODCALLTYPE BeginScene() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndScene() = 0;
    // Count 0 with null rectangles clears the whole viewport, not necessarily the whole target,
    // and given rectangles are clipped to the viewport. Asking for depth or stencil without such a
    // buffer fails.
    virtual HRESULT STDMETHODCALLTYPE Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color,
                                            float Z, DWORD Stencil) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) = 0;
    // The result is pMatrix times the current matrix. Direct3D multiplies row vectors from the
    // left, so the new matrix acts on a vertex before the one already set.
    virtual HRESULT STDMETHODCALLTYPE MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT8* pViewport) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT8* pViewport) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL8* pMaterial) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL8* pMaterial) = 0;
    // Defines the light but does not switch it on; that takes LightEnable. Index may exceed the
    // number of lights that can be active at once.
    virtual HRESULT STDMETHODCALLTYPE SetLight(DWORD Index, const D3DLIGHT8* pLight) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLight(DWORD Index, D3DLIGHT8* pLight) = 0;
    virtual HRESULT STDMETHODCALLTYPE LightEnable(DWORD Index, BOOL Enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLightEnable(DWORD Index, BOOL* pEnable) = 0;
    // Reads four floats a, b, c, d and keeps points with ax + by + cz + d >= 0. With (0, 1, 0, -5)
    // a point at y = 7 gives 2 and stays, and one at y = 3 gives -2 and is cut. The plane acts
    // only once D3DRS_CLIPPLANEENABLE has its bit.
    virtual HRESULT STDMETHODCALLTYPE SetClipPlane(DWORD Index, const float* pPlane) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipPlane(DWORD Index, float* pPlane) = 0;
    // Float states travel as their bit pattern, not as a converted number: a fog start of 1.0f is
    // passed as 0x3F800000, whereas a cast would pass 1.
    virtual HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) = 0;
    // Until EndStateBlock, state setting calls are recorded into the block instead of changing the
    // device.
    virtual HRESULT STDMETHODCALLTYPE BeginStateBlock() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndStateBlock(DWORD* pToken) = 0;
    virtual HRESULT STDMETHODCALLTYPE ApplyStateBlock(DWORD Token) = 0;
    // Refreshes the values of just those states the block already contains; it does not widen the
    // block.
    virtual HRESULT STDMETHODCALLTYPE CaptureStateBlock(DWORD Token) = 0;
    // A token is a number, not a COM object, so nothing but this call frees the block.
    virtual HRESULT STDMETHODCALLTYPE DeleteStateBlock(DWORD Token) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateStateBlock(D3DSTATEBLOCKTYPE Type, DWORD* pToken) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClipStatus(const D3DCLIPSTATUS8* pClipStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipStatus(D3DCLIPSTATUS8* pClipStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage, IDirect3DBaseTexture8** ppTexture) = 0;
    // The device keeps a reference to a bound texture until another texture or null replaces it,
    // so the caller's last Release alone does not destroy it.
    virtual HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture8* pTexture) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                           DWORD* pValue) = 0;
    // Direct3D 8 has no separate sampler states: filtering and addressing modes are set here, next
    // to the blending operations.
    virtual HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                           DWORD Value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ValidateDevice(DWORD* pNumPasses) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInfo(DWORD DevInfoID, void* pDevInfoStruct, DWORD DevInfoStructSize) = 0;
    // There is no count argument: pEntries must point to 256 entries, 1024 bytes.
    virtual HRESULT STDMETHODCALLTYPE SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentTexturePalette(UINT PaletteNumber) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentTexturePalette(UINT* PaletteNumber) = 0;
    // Counts primitives, not vertices: 10 triangles read 30 vertices as a list but 12 as a strip
    // or fan.
    virtual HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex,
                                                    UINT PrimitiveCount) = 0;
    // The base vertex is missing here because Direct3D 8 takes it from SetIndices. MinIndex and
    // NumVertices describe the range of vertices used, relative to that base.
    virtual HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex,
                                                           UINT NumVertices, UINT StartIndex, UINT PrimCount) = 0;
    // Draws from the caller's memory and leaves stream 0 unset afterwards, so a vertex buffer
    // bound there must be bound again. The indexed form below also clears the index buffer.
    virtual HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                                      const void* pVertexStreamZeroData,
                                                      UINT VertexStreamZeroStride) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                                             UINT NumVertexIndices, UINT PrimitiveCount,
                                                             const void* pIndexData, D3DFORMAT IndexDataFormat,
                                                             const void* pVertexStreamZeroData,
                                                             UINT VertexStreamZeroStride) = 0;
    virtual HRESULT STDMETHODCALLTYPE ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                                      IDirect3DVertexBuffer8* pDestBuffer, DWORD Flags) = 0;
    // A null pFunction makes a handle for the fixed pipeline that uses just the declaration.
    virtual HRESULT STDMETHODCALLTYPE CreateVertexShader(const DWORD* pDeclaration, const DWORD* pFunction,
                                                         DWORD* pHandle, DWORD Usage) = 0;
    // Handle is either an FVF code or a handle from CreateVertexShader, so created handles must
    // never look like a valid FVF code.
    virtual HRESULT STDMETHODCALLTYPE SetVertexShader(DWORD Handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVertexShader(DWORD* pHandle) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteVertexShader(DWORD Handle) = 0;
    // Counts registers of four floats: a 4x4 matrix takes ConstantCount 4 and reads 64 bytes.
    virtual HRESULT STDMETHODCALLTYPE SetVertexShaderConstant(DWORD Register, const void* pConstantData,
                                                              DWORD ConstantCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVertexShaderConstant(DWORD Register, void* pConstantData,
                                                              DWORD ConstantCount) = 0;
    // Called twice as a rule: a null pData stores the needed size in pSizeOfData, and the second
    // call fills the buffer. One that is too small gives D3DERR_MOREDATA.
    virtual HRESULT STDMETHODCALLTYPE GetVertexShaderDeclaration(DWORD Handle, void* pData, DWORD* pSizeOfData) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVertexShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) = 0;
    // Stride is in bytes. There is no offset into the buffer, so a later start has to come from
    // StartVertex or the base vertex.
    virtual HRESULT STDMETHODCALLTYPE SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8* pStreamData,
                                                      UINT Stride) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer8** ppStreamData,
                                                      UINT* pStride) = 0;
    // BaseVertexIndex is added to each index: with a base of 100, index 3 reads vertex 103.
    virtual HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer8* pIndexData, UINT BaseVertexIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIndices(IDirect3DIndexBuffer8** ppIndexData, UINT* pBaseVertexIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePixelShader(const DWORD* pFunction, DWORD* pHandle) = 0;
    // Handle 0 returns to the fixed texture stages.
    virtual HRESULT STDMETHODCALLTYPE SetPixelShader(DWORD Handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelShader(DWORD* pHandle) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeletePixelShader(DWORD Handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPixelShaderConstant(DWORD Register, const void* pConstantData,
                                                             DWORD ConstantCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelShaderConstant(DWORD Register, void* pConstantData,
                                                             DWORD ConstantCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelShaderFunction(DWORD Handle, void* pData, DWORD* pSizeOfData) = 0;
    // pNumSegs holds four floats, one for each edge, and three for the triangular form below. A
    // nonzero Handle lets the patch be cached until DeletePatch; 0 draws it without caching.
    virtual HRESULT STDMETHODCALLTYPE DrawRectPatch(UINT Handle, const float* pNumSegs,
                                                    const D3DRECTPATCH_INFO* pRectPatchInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrawTriPatch(UINT Handle, const float* pNumSegs,
                                                   const D3DTRIPATCH_INFO* pTriPatchInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeletePatch(UINT Handle) = 0;
};

// 11 slots.
struct IDirect3DResource8 : public IUnknown {
    // Slots 3 to 10 are shared by textures and by vertex and index buffers, so a change here
    // shifts all tables derived from it.
    virtual HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData,
                                                     DWORD Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID refguid) = 0;
    // Returns the previous priority, not a result code. It matters only for managed resources.
    virtual DWORD STDMETHODCALLTYPE   SetPriority(DWORD PriorityNew) = 0;
    virtual DWORD STDMETHODCALLTYPE   GetPriority() = 0;
    virtual void STDMETHODCALLTYPE    PreLoad() = 0;
    virtual D3DRESOURCETYPE STDMETHODCALLTYPE GetType() = 0;
};

// 14 slots.
struct IDirect3DBaseTexture8 : public IDirect3DResource8 {
    // Returns the previous value and works on managed textures only. An LOD of 2 on a 256x256
    // texture makes the 64x64 level the most detailed one used.
    virtual DWORD STDMETHODCALLTYPE SetLOD(DWORD LODNew) = 0;
    virtual DWORD STDMETHODCALLTYPE GetLOD() = 0;
    virtual DWORD STDMETHODCALLTYPE GetLevelCount() = 0;
};

// 19 slots.
struct IDirect3DTexture8 : public IDirect3DBaseTexture8 {
    virtual HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel) = 0;
    // A null pRect locks the whole level. Rows are Pitch bytes apart, which may exceed the width:
    // with 4-byte pixels and a Pitch of 256, pixel (3, 2) lies at 2 * 256 + 3 * 4 = 524.
    virtual HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                                               DWORD Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) = 0;
    // The rectangle is in the coordinates of the top level; null marks the whole texture as
    // changed.
    virtual HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* pDirtyRect) = 0;
};

// 14 slots.
struct IDirect3DVertexBuffer8 : public IDirect3DResource8 {
    // Offset and size are in bytes, and 0 for both locks the whole buffer. ppbData is a BYTE**, so
    // callers cast to their vertex type.
    virtual HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDesc(D3DVERTEXBUFFER_DESC* pDesc) = 0;
};

// 14 slots.
struct IDirect3DIndexBuffer8 : public IDirect3DResource8 {
    // Has the same shape as the vertex buffer's Lock, in the same slot 11, but is declared
    // separately because the base has no such method. Offsets are bytes here too: 16-bit index 50
    // starts at 100.
    virtual HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDesc(D3DINDEXBUFFER_DESC* pDesc) = 0;
};

// 11 slots. A surface is not a resource in Direct3D 8: its table has no
// priority, preload or type slots.
struct IDirect3DSurface8 : public IUnknown {
    // The table matches IDirect3DResource8 only up to slot 6. Slot 7 is GetContainer here but
    // SetPriority there, so a surface cast to a resource would call the wrong methods.
    virtual HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice8** ppDevice) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData,
                                                     DWORD Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID refguid) = 0;
    // The container of a texture level is its texture, otherwise the device. The pointer comes
    // with a reference to release.
    virtual HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* pDesc) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRect() = 0;
};

// ---- Creation and behaviour flags ----

#define D3DADAPTER_DEFAULT 0
// For the Flags of GetAdapterIdentifier: skips finding the driver's certification level, which can
// be slow.
#define D3DENUM_NO_WHQL_LEVEL 0x00000002L

// Without this flag Direct3D may switch the x87 unit of the calling thread to single precision,
// which changes the results of the program's double arithmetic.
#define D3DCREATE_FPU_PRESERVE              0x00000002L
#define D3DCREATE_MULTITHREADED             0x00000004L
// A pure device does not support most Get calls for device state, so callers must track the states
// themselves. It goes together with hardware vertex processing.
#define D3DCREATE_PUREDEVICE                0x00000010L
#define D3DCREATE_SOFTWARE_VERTEXPROCESSING 0x00000020L
#define D3DCREATE_HARDWARE_VERTEXPROCESSING 0x00000040L
#define D3DCREATE_MIXED_VERTEXPROCESSING    0x00000080L

// For SetPrivateData: pData is then an IUnknown pointer and SizeOfData the size of a pointer. The
// object is referenced while stored and released when the data is freed.
#define D3DSPD_IUNKNOWN 0x00000001L
#define D3DSGR_NO_CALIBRATION 0x00000000L
#define D3DSGR_CALIBRATE      0x00000001L
#define D3DCURSOR_IMMEDIATE_UPDATE 0x00000001L

#define D3DCURRENT_DISPLAY_MODE 0x00EFFFFFL

// ---- Results ----

#define _FACD3D 0x876
// Sets the failure bit, the facility and the code: 2152 is 0x868, so D3DERR_DEVICELOST becomes
// 0x88760868. The top bit makes FAILED true for all codes built this way.
#define MAKE_D3DHRESULT(code) MAKE_HRESULT(1, _FACD3D, code)

#define D3D_OK S_OK

// The codes up to 2086 name the reasons ValidateDevice can give for refusing the current texture
// stage setup. The gaps in the numbering belong to the published values and must not be closed.
#define D3DERR_WRONGTEXTUREFORMAT        MAKE_D3DHRESULT(2072)
#define D3DERR_UNSUPPORTEDCOLOROPERATION MAKE_D3DHRESULT(2073)
#define D3DERR_UNSUPPORTEDCOLORARG       MAKE_D3DHRESULT(2074)
#define D3DERR_UNSUPPORTEDALPHAOPERATION MAKE_D3DHRESULT(2075)
#define D3DERR_UNSUPPORTEDALPHAARG       MAKE_D3DHRESULT(2076)
#define D3DERR_TOOMANYOPERATIONS         MAKE_D3DHRESULT(2077)
#define D3DERR_CONFLICTINGTEXTUREFILTER  MAKE_D3DHRESULT(2078)
#define D3DERR_UNSUPPORTEDFACTORVALUE    MAKE_D3DHRESULT(2079)
#define D3DERR_CONFLICTINGRENDERSTATE    MAKE_D3DHRESULT(2081)
#define D3DERR_UNSUPPORTEDTEXTUREFILTER  MAKE_D3DHRESULT(2082)
#define D3DERR_CONFLICTINGTEXTUREPALETTE MAKE_D3DHRESULT(2086)
#define D3DERR_DRIVERINTERNALERROR       MAKE_D3DHRESULT(2087)
#define D3DERR_NOTFOUND                  MAKE_D3DHRESULT(2150)
#define D3DERR_MOREDATA                  MAKE_D3DHRESULT(2151)
#define D3DERR_DEVICELOST                MAKE_D3DHRESULT(2152)
#define D3DERR_DEVICENOTRESET            MAKE_D3DHRESULT(2153)
#define D3DERR_NOTAVAILABLE              MAKE_D3DHRESULT(2154)
// Out of sequence because it shares its number with DirectDraw's error: 380 is 0x17C, so the value
// is 0x8876017C.
#define D3DERR_OUTOFVIDEOMEMORY          MAKE_D3DHRESULT(380)
#define D3DERR_INVALIDDEVICE             MAKE_D3DHRESULT(2155)
#define D3DERR_INVALIDCALL               MAKE_D3DHRESULT(2156)
#define D3DERR_DRIVERINVALIDCALL         MAKE_D3DHRESULT(2157)

// Reports failure by returning null, with no HRESULT to examine; on success the caller owns one
// reference. extern "C" keeps the exported name free of C++ mangling.
extern "C" IDirect3D8* WINAPI Direct3DCreate8(UINT SDKVersion);
