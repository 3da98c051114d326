/*
 * Runs the Direct3D 8 device: picks the formats, creates the device and passes scene, transform,
 * state, light and texture calls on to it. InitSystem creates the Direct3D object that Init needs.
 * Init then chooses formats, fills the presentation parameters and creates the device, each step
 * reading what the earlier ones stored. Most later calls go through DeviceCall, which turns a null
 * device or a failed result into a banner and false. A frame draws between StartScene and EndScene
 * and is then put on screen by ShowScene.
 */
#include "r_maindx.h"

#include "dbg_win.h"
#include "m_matrix.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\r_maindx";

struct cFormatName {
    D3DFORMAT   format;
    const char* line;
};

// Full-screen formats, 16-bit first; the log lines are the system's own.
const cFormatName k_displayFormats[] = {
    {D3DFMT_R5G6B5,   "display format: D3DFMT_R5G6B5\n"},
    {D3DFMT_X1R5G5B5, "display format: 3DFMT_X1R5G5B5\n"},
    {D3DFMT_A1R5G5B5, "display format: D3DFMT_A1R5G5B5\n"},
    {D3DFMT_X8R8G8B8, "display format: D3DFMT_X8R8G8B8\n"},
    {D3DFMT_A8R8G8B8, "display format: D3DFMT_A8R8G8B8\n"},
};

// These are only reported in the log; the format actually used comes from the next table.
const cFormatName k_foundTextureFormats[] = {
    {D3DFMT_A8R8G8B8, "texture format found: D3DFMT_A8R8G8B8\n"},
    {D3DFMT_A4R4G4B4, "texture format found: D3DFMT_A4R4G4B4\n"},
    {D3DFMT_A1R5G5B5, "texture format found: D3DFMT_A1R5G5B5\n"},
};

// Tested in this order; the last that passes wins.
const cFormatName k_textureFormats[] = {
    {D3DFMT_A1R5G5B5, "texture format: D3DFMT_A1R5G5B5\n"},
    {D3DFMT_A4R4G4B4, "texture format: D3DFMT_A4R4G4B4\n"},
    {D3DFMT_A8R8G8B8, "texture format: D3DFMT_A8R8G8B8\n"},
};

void Log(const char* line)
{
    // The line goes in as an argument, so a percent sign in it would not be read as a format.
    // Without a debug object the line is dropped.
    if (Debug()) Debug()->Printf("%s", line);
}

// Each component clamped to 0..1, then its byte.
DWORD ColourByte(float v)
{
    // Written as a negated test so that a NaN also ends here, instead of reaching the integer
    // conversion.
    if (!(v > 0.0f)) return 0;
    if (v > 1.0f) return 255;
    // The fraction is cut off, not rounded: 0.5 gives 127.5 and so 127.
    return (DWORD)(v * 255.0f);
}

// One device call with its failure banner; a missing device (a failed Init)
// fails as the call would.
template <class Call>
bool DeviceCall(IDirect3DDevice8* device, Call call, const char* function, const char* message, int line)
{
    // The null test comes first, so the callable can use its device pointer unchecked. The line
    // number is passed in so that the banner points at the wrapper that made the call.
    if (device && SUCCEEDED(call(device))) return true;
    ErrorBanner(function, message, k_sourceFile, line);
    return false;
}

} // namespace

cRenderer::~cRenderer() = default;

cDXRenderer::cDXRenderer() = default;

cDXRenderer::~cDXRenderer()
{
    ReleaseInterfaces();
}

