// A Direct3D 8 device on a hidden 800 x 600 GL window, windowed, X8R8G8B8
// with a D16 depth buffer, and a read-back of its back buffer.
#pragma once

#include "windowed_params.h"

#include <d3d8.h>
#include <win32_hwnd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

class DeviceTest : public ::testing::Test {
protected:
    static constexpr UINT k_width  = 800;
    static constexpr UINT k_height = 600;

    void SetUp() override;
    // Unsets what the device holds, then releases it; the device must go
    // with its last reference.
    void TearDown() override;

    // The back buffer's pixel, read through GetRenderTarget and LockRect.
    D3DCOLOR Pixel(int x, int y);
    // Clears the target to color and the depth buffer to 1.
    void ClearTo(D3DCOLOR color);

    // The window a device draws on, as the window layer's handle.
    HWND Window() const { return m_hwnd.get(); }

    IDirect3D8*       m_d3d    = nullptr;
    IDirect3DDevice8* m_device = nullptr;

private:
    SDL_Window*              m_window = nullptr;
    std::unique_ptr<HWND__>  m_hwnd;
};
