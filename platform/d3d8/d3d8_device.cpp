// The device's life, display and presentation, scenes and clearing, and the
// slots it does not emulate. Resources are in d3d8_device_resources.cpp,
// states in d3d8_device_state.cpp, draws in d3d8_device_draw.cpp.
#include "d3d8_device.h"

#include "d3d8_format.h"
#include "d3d8_interface.h"
#include "d3d8_log.h"
#include "d3d8_pipeline.h"
#include "d3d8_surface.h"

#include <win32_hwnd.h>

#include <epoxy/gl.h>

#include <algorithm>

namespace {

// A fixed 256 MiB (256 << 20 = 268,435,456 bytes). Nothing is subtracted as textures are created,
// so a caller that asks before and after loading gets the same figure.
constexpr UINT k_textureMemory = 256u << 20;

} // namespace

// Create and Reset both pass a copy, so the sizes and count filled in here reach the caller only
// once the later steps have succeeded too. Every check that can fail runs before the struct is
// changed, and the first failure decides the log line and the result.
HRESULT D3D8Device::CompleteParams(const char* method, HWND window, D3DPRESENT_PARAMETERS& params)
{
    // Looked up first because the windowed branch below asks this window for its size, and
    // ShowOnDisplay later uses the same lookup without checking it again.
    SDL_Window* sdl = Win32GetSDLWindow(window);
    if (!sdl) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no live device window");
    // A count of 0 passes and becomes 1 at the end; 2 or more is refused.
    if (params.BackBufferCount > 1)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "%u back buffers; one is emulated", params.BackBufferCount);
    if (params.MultiSampleType != D3DMULTISAMPLE_NONE)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "multisampling is not emulated");
    // The enumeration runs from 1 (DISCARD) to 4 (COPY_VSYNC), so a structure left zeroed fails
    // here.
    if (params.SwapEffect < D3DSWAPEFFECT_DISCARD || params.SwapEffect > D3DSWAPEFFECT_COPY_VSYNC)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "swap effect %d", (int)params.SwapEffect);
    if (!IsBackBufferFormat(params.BackBufferFormat))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "back-buffer format %d", (int)params.BackBufferFormat);
    // The depth format counts only when the automatic depth buffer is asked for; otherwise
    // whatever the field holds is ignored.
    if (params.EnableAutoDepthStencil && params.AutoDepthStencilFormat != D3DFMT_D16)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "depth format %d; D3DFMT_D16 is emulated",
                          (int)params.AutoDepthStencilFormat);
    if (params.Windowed) {
        // Present scales a back buffer of another size to the client area.
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl, &w, &h);
        // Each side is filled in on its own: a request for 0 x 480 on an 800 x 600 window becomes
        // 800 x 480.
        if (params.BackBufferWidth == 0) params.BackBufferWidth = (UINT)w;
        if (params.BackBufferHeight == 0) params.BackBufferHeight = (UINT)h;
    } else if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0) {
        // Full screen has no size to borrow, since FindDisplayMode searches for a mode by these
        // very numbers.
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "a full-screen device needs a back-buffer size");
    }
    // Turns a requested 0 into the one back buffer that exists, so the caller reads the real count
    // back.
    params.BackBufferCount = 1;
    return D3D_OK;
}