bool cDXRenderer::InitSystem(HWND window)
{
    m_initialised   = false;
    m_windowed      = false;
    m_flag4         = false;
    m_defaultWidth  = 800;
    m_defaultHeight = 600;
    m_defaultDepth  = 16;
    m_pD3D          = nullptr;
    m_pDevice       = nullptr;
    m_window        = window;

    // The version constant lets the runtime compare itself with the headers used to build; a
    // mismatch gives null.
    m_pD3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (!m_pD3D) {
        ErrorBanner("cDXRenderer::InitSystem()", "Error creating d3d8.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}

bool cDXRenderer::Shutdown()
{
    ReleaseInterfaces();
    return true;
}

void cDXRenderer::ReleaseInterfaces()
{
    if (m_pDevice) {
        // What was set last holds the device through its reference: unset it
        // so the device goes with the renderer.
        for (DWORD stage = 0; stage < 8; ++stage) m_pDevice->SetTexture(stage, nullptr);
        m_pDevice->SetStreamSource(0, nullptr, 0);
        m_pDevice->SetIndices(nullptr, 0);
        m_pDevice->Release();
    }
    // Nulling both pointers makes a second call do nothing, so the destructor can follow Shutdown.
    // Later device calls then fail in DeviceCall instead of using a released device.
    m_pDevice = nullptr;
    if (m_pD3D) m_pD3D->Release();
    m_pD3D = nullptr;
}

bool cDXRenderer::Init(bool windowed, int width, int height, bool flag4, bool flag5)
{
    m_windowed = windowed;
    m_flag4    = flag4;
    m_flag5    = flag5;
    m_width    = width;
    m_height   = height;

    // The desktop mode is read before anything else because a windowed device takes both its back
    // buffer format and its texture check from it.
    if (!m_pD3D || FAILED(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &m_desktopMode))) {
        ErrorBanner("cDXRenderer::Init()", "Error getting adapter display mode.", k_sourceFile, __LINE__);
        return false;
    }

    // The display format comes first: the texture log and the full-screen back buffer depend on
    // it.
    ChooseDisplayFormat();
    LogTextureFormats();
    // Textures must suit the format the device really runs in: the desktop's
    // in a window, the chosen display format full screen.
    ChooseTextureFormat(windowed ? m_desktopMode.Format : m_displayFormat);
    FillPresentParameters();

    if (!CreateDevice()) {
        ErrorBanner("cDXRenderer::Init()", "Error creating device.", k_sourceFile, __LINE__);
        return false;
    }

    m_viewport     = {0, 0, (DWORD)width, (DWORD)height, 0.0f, 1.0f};
    m_initialised  = true;
    return true;
}

void cDXRenderer::ChooseDisplayFormat()
{
    m_displayFormat = D3DFMT_UNKNOWN;
    for (const cFormatName& f : k_displayFormats) {
        // The same format is tested for the screen and the back buffer, and FALSE asks about
        // full-screen use. The first that passes ends the search, so a 16-bit format wins over a
        // 32-bit one.
        if (SUCCEEDED(m_pD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, f.format, f.format, FALSE))) {
            m_displayFormat = f.format;
            Log(f.line);
            return;
        }
    }
    // The format stays D3DFMT_UNKNOWN and Init carries on; a windowed device does not use it for
    // its back buffer.
    Log("display format: none found\n");
}

void cDXRenderer::LogTextureFormats()
{
    for (const cFormatName& f : k_foundTextureFormats)
        if (CheckTextureFormat(f.format, m_displayFormat)) Log(f.line);
}

void cDXRenderer::ChooseTextureFormat(D3DFORMAT adapterFormat)
{
    const char* line = "texture format: none found\n";
    m_textureFormat  = D3DFMT_UNKNOWN;
    for (const cFormatName& f : k_textureFormats) {
        // There is no early exit, so a later match replaces an earlier one. When all three pass,
        // A8R8G8B8 is kept and only its line is logged.
        if (CheckTextureFormat(f.format, adapterFormat)) {
            m_textureFormat = f.format;
            line            = f.line;
        }
    }
    Log(line);
}

bool cDXRenderer::CheckTextureFormat(D3DFORMAT format, D3DFORMAT adapterFormat)
{
    // Usage 0 asks for a plain texture, neither a render target nor a depth buffer. Without a
    // Direct3D object the answer is false.
    return m_pD3D && SUCCEEDED(m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat, 0,
                                                         D3DRTYPE_TEXTURE, format));
}

