// The kernel's handlers of the device's life, the scene start and the
// surface fills: the renderer's resources come and go with the game's
// device, and every filled texture level is matched against the replacement
// list and the glyph pages.
#include "KDKernel.h"
#include "KDDX8Hook.h"
#include "kernel_real.h"

// Zero until Kernel_RegisterHandlers fills it, apart from deviceRelease, which is set when a
// device is created.
KernelRealMethods g_kernelReal;

namespace {

// Holds just the addresses, so it does not depend on when the renderers are constructed.
KDCDX8StringShow* const k_renderers[] = {&g_KDCDX8StringShow_Blank, &g_KDCDX8StringShow_HeiTi_b20};

ULONG Kernel_IDirect3DDevice8_Release(void*, IDirect3DDevice8* device);

HRESULT Kernel_IDirect3D8_CreateDevice(void*, IDirect3D8* direct3d, UINT adapter, D3DDEVTYPE type, HWND window,
                                       DWORD behaviour, D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** out)
{
    const HRESULT result = RealMethod<decltype(&IDirect3D8::CreateDevice)>(g_kernelReal.createDevice)(
        direct3d, adapter, type, window, behaviour, parameters, out);
    if (SUCCEEDED(result) && out && *out) {
        for (KDCDX8StringShow* renderer : k_renderers) renderer->InitializeAll(*out);
        // Set anew for each device created, because the handler takes itself out when a device
        // goes.
        g_kernelReal.deviceRelease =
            SetComFuncTrap("IDirect3DDevice8", "Release", (void*)&Kernel_IDirect3DDevice8_Release);
    }
    return result;
}

// The release that leaves only the renderer's own resources frees them first.
ULONG Kernel_IDirect3DDevice8_Release(void*, IDirect3DDevice8* device)
{
    auto release = RealMethod<decltype(&IDirect3DDevice8::Release)>(g_kernelReal.deviceRelease);
    // The added reference makes the next release a probe: it returns the count as it stood before
    // the game's call and cannot destroy the device.
    device->AddRef();
    const ULONG count = release(device);
    const int   held  = g_KDCDX8StringShow_HeiTi_b20.ResourceCount();
    // The count is made of the renderer's references and the one being given up. With 5 resources
    // held, a count of 6 means that the game is letting go of its last reference.
    if (held > 0 && count == (ULONG)held + 1) {
        // Removed before the resources go, so that device releases made while freeing them do not
        // enter this handler again. The real method was already copied from its entry above and
        // stays callable.
        SetComFuncTrap("IDirect3DDevice8", "Release", nullptr);
        for (KDCDX8StringShow* renderer : k_renderers) renderer->ReleaseAll(device);
    }
    // This is the release the game asked for, and its count is what the game sees.
    return release(device);
}

HRESULT Kernel_IDirect3DDevice8_BeginScene(void*, IDirect3DDevice8* device)
{
    for (KDCDX8StringShow* renderer : k_renderers) renderer->BeginScene(device);
    return RealMethod<decltype(&IDirect3DDevice8::BeginScene)>(g_kernelReal.beginScene)(device);
}

HRESULT Kernel_IDirect3DDevice8_EndScene(void*, IDirect3DDevice8* device)
{
    return RealMethod<decltype(&IDirect3DDevice8::EndScene)>(g_kernelReal.endScene)(device);
}

// Adds nothing to the call; registering it supplies the real LockRect that the unlock handler
// uses.
HRESULT Kernel_IDirect3DSurface8_LockRect(void*, IDirect3DSurface8* surface, D3DLOCKED_RECT* locked,
                                          const RECT* rect, DWORD flags)
{
    return RealMethod<decltype(&IDirect3DSurface8::LockRect)>(g_kernelReal.surfaceLockRect)(surface, locked, rect,
                                                                                           flags);
}

// After the game's unlock: swap in a replacement, learn a glyph page.
HRESULT Kernel_IDirect3DSurface8_UnlockRect(void*, IDirect3DSurface8* surface)
{
    // The level is locked and unlocked again below through the real methods, so this handler does
    // not call itself.
    auto          unlock = RealMethod<decltype(&IDirect3DSurface8::UnlockRect)>(g_kernelReal.surfaceUnlockRect);
    auto          lock   = RealMethod<decltype(&IDirect3DSurface8::LockRect)>(g_kernelReal.surfaceLockRect);
    const HRESULT result = unlock(surface);
    if (FAILED(result)) return result;

    void* container = nullptr;
    // Fails for a surface that is not a level of a texture, and such surfaces are left alone.
    if (FAILED(surface->GetContainer(IID_IDirect3DTexture8, &container)) || !container) return result;
    // The texture serves only as a key.
    ((IDirect3DTexture8*)container)->Release();

    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT  locked;
    if (FAILED(surface->GetDesc(&desc)) || FAILED(lock(surface, &locked, nullptr, D3DLOCK_READONLY))) return result;
    // A positive pitch is needed because the size below is an unsigned product.
    if (locked.pBits && locked.Pitch > 0) {
        uint8_t*       bytes = (uint8_t*)locked.pBits;
        // Counted by pitch, so row padding is included: 256 rows of 1024 bytes give 262144.
        const uint32_t size  = desc.Height * (uint32_t)locked.Pitch;
        // Runs before the glyph match, so the tables compare the bytes as they stand after a
        // replacement.
        g_KDCDXTextureIdentify.TextureReplace(bytes, size, desc.Format, desc.Width, desc.Height, container);
        // The first table that matches takes the texture and the later ones are not asked.
        for (int t = 0; t < KD_MAX_GLYPH_TABLES; ++t)
            if (g_KDCDXVertexIdentify[t].GetPages().Match(bytes, size, desc.Format, desc.Width, desc.Height,
                                                          container) >= 0)
                break;
    }
    // The game gets the result of its own unlock, whatever happens to this second one.
    unlock(surface);
    return result;
}

// A released texture is no glyph page or replaced image any more: its
// address may come back as another texture.
ULONG Kernel_IDirect3DTexture8_Release(void*, IDirect3DTexture8* texture)
{
    const ULONG left = RealMethod<decltype(&IDirect3DTexture8::Release)>(g_kernelReal.textureRelease)(texture);
    if (left == 0) {
        g_KDCDXTextureIdentify.ForgetTexture(texture);
        // Every table is told, since a texture filled twice with different pages can be remembered
        // by more than one.
        for (KDCDXVertexIdentify& table : g_KDCDXVertexIdentify) table.GetPages().ForgetTexture(texture);
    }
    return left;
}

} // namespace