// Needs parameters that CompleteParams has accepted: the window must be live and both sizes filled
// in. Create calls it before the GL context is opened, Reset with the context already there.
HRESULT D3D8Device::ShowOnDisplay(const char* method, HWND hWnd, const D3DPRESENT_PARAMETERS& params)
{
    SDL_Window* window = Win32GetSDLWindow(hWnd);
    // Cleared before anything can fail, so a windowed device or a failed switch leaves no
    // full-screen size behind from an earlier call.
    hWnd->modeWidth = hWnd->modeHeight = 0;
    if (params.Windowed) {
        // Leaves full screen only when the window is in it; a window that is already windowed
        // keeps its size and position.
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
        return D3D_OK;
    }
    // The display mode of the back buffer's size where the display has one,
    // else the desktop's, the back buffer scaled onto it.
    int             display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    // The display index above is raised to at least 0 because SDL reports an unknown display as a
    // negative number; the first display is used then.
    SDL_DisplayMode mode    = {};
    bool            exact   = FindDisplayMode(display, params, mode);
    // SDL applies this mode when the window enters SDL_WINDOW_FULLSCREEN, so it has to be set
    // before the switch below.
    if (exact) SDL_SetWindowDisplayMode(window, &mode);
    // Without a window manager nothing else moves the window over the screen.
    SDL_Rect screen = {};
    // If the bounds cannot be read, the rectangle stays zero: the window goes to 0, 0 and the size
    // check below skips the resize.
    SDL_GetDisplayBounds(display, &screen);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    if (exact) SDL_SetWindowSize(window, mode.w, mode.h);
    else if (screen.w > 0 && screen.h > 0) SDL_SetWindowSize(window, screen.w, screen.h);
    // SDL_WINDOW_FULLSCREEN changes the display to the mode set above; the DESKTOP variant keeps
    // the current one. A 640 x 480 back buffer on a 1920 x 1080 display without such a mode takes
    // the second way, with the window covering the whole 1920 x 1080.
    if (SDL_SetWindowFullscreen(window, exact ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return D3D8Misuse(method, D3DERR_NOTAVAILABLE, "no %u x %u full screen: %s", params.BackBufferWidth,
                          params.BackBufferHeight, SDL_GetError());
    // The back buffer's size is recorded, not the window's: in the 640 x 480 case above these hold
    // 640 and 480 although the window is 1920 x 1080. They are set only after the switch has
    // succeeded.
    hWnd->modeWidth  = (int)params.BackBufferWidth;
    hWnd->modeHeight = (int)params.BackBufferHeight;
    // A full-screen device shows its window and takes the focus, as on Windows.
    SDL_ShowWindow(window);
    Win32TakeFocus(window);
    return D3D_OK;
}

// Walks the display's modes in SDL's order and stops at the first match. The mode argument is
// overwritten on every step, so it means something only when the result is true.
bool D3D8Device::FindDisplayMode(int display, const D3DPRESENT_PARAMETERS& params, SDL_DisplayMode& mode)
{
    // SDL returns a negative count on failure; the loop then does not run and the caller falls
    // back to the desktop mode.
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        // A requested rate of 0 leaves the choice open, so the first mode of the right size wins.
        // Any other rate must match exactly: 60 does not accept a mode listed as 59.
        bool refresh = params.FullScreen_RefreshRateInHz == 0 ||
                       (UINT)mode.refresh_rate == params.FullScreen_RefreshRateInHz;
        if ((UINT)mode.w == params.BackBufferWidth && (UINT)mode.h == params.BackBufferHeight && refresh) return true;
    }
    return false;
}

HRESULT D3D8Device::MakeBackBuffer(const char* method, GlContext& context, const D3DPRESENT_PARAMETERS& params)
{
    // Full screen keeps the aspect on a desktop of another shape; a window
    // stretches, as Direct3D does.
    if (!context.SetBackBuffer((int)params.BackBufferWidth, (int)params.BackBufferHeight, !params.Windowed))
        return D3D8Misuse(method, D3DERR_NOTAVAILABLE, "no %u x %u back buffer", params.BackBufferWidth,
                          params.BackBufferHeight);
    return D3D_OK;
}

// The steps run in a fixed order: check the parameters, arrange the window, open the context on
// it, give it a back buffer, then build the device. Nothing is written to params or device until
// all of them have succeeded.
HRESULT D3D8Device::Create(D3D8Interface* d3d, D3DDEVTYPE type, HWND focus, DWORD behavior,
                           D3DPRESENT_PARAMETERS& params, D3D8Device** device)
{
    const char* method = "IDirect3D8::CreateDevice";
    // The focus window stands in when no device window is named. The chosen one becomes m_window,
    // while m_creation keeps the focus window.
    HWND window = params.hDeviceWindow ? params.hDeviceWindow : focus;
    D3DPRESENT_PARAMETERS completed = params;
    HRESULT hr = CompleteParams(method, window, completed);
    if (FAILED(hr)) return hr;
    SDL_Window* sdl = Win32GetSDLWindow(window);
    hr = ShowOnDisplay(method, window, completed);
    if (FAILED(hr)) return hr;
    GlContext context;
    // The depth size in bits is 16, matching D3DFMT_D16, the one depth format CompleteParams lets
    // through, or 0 when no automatic depth buffer is wanted.
    if (!GlContext::Open(sdl, completed.EnableAutoDepthStencil ? 16 : 0, context))
        return D3D8Misuse(method, D3DERR_NOTAVAILABLE, "no GL context on the device window");
    hr = MakeBackBuffer(method, context, completed);
    if (FAILED(hr)) return hr;
    // The caller sees the completed sizes and count from here on, as Direct3D hands them back.
    params  = completed;
    *device = new D3D8Device(d3d, type, focus, behavior, window, completed, std::move(context));
    return D3D_OK;
}

D3D8Device::D3D8Device(D3D8Interface* d3d, D3DDEVTYPE type, HWND focus, DWORD behavior, HWND window,
                       const D3DPRESENT_PARAMETERS& params, GlContext context)
    : m_d3d(d3d), m_creation{D3DADAPTER_DEFAULT, type, focus, behavior}, m_params(params),
      m_context(std::move(context)), m_window(window)
{
    // The device holds its interface for its whole life; the Drop in the destructor is the other
    // half.
    m_d3d->Retain();
    // The context must be current before the pipeline and the surfaces are made, and it is already
    // in m_context because members are initialised before this body runs.
    m_context.MakeCurrent();
    m_pipeline   = std::make_unique<::Pipeline>();
    m_backBuffer = D3D8Surface::MakeBackBuffer(this, params.BackBufferWidth, params.BackBufferHeight,
                                               params.BackBufferFormat);
    if (params.EnableAutoDepthStencil)
        m_depthStencil = D3D8Surface::MakeDepthStencil(this, params.BackBufferWidth, params.BackBufferHeight,
                                                       params.AutoDepthStencilFormat);
    // A straight-line ramp spread over 16 bits. Multiplying by 0x101 repeats the byte: 0 gives 0,
    // 128 gives 0x8080 and 255 gives 0xFFFF, so both ends are hit exactly.
    for (int i = 0; i < 256; ++i) {
        WORD level = (WORD)(i * 0x101);
        m_gamma.red[i] = m_gamma.green[i] = m_gamma.blue[i] = level;
    }
    // Comes last, when the parameters, context, pipeline and surfaces are all in place.
    StartState();
}

D3D8Device::~D3D8Device()
{
    // Nothing the state names is alive here: each would still hold the device.
    m_context.MakeCurrent();
    // The pipeline is released and destroyed here, not left to member destruction, so that it goes
    // while this context is certain to be current.
    m_pipeline->Release();
    m_pipeline.reset();
    // Gives back the reference taken in the constructor. The interface may be gone after this, so
    // m_d3d must not be used again.
    m_d3d->Drop();
}

HRESULT D3D8Device::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirect3DDevice8, ppvObject);
}

