/*
 * Answers what the emulated adapter can do and creates the device. There is one adapter and one
 * usable device type, the HAL, with a single display format, and the queries accept what that
 * fixed set allows. The constructor reads the desktop and mode list from SDL, and the mode methods
 * answer from those two members, so SDL's video has to be initialised before Direct3DCreate8 for
 * the real modes to show. CheckAdapter is the common gate for calls that take a device type;
 * CreateDevice passes it too, then checks its flags and hands over to D3D8Device::Create.
 */
#include "d3d8_interface.h"

#include "d3d8_caps.h"
#include "d3d8_device.h"
#include "d3d8_format.h"
#include "d3d8_log.h"

#include <SDL.h>

#include <stdio.h>
#include <string.h>

namespace {

// The one format of the display: 32-bit colour, whatever SDL's desktop has.
constexpr D3DFORMAT k_displayFormat = D3DFMT_X8R8G8B8;

// SDL's own pixel format is dropped here, which is why the list can gain duplicates that the
// constructor must filter.
D3DDISPLAYMODE ModeOf(const SDL_DisplayMode& mode)
{
    return D3DDISPLAYMODE{(UINT)mode.w, (UINT)mode.h, (UINT)mode.refresh_rate, k_displayFormat};
}

bool SameMode(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.RefreshRate == b.RefreshRate;
}

} // namespace

extern "C" __attribute__((visibility("default"))) IDirect3D8* WINAPI Direct3DCreate8(UINT SDKVersion)
{
    if (SDKVersion != D3D_SDK_VERSION && SDKVersion != 220) {
        D3D8Note("Direct3DCreate8: SDK version %u is not Direct3D 8's", SDKVersion);
        return nullptr;
    }
    return new D3D8Interface();
}

D3D8Interface::D3D8Interface() : m_desktop{800, 600, 60, k_displayFormat}
{
    // Without SDL's video the display is the game's own 800 x 600.
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) m_desktop = ModeOf(mode);
    // SDL_GetNumDisplayModes returns a negative number on failure, which skips the loop just as 0
    // does.
    int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumDisplayModes(0) : 0;
    for (int i = 0; i < count; ++i) {
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        D3DDISPLAYMODE d = ModeOf(mode);
        // Two SDL modes of 1024 x 768 at 60 Hz that differ only in pixel format become one entry.
        // SDL's order is otherwise kept.
        bool known = false;
        for (const D3DDISPLAYMODE& m : m_modes) known = known || SameMode(m, d);
        if (!known) m_modes.push_back(d);
    }
    // The list never stays empty, so mode 0 can be enumerated even without SDL's video.
    if (m_modes.empty()) m_modes.push_back(m_desktop);
}

HRESULT D3D8Interface::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirect3D8, ppvObject);
}

// A wrong adapter goes through D3D8Misuse, while a device type other than HAL is an ordinary
// answer to a query and returns plainly.
HRESULT D3D8Interface::CheckAdapter(const char* method, UINT adapter, D3DDEVTYPE type) const
{
    if (adapter != D3DADAPTER_DEFAULT) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no adapter %u", adapter);
    if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT D3D8Interface::RegisterSoftwareDevice(void*)
{
    return D3D8Misuse("IDirect3D8::RegisterSoftwareDevice", D3DERR_INVALIDCALL, "software devices are not emulated");
}

UINT D3D8Interface::GetAdapterCount()
{
    return 1;
}

HRESULT D3D8Interface::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER8* pIdentifier)
{
    const char* method = "IDirect3D8::GetAdapterIdentifier";
    if (Adapter != D3DADAPTER_DEFAULT) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no adapter %u", Adapter);
    if (!pIdentifier) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no identifier");
    // Zeroing first leaves the fields not filled below, such as the version and device ids, at 0.
    memset(pIdentifier, 0, sizeof(*pIdentifier));
    snprintf(pIdentifier->Driver, sizeof(pIdentifier->Driver), "d3d8 over OpenGL");
    snprintf(pIdentifier->Description, sizeof(pIdentifier->Description), "OpenGL 2.1 through SDL");
    return D3D_OK;
}

UINT D3D8Interface::GetAdapterModeCount(UINT Adapter)
{
    return Adapter == D3DADAPTER_DEFAULT ? (UINT)m_modes.size() : 0;
}

HRESULT D3D8Interface::EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode)
{
    const char* method = "IDirect3D8::EnumAdapterModes";
    if (Adapter != D3DADAPTER_DEFAULT) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no adapter %u", Adapter);
    // Mode is unsigned, so one comparison covers the range: with 3 modes, 0 to 2 are valid.
    if (!pMode || Mode >= m_modes.size())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "no mode %u of %u", Mode, (unsigned)m_modes.size());
    *pMode = m_modes[Mode];
    return D3D_OK;
}