// Declared outside the unnamed namespace because they are defined in another source file and need
// external linkage.
HRESULT Kernel_IDirect3DDevice8_DrawPrimitive(void*, IDirect3DDevice8*, D3DPRIMITIVETYPE, UINT, UINT);
HRESULT Kernel_IDirect3DDevice8_DrawIndexedPrimitive(void*, IDirect3DDevice8*, D3DPRIMITIVETYPE, UINT, UINT, UINT,
                                                     UINT);

// Installs every handler known at the start and stores the entry of its real method. Device
// Release is absent here, as CreateDevice installs it.
bool Kernel_RegisterHandlers()
{
    struct Registration {
        const char* interfaceName;
        const char* method;
        void*       handler;
        // Points to the field of KernelRealMethods that receives this row's entry, so one loop can
        // fill them all.
        void**      KernelRealMethods::*real;
    };
    const Registration registrations[] = {
        {"IDirect3D8", "CreateDevice", (void*)&Kernel_IDirect3D8_CreateDevice, &KernelRealMethods::createDevice},
        {"IDirect3DDevice8", "BeginScene", (void*)&Kernel_IDirect3DDevice8_BeginScene,
         &KernelRealMethods::beginScene},
        {"IDirect3DDevice8", "EndScene", (void*)&Kernel_IDirect3DDevice8_EndScene, &KernelRealMethods::endScene},
        {"IDirect3DDevice8", "DrawPrimitive", (void*)&Kernel_IDirect3DDevice8_DrawPrimitive,
         &KernelRealMethods::drawPrimitive},
        {"IDirect3DDevice8", "DrawIndexedPrimitive", (void*)&Kernel_IDirect3DDevice8_DrawIndexedPrimitive,
         &KernelRealMethods::drawIndexedPrimitive},
        {"IDirect3DSurface8", "LockRect", (void*)&Kernel_IDirect3DSurface8_LockRect,
         &KernelRealMethods::surfaceLockRect},
        {"IDirect3DSurface8", "UnlockRect", (void*)&Kernel_IDirect3DSurface8_UnlockRect,
         &KernelRealMethods::surfaceUnlockRect},
        {"IDirect3DTexture8", "Release", (void*)&Kernel_IDirect3DTexture8_Release,
         &KernelRealMethods::textureRelease},
    };
    bool all = true;
    for (const Registration& r : registrations) {
        g_kernelReal.*r.real = SetComFuncTrap(r.interfaceName, r.method, r.handler);
        // A method that cannot be trapped does not end the loop, so each one that fails gets its
        // own report.
        if (!(g_kernelReal.*r.real)) {
            g_KDKernel_Try.Report(r.method, "KDKernel_dx8", __LINE__);
            all = false;
        }
    }
    return all;
}