// Common answer of the slots that are not emulated: it logs the method's name and returns
// D3DERR_INVALIDCALL. Output parameters are left as the caller had them.
HRESULT D3D8Device::Unsupported(const char* method)
{
    return D3D8Misuse(method, D3DERR_INVALIDCALL, "not emulated");
}

// State blocks can name a resource without keeping it alive, so both the block being recorded and
// the finished ones have to let go of it; a later Apply would otherwise reach a dead pointer.
void D3D8Device::Forget(const void* resource)
{
    // Null unless a block is being recorded.
    if (m_recording) m_recording->Forget(resource);
    for (auto& block : m_blocks) block.second->Forget(resource);
}

// ---- The device and its display ----

HRESULT D3D8Device::TestCooperativeLevel()
{
    // The device is never reported as lost, so a caller that polls this before drawing carries on
    // and is never told to Reset.
    return D3D_OK;
}

UINT D3D8Device::GetAvailableTextureMem()
{
    return k_textureMemory;
}

// Managed resources keep no copy in video memory that could be evicted.
HRESULT D3D8Device::ResourceManagerDiscardBytes(DWORD)
{
    return D3D_OK;
}

HRESULT D3D8Device::GetDirect3D(IDirect3D8** ppD3D8)
{
    if (!ppD3D8) return D3D8Misuse("IDirect3DDevice8::GetDirect3D", D3DERR_INVALIDCALL, "no place for it");
    // By COM's rules the caller owns the pointer it receives and must Release it; this reference
    // is the one it gives back.
    m_d3d->Retain();
    *ppD3D8 = m_d3d;
    return D3D_OK;
}