void cDXRenderer::FillPresentParameters()
{
    // Clearing first leaves the fields not set below at 0, which means no multisampling and
    // default refresh and presentation intervals.
    m_present                        = {};
    m_present.Windowed               = m_windowed;
    m_present.BackBufferCount        = 1;
    m_present.SwapEffect             = D3DSWAPEFFECT_FLIP;
    // The device creates and attaches the depth buffer itself; ClearScene relies on it when it
    // clears the z-buffer.
    m_present.EnableAutoDepthStencil = TRUE;
    m_present.AutoDepthStencilFormat = D3DFMT_D16;
    if (m_windowed) {
        // Width, height and window 0: the device takes the focus window's client area.
        m_present.BackBufferFormat = m_desktopMode.Format;
    } else {
        m_present.hDeviceWindow    = m_window;
        m_present.BackBufferWidth  = m_width;
        m_present.BackBufferHeight = m_height;
        m_present.BackBufferFormat = m_displayFormat;
    }
}

// Hardware vertex processing when the device has hardware transform and
// lighting, software otherwise or when the hardware device cannot be made.
bool cDXRenderer::CreateDevice()
{
    D3DCAPS8 caps = {};
    // A failed capability query counts as no hardware support, and the flag is read only after the
    // query succeeds.
    bool hardware = SUCCEEDED(m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps)) &&
                    (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    if (hardware) {
        // CreateDevice may write into the structure it is given. Each attempt gets its own copy,
        // so the software attempt starts from the values in m_present.
        D3DPRESENT_PARAMETERS present = m_present;
        if (SUCCEEDED(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_window,
                                           D3DCREATE_HARDWARE_VERTEXPROCESSING, &present, &m_pDevice)))
            return true;
        // Cleared so that nothing a failed attempt left behind can be taken for a device.
        m_pDevice = nullptr;
    }
    D3DPRESENT_PARAMETERS present = m_present;
    if (SUCCEEDED(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_window,
                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &m_pDevice)))
        return true;
    m_pDevice = nullptr;
    return false;
}

bool cDXRenderer::StartScene()
{
    return DeviceCall(m_pDevice, [](IDirect3DDevice8* d) { return d->BeginScene(); },
                      "cDXRenderer::StartScene()", "Error on beginning scene.", __LINE__);
}

bool cDXRenderer::EndScene()
{
    return DeviceCall(m_pDevice, [](IDirect3DDevice8* d) { return d->EndScene(); },
                      "cDXRenderer::EndScene()", "Error on ending scene.", __LINE__);
}

bool cDXRenderer::ClearScene(int r, int g, int b)
{
    // Opaque alpha on top, then red, green and blue: (255, 128, 0) gives 0xFFFF8000. The masks
    // keep the low byte without clamping, so 256 becomes 0 and -1 becomes 255.
    D3DCOLOR colour = 0xFF000000u + (DWORD)(r & 255) * 65536u + (DWORD)(g & 255) * 256u + (DWORD)(b & 255);
    auto clear = [&](IDirect3DDevice8* d) {
        // No rectangles means the whole viewport. Depth 1.0 is the farthest value, so anything
        // nearer passes a less-than test; stencil is not cleared, as the D16 buffer has none.
        return d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0);
    };
    return DeviceCall(m_pDevice, clear, "cDXRenderer::ClearScene()", "Error clearing scene.", __LINE__);
}

bool cDXRenderer::ShowScene()
{
    // The four nulls present the whole back buffer to the whole client area of the device's own
    // window.
    return DeviceCall(m_pDevice, [](IDirect3DDevice8* d) { return d->Present(nullptr, nullptr, nullptr, nullptr); },
                      "cDXRenderer::ShowScene()", "Error showing scene.", __LINE__);
}

bool cDXRenderer::SetTransform(D3DTRANSFORMSTATETYPE state, const cMatrix& m)
{
    // The matrix converts itself to a pointer to the D3DXMATRIX it holds, which Direct3D reads as
    // a D3DMATRIX.
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetTransform(state, m); },
                      "cDXRenderer::SetWorldXForm()", "Error setting world transform.", __LINE__);
}

