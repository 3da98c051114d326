// IDirect3D8: one adapter, the desktop's display, HAL devices on GL.
#pragma once

#include <com_ref.h>
#include <d3d8.h>

#include <vector>

// Answers an application's questions about the display adapter and its modes, and hands out
// devices through CreateDevice. Its own state is the desktop's mode and a list of display modes.
// Devices reach it through a few plain methods beside the COM ones: Retain and Drop work on the
// same ComRef count that AddRef and Release use, and DesktopMode reads the stored mode.
class D3D8Interface final : public ComRef<IDirect3D8> {
public:
    D3D8Interface();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT STDMETHODCALLTYPE RegisterSoftwareDevice(void* pInitializeFunction) override;
    UINT STDMETHODCALLTYPE    GetAdapterCount() override;
    HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                   D3DADAPTER_IDENTIFIER8* pIdentifier) override;
    // Bounds the Mode argument of EnumAdapterModes, which counts from 0: with 3 modes, 0, 1 and 2
    // are valid.
    UINT STDMETHODCALLTYPE    GetAdapterModeCount(UINT Adapter) override;
    HRESULT STDMETHODCALLTYPE EnumAdapterModes(UINT Adapter, UINT Mode, D3DDISPLAYMODE* pMode) override;
    HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT Adapter, D3DDEVTYPE CheckType, D3DFORMAT DisplayFormat,
                                              D3DFORMAT BackBufferFormat, BOOL Windowed) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
    HRESULT STDMETHODCALLTYPE CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                         D3DFORMAT SurfaceFormat, BOOL Windowed,
                                                         D3DMULTISAMPLE_TYPE MultiSampleType) override;
    HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                     D3DFORMAT RenderTargetFormat,
                                                     D3DFORMAT DepthStencilFormat) override;
    HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS8* pCaps) override;
    HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT Adapter) override;
    // On success the caller owns a reference to the new device and must Release it.
    HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                           DWORD BehaviorFlags, D3DPRESENT_PARAMETERS* pPresentationParameters,
                                           IDirect3DDevice8** ppReturnedDeviceInterface) override;

    // ---- For the devices. ----
    ULONG Retain() { return ComRef::AddRef(); }
    // Balances one Retain. It may give up the last reference, so the caller must not use this
    // object afterwards.
    ULONG Drop() { return ComRef::Release(); }
    // Refers to the member itself, not a copy, so it is valid only while this object lives; hold a
    // reference or copy the mode.
    const D3DDISPLAYMODE& DesktopMode() const { return m_desktop; }

private:
    HRESULT CheckAdapter(const char* method, UINT adapter, D3DDEVTYPE type) const;

    D3DDISPLAYMODE              m_desktop;
    std::vector<D3DDISPLAYMODE> m_modes;
};