// Starts from the desktop's mode and, in full screen, replaces only the size and perhaps the rate.
// The format stays the desktop's.
HRESULT D3D8Device::GetDisplayMode(D3DDISPLAYMODE* pMode)
{
    if (!pMode) return D3D8Misuse("IDirect3DDevice8::GetDisplayMode", D3DERR_INVALIDCALL, "no mode");
    *pMode = m_d3d->DesktopMode();
    if (!m_params.Windowed) {
        pMode->Width  = m_params.BackBufferWidth;
        pMode->Height = m_params.BackBufferHeight;
        // A rate of 0 means none was asked for, so the desktop's rate stands in.
        if (m_params.FullScreen_RefreshRateInHz) pMode->RefreshRate = m_params.FullScreen_RefreshRateInHz;
    }
    return D3D_OK;
}

HRESULT D3D8Device::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters)
{
    if (!pParameters) return D3D8Misuse("IDirect3DDevice8::GetCreationParameters", D3DERR_INVALIDCALL, "no place");
    *pParameters = m_creation;
    return D3D_OK;
}

// The game draws its own cursor; the hardware cursor is not emulated and
// stays hidden.
HRESULT D3D8Device::SetCursorProperties(UINT, UINT, IDirect3DSurface8* pCursorBitmap)
{
    if (!pCursorBitmap) return D3D8Misuse("IDirect3DDevice8::SetCursorProperties", D3DERR_INVALIDCALL, "no bitmap");
    return D3D_OK;
}

void D3D8Device::SetCursorPosition(int, int, DWORD)
{
}

// Only a flag changes. Any nonzero argument is stored as true, so ShowCursor(2) followed by
// ShowCursor(FALSE) returns 1 from the second call.
BOOL D3D8Device::ShowCursor(BOOL bShow)
{
    BOOL was      = m_cursorShown;
    m_cursorShown = bShow != FALSE;
    return was;
}

HRESULT D3D8Device::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS*, IDirect3DSwapChain8**)
{
    return Unsupported("IDirect3DDevice8::CreateAdditionalSwapChain");
}