bool cDXRenderer::SetWorldXForm(const cMatrix& m) { return SetTransform(D3DTS_WORLD, m); }
bool cDXRenderer::SetViewXForm(const cMatrix& m) { return SetTransform(D3DTS_VIEW, m); }
bool cDXRenderer::SetProjectionXForm(const cMatrix& m) { return SetTransform(D3DTS_PROJECTION, m); }

bool cDXRenderer::GetTransform(D3DTRANSFORMSTATETYPE state, cMatrix& m, const char* function, const char* message)
{
    // Read into a local first, so the caller's matrix keeps its old value when the call fails.
    D3DMATRIX held;
    if (!DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->GetTransform(state, &held); }, function, message,
                    __LINE__))
        return false;
    m = held;
    return true;
}

bool cDXRenderer::GetWorldXForm(cMatrix& m)
{
    return GetTransform(D3DTS_WORLD, m, "cDXRenderer::GetWorldXForm()", "Error getting world transform.");
}

bool cDXRenderer::GetViewXForm(cMatrix& m)
{
    return GetTransform(D3DTS_VIEW, m, "cDXRenderer::GetViewXForm()", "Error getting view transform.");
}

bool cDXRenderer::GetProjectionXForm(cMatrix& m)
{
    return GetTransform(D3DTS_PROJECTION, m, "cDXRenderer::GetProjectionXForm()",
                        "Error getting projection transform.");
}

bool cDXRenderer::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetRenderState(state, value); },
                      "cDXRenderer::SetRenderState()", "Error setting render state.", __LINE__);
}

bool cDXRenderer::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetTextureStageState(stage, type, value); },
                      "cDXRenderer::SetRenderState()", "Error setting render state.", __LINE__);
}

bool cDXRenderer::SetAmbientLight(float r, float g, float b)
{
    // Unlike ClearScene this takes components from 0 to 1 and clamps them: (1, 0.5, 0) gives
    // 0x00FF7F00. Alpha is 0.
    D3DCOLOR colour = D3DCOLOR_ARGB(0, ColourByte(r), ColourByte(g), ColourByte(b));
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetRenderState(D3DRS_AMBIENT, colour); },
                      "cDXRenderer::SetAmbientLight()", "Error setting ambient light.", __LINE__);
}

bool cDXRenderer::DiscardResources()
{
    // A count of 0 asks the resource manager to discard everything it manages from video memory;
    // managed resources are loaded again from their system copies when next used. Having no device
    // is not treated as a failure here.
    if (m_pDevice) m_pDevice->ResourceManagerDiscardBytes(0);
    return true;
}

bool cDXRenderer::EnableLight(int index, bool on)
{
    // This only switches the light; its properties are set separately through SetLight under the
    // same index.
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->LightEnable(index, on); },
                      "CDXLight::EnableLight()", "Error enabling light.", __LINE__);
}

bool cDXRenderer::SetLight(const D3DLIGHT8* light, int index)
{
    // The device copies the structure, so the caller may change or drop it after the call.
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetLight(index, light); },
                      "cDXRenderer::SetLight()", "Error setting light.", __LINE__);
}

bool cDXRenderer::SetMaterial(const D3DMATERIAL8* material)
{
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetMaterial(material); },
                      "cDXRenderer::SetMaterial()", "Error setting material.", __LINE__);
}

bool cDXRenderer::SetTexture(IDirect3DBaseTexture8* texture, int stage)
{
    // The device keeps a reference to the texture until another texture or null replaces it on
    // that stage. ReleaseInterfaces therefore unsets stages 0 to 7 before it releases the device.
    return DeviceCall(m_pDevice, [&](IDirect3DDevice8* d) { return d->SetTexture(stage, texture); },
                      "cDXRenderer::SetTexture()", "Error setting texture.", __LINE__);
}