HRESULT D3D8Interface::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode)
{
    const char* method = "IDirect3D8::GetAdapterDisplayMode";
    if (Adapter != D3DADAPTER_DEFAULT) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no adapter %u", Adapter);
    if (!pMode) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no mode");
    *pMode = m_desktop;
    return D3D_OK;
}

HRESULT D3D8Interface::CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                       D3DFORMAT BackBufferFormat, BOOL)
{
    HRESULT hr = CheckAdapter("IDirect3D8::CheckDeviceType", Adapter, CheckType);
    if (FAILED(hr)) return hr;
    // The windowed flag has no say in this. An X8R8G8B8 display takes X8R8G8B8 or A8R8G8B8 back
    // buffers.
    return DisplayFormat == k_displayFormat && IsBackBufferFormat(BackBufferFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// The usage decides which rule applies, with depth-stencil tested before render target. R5G6B5 is
// thus available as a plain texture but not as a render target, and D16 only with the
// depth-stencil usage, since the pixel format table has no row for it.
HRESULT D3D8Interface::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                         D3DRESOURCETYPE RType, D3DFORMAT CheckFormat)
{
    HRESULT hr = CheckAdapter("IDirect3D8::CheckDeviceFormat", Adapter, DeviceType);
    if (FAILED(hr)) return hr;
    if (AdapterFormat != k_displayFormat) return D3DERR_NOTAVAILABLE;
    if (Usage & D3DUSAGE_DEPTHSTENCIL)
        return RType == D3DRTYPE_SURFACE && CheckFormat == D3DFMT_D16 ? D3D_OK : D3DERR_NOTAVAILABLE;
    // The back buffer is the only target drawing reaches.
    if (Usage & D3DUSAGE_RENDERTARGET)
        return RType == D3DRTYPE_SURFACE && IsBackBufferFormat(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (RType != D3DRTYPE_TEXTURE && RType != D3DRTYPE_SURFACE) return D3DERR_NOTAVAILABLE;
    return FindPixelFormat(CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT D3D8Interface::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT, BOOL,
                                                  D3DMULTISAMPLE_TYPE MultiSampleType)
{
    HRESULT hr = CheckAdapter("IDirect3D8::CheckDeviceMultiSampleType", Adapter, DeviceType);
    if (FAILED(hr)) return hr;
    return MultiSampleType == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT D3D8Interface::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                              D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat)
{
    HRESULT hr = CheckAdapter("IDirect3D8::CheckDepthStencilMatch", Adapter, DeviceType);
    if (FAILED(hr)) return hr;
    // Holds for D16 beside either back buffer format on the one display format.
    bool match = AdapterFormat == k_displayFormat && IsBackBufferFormat(RenderTargetFormat) &&
                 DepthStencilFormat == D3DFMT_D16;
    return match ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT D3D8Interface::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps)
{
    const char* method = "IDirect3D8::GetDeviceCaps";
    HRESULT hr = CheckAdapter(method, Adapter, DeviceType);
    if (FAILED(hr)) return hr;
    if (!pCaps) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no caps");
    FillDeviceCaps(*pCaps);
    return D3D_OK;
}

// This layer has no monitor handles.
HMONITOR D3D8Interface::GetAdapterMonitor(UINT)
{
    return nullptr;
}

HRESULT D3D8Interface::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                    D3DPRESENT_PARAMETERS* pPresentationParameters,
                                    IDirect3DDevice8** ppReturnedDeviceInterface)
{
    const char* method = "IDirect3D8::CreateDevice";
    // The output pointer is tested first and then nulled, so each later refusal leaves null rather
    // than a stale pointer.
    if (!ppReturnedDeviceInterface) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the device");
    *ppReturnedDeviceInterface = nullptr;
    HRESULT hr = CheckAdapter(method, Adapter, DeviceType);
    // Asking CheckDeviceType about another type is fair, but creating such a device is a misuse,
    // so the plain result is turned into one here.
    if (hr == D3DERR_NOTAVAILABLE) return D3D8Misuse(method, hr, "device type %d; only the HAL exists", (int)DeviceType);
    if (FAILED(hr)) return hr;
    if (!pPresentationParameters) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no presentation parameters");
    // Masking leaves the three processing bits, of which exactly one must be set. Software and
    // hardware together, 0x20 | 0x40 = 0x60, match none of the three and are refused, as is 0.
    DWORD processing = BehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                        D3DCREATE_MIXED_VERTEXPROCESSING);
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "behaviour 0x%lx names no single vertex processing",
                          (unsigned long)BehaviorFlags);
    // Starts null so that the caller gets null if Create fails without setting it.
    D3D8Device* device = nullptr;
    hr = D3D8Device::Create(this, DeviceType, hFocusWindow, BehaviorFlags, *pPresentationParameters, &device);
    *ppReturnedDeviceInterface = device;
    return hr;
}