// Reuses the device's window, context and surface objects, and runs the same three steps as
// Create. The stored parameters, the caller's structure, the surfaces and the state are updated
// only after all three have succeeded.
HRESULT D3D8Device::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters)
{
    const char* method = "IDirect3DDevice8::Reset";
    if (!pPresentationParameters) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no presentation parameters");
    // A locked back buffer cannot be resized under the caller, who may still be writing through
    // the pointer.
    if (m_backBuffer->IsLocked()) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the back buffer is locked");
    HWND window = pPresentationParameters->hDeviceWindow ? pPresentationParameters->hDeviceWindow : m_window;
    // A null hDeviceWindow means the present window, so only a different handle fails. The GL
    // context was opened on this window.
    if (window != m_window) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the device cannot change windows");
    // Create fixed the context's depth bits and whether m_depthStencil exists; Reset changes
    // neither.
    if (pPresentationParameters->EnableAutoDepthStencil != m_params.EnableAutoDepthStencil)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "the depth buffer cannot come or go");
    D3DPRESENT_PARAMETERS completed = *pPresentationParameters;
    HRESULT hr = CompleteParams(method, window, completed);
    // Each step runs only if the one before it succeeded, and the first failure is what the caller
    // gets.
    if (SUCCEEDED(hr)) hr = ShowOnDisplay(method, window, completed);
    if (SUCCEEDED(hr)) hr = MakeBackBuffer(method, m_context, completed);
    if (FAILED(hr)) return hr;
    *pPresentationParameters = completed;
    m_params                 = completed;
    // The same surface objects are resized instead of replaced, so the device's pointers to them
    // stay valid.
    m_backBuffer->Resize(completed.BackBufferWidth, completed.BackBufferHeight);
    if (m_depthStencil) m_depthStencil->Resize(completed.BackBufferWidth, completed.BackBufferHeight);
    // A scene left open does not survive a Reset; the next BeginScene succeeds.
    m_inScene = false;
    // Called after m_params holds the new size, which is what TargetWidth and TargetHeight report.
    StartState();
    return D3D_OK;
}

HRESULT D3D8Device::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                            const RGNDATA* pDirtyRegion)
{
    const char* method = "IDirect3DDevice8::Present";
    // Only the whole back buffer can be shown, on the device's own window. Any non-null argument
    // fails, even a rectangle that covers everything.
    if (pSourceRect || pDestRect || hDestWindowOverride || pDirtyRegion)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "partial and redirected presents are not emulated");
    m_context.Present();
    return D3D_OK;
}

HRESULT D3D8Device::GetRasterStatus(D3DRASTER_STATUS*)
{
    return Unsupported("IDirect3DDevice8::GetRasterStatus");
}

// The ramp is kept for GetGammaRamp; the display's own gamma stays.
void D3D8Device::SetGammaRamp(DWORD, const D3DGAMMARAMP* pRamp)
{
    if (pRamp) m_gamma = *pRamp;
}

void D3D8Device::GetGammaRamp(D3DGAMMARAMP* pRamp)
{
    if (pRamp) *pRamp = m_gamma;
}

// ---- Scenes ----

HRESULT D3D8Device::BeginScene()
{
    // Scenes do not nest; a second BeginScene fails and leaves the first one open.
    if (m_inScene) return D3D8Misuse("IDirect3DDevice8::BeginScene", D3DERR_INVALIDCALL, "already in a scene");
    m_inScene = true;
    return D3D_OK;
}

HRESULT D3D8Device::EndScene()
{
    if (!m_inScene) return D3D8Misuse("IDirect3DDevice8::EndScene", D3DERR_INVALIDCALL, "no scene to end");
    m_inScene = false;
    MakeCurrent();
    // Hands the queued GL commands to the driver without waiting for them to finish.
    glFlush();
    return D3D_OK;
}

// All arguments are checked before GL is touched, so a refused call clears nothing. A Count of 0
// clears the whole viewport, whatever pRects holds.
HRESULT D3D8Device::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD)
{
    const char* method = "IDirect3DDevice8::Clear";
    if (Count && !pRects) return D3D8Misuse(method, D3DERR_INVALIDCALL, "%u rectangles missing", (unsigned)Count);
    // At least one flag must be set and none outside the three known ones.
    if (!Flags || (Flags & ~(DWORD)(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "flags 0x%lx", (unsigned long)Flags);
    if ((Flags & D3DCLEAR_ZBUFFER) && !m_depthStencil)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "no depth buffer to clear");
    if (Flags & D3DCLEAR_STENCIL) return D3D8Misuse(method, D3DERR_INVALIDCALL, "D3DFMT_D16 has no stencil");
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(Z >= 0.0f && Z <= 1.0f)) return D3D8Misuse(method, D3DERR_INVALIDCALL, "depth %g is outside 0..1", Z);

    // Direct3D clears the viewport, or the parts of it the rectangles cover.
    const D3DVIEWPORT8& vp = m_state.viewport;
    // Turns position and size into edges: a viewport at 100, 50 of 200 x 100 becomes 100, 50 to
    // 300, 150. It serves as the default rectangle and as the limit for the given ones.
    D3DRECT whole = {(LONG)vp.X, (LONG)vp.Y, (LONG)(vp.X + vp.Width), (LONG)(vp.Y + vp.Height)};
    if (!Count) {
        pRects = &whole;
        Count  = 1;
    }
    MakeCurrent();
    // Saves the colour mask, depth mask, clear values and scissor that are changed below, so that
    // the pop leaves the drawing state as it was.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT);
    // glClear obeys the write masks, while a Direct3D clear ignores the state for colour and depth
    // writes. Without opening both masks, a clear after a draw with depth writes off would leave
    // the old depth.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // glClear does not respect the GL viewport; the scissor is what confines it to each rectangle.
    glEnable(GL_SCISSOR_TEST);
    // D3DCOLOR is packed as ARGB, one byte each, and GL takes RGBA from 0 to 1: 0x80FF0000 becomes
    // red 1.0, green 0, blue 0, alpha 128 / 255, about 0.5.
    glClearColor(((Color >> 16) & 0xFF) / 255.0f, ((Color >> 8) & 0xFF) / 255.0f, (Color & 0xFF) / 255.0f,
                 ((Color >> 24) & 0xFF) / 255.0f);
    glClearDepth(Z);
    GLbitfield mask = ((Flags & D3DCLEAR_TARGET) ? GL_COLOR_BUFFER_BIT : 0) |
                      ((Flags & D3DCLEAR_ZBUFFER) ? GL_DEPTH_BUFFER_BIT : 0);
    LONG height = (LONG)TargetHeight();
    for (DWORD i = 0; i < Count; ++i) {
        LONG x1 = std::max(pRects[i].x1, whole.x1), y1 = std::max(pRects[i].y1, whole.y1);
        LONG x2 = std::min(pRects[i].x2, whole.x2), y2 = std::min(pRects[i].y2, whole.y2);
        // A rectangle that lies outside the viewport, or is empty or inverted, has nothing left
        // after clipping. glScissor would reject a negative size and keep the previous box.
        if (x1 >= x2 || y1 >= y2) continue;
        // GL counts rows from the bottom, Direct3D from the top. With a target 480 high, a clipped
        // rectangle from 100, 50 to 150, 80 gives a box at x 100, y 480 - 80 = 400, sized 50 x 30.
        glScissor(x1, height - y2, x2 - x1, y2 - y1);
        glClear(mask);
    }
    glPopAttrib();
    return D3D_OK;
}

// ---- Slots this layer does not emulate ----

HRESULT D3D8Device::SetClipPlane(DWORD, const float*)
{
    return Unsupported("IDirect3DDevice8::SetClipPlane");
}

HRESULT D3D8Device::GetClipPlane(DWORD, float*)
{
    return Unsupported("IDirect3DDevice8::GetClipPlane");
}

HRESULT D3D8Device::SetClipStatus(const D3DCLIPSTATUS8*)
{
    return Unsupported("IDirect3DDevice8::SetClipStatus");
}

HRESULT D3D8Device::GetClipStatus(D3DCLIPSTATUS8*)
{
    return Unsupported("IDirect3DDevice8::GetClipStatus");
}

HRESULT D3D8Device::GetInfo(DWORD, void*, DWORD)
{
    return Unsupported("IDirect3DDevice8::GetInfo");
}

HRESULT D3D8Device::SetPaletteEntries(UINT, const PALETTEENTRY*)
{
    return Unsupported("IDirect3DDevice8::SetPaletteEntries");
}

HRESULT D3D8Device::GetPaletteEntries(UINT, PALETTEENTRY*)
{
    return Unsupported("IDirect3DDevice8::GetPaletteEntries");
}

HRESULT D3D8Device::SetCurrentTexturePalette(UINT)
{
    return Unsupported("IDirect3DDevice8::SetCurrentTexturePalette");
}

HRESULT D3D8Device::GetCurrentTexturePalette(UINT*)
{
    return Unsupported("IDirect3DDevice8::GetCurrentTexturePalette");
}

HRESULT D3D8Device::ProcessVertices(UINT, UINT, UINT, IDirect3DVertexBuffer8*, DWORD)
{
    return Unsupported("IDirect3DDevice8::ProcessVertices");
}

HRESULT D3D8Device::CreateVertexShader(const DWORD*, const DWORD*, DWORD*, DWORD)
{
    return Unsupported("IDirect3DDevice8::CreateVertexShader");
}

// CreateVertexShader hands out no handles, so there is none to delete.
HRESULT D3D8Device::DeleteVertexShader(DWORD)
{
    return Unsupported("IDirect3DDevice8::DeleteVertexShader");
}

HRESULT D3D8Device::SetVertexShaderConstant(DWORD, const void*, DWORD)
{
    return Unsupported("IDirect3DDevice8::SetVertexShaderConstant");
}

HRESULT D3D8Device::GetVertexShaderConstant(DWORD, void*, DWORD)
{
    return Unsupported("IDirect3DDevice8::GetVertexShaderConstant");
}

HRESULT D3D8Device::GetVertexShaderDeclaration(DWORD, void*, DWORD*)
{
    return Unsupported("IDirect3DDevice8::GetVertexShaderDeclaration");
}

HRESULT D3D8Device::GetVertexShaderFunction(DWORD, void*, DWORD*)
{
    return Unsupported("IDirect3DDevice8::GetVertexShaderFunction");
}

HRESULT D3D8Device::CreatePixelShader(const DWORD*, DWORD*)
{
    return Unsupported("IDirect3DDevice8::CreatePixelShader");
}

// Handle 0 is the fixed-function pixel pipeline, the only one there is.
HRESULT D3D8Device::SetPixelShader(DWORD Handle)
{
    // Setting 0 succeeds without storing anything, which is why GetPixelShader can answer with a
    // constant.
    if (Handle != 0) return Unsupported("IDirect3DDevice8::SetPixelShader");
    return D3D_OK;
}

HRESULT D3D8Device::GetPixelShader(DWORD* pHandle)
{
    if (!pHandle) return D3D8Misuse("IDirect3DDevice8::GetPixelShader", D3DERR_INVALIDCALL, "no place");
    *pHandle = 0;
    return D3D_OK;
}

HRESULT D3D8Device::DeletePixelShader(DWORD)
{
    return Unsupported("IDirect3DDevice8::DeletePixelShader");
}

HRESULT D3D8Device::SetPixelShaderConstant(DWORD, const void*, DWORD)
{
    return Unsupported("IDirect3DDevice8::SetPixelShaderConstant");
}

HRESULT D3D8Device::GetPixelShaderConstant(DWORD, void*, DWORD)
{
    return Unsupported("IDirect3DDevice8::GetPixelShaderConstant");
}

HRESULT D3D8Device::GetPixelShaderFunction(DWORD, void*, DWORD*)
{
    return Unsupported("IDirect3DDevice8::GetPixelShaderFunction");
}

HRESULT D3D8Device::DrawRectPatch(UINT, const float*, const D3DRECTPATCH_INFO*)
{
    return Unsupported("IDirect3DDevice8::DrawRectPatch");
}

HRESULT D3D8Device::DrawTriPatch(UINT, const float*, const D3DTRIPATCH_INFO*)
{
    return Unsupported("IDirect3DDevice8::DrawTriPatch");
}

// Neither patch call keeps a patch under its handle, so there is nothing to free.
HRESULT D3D8Device::DeletePatch(UINT)
{
    return Unsupported("IDirect3DDevice8::DeletePatch");
}
