/*
 * Builds the window, the Direct3D object and the device in that order before each test and takes
 * them down in reverse, checking that the reference counts reach zero. Pixel and ClearTo work on
 * the current render target in between.
 */
#include "device_fixture.h"

void DeviceTest::SetUp()
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_window = SDL_CreateWindow("d3d8", 0, 0, (int)k_width, (int)k_height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(m_window, nullptr) << SDL_GetError();
    m_hwnd.reset(new HWND__{m_window, nullptr, true, 0, 0, 0});
    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(m_d3d, nullptr);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &params, &m_device),
              D3D_OK);
    ASSERT_NE(m_device, nullptr);
}

void DeviceTest::TearDown()
{
    // TearDown also runs after a failed SetUp, and some tests release the device themselves and
    // leave m_device null.
    if (m_device) {
        // Bound resources are referenced by the device state, so they are unbound before the
        // counts are checked.
        for (DWORD stage = 0; stage < 8; ++stage) m_device->SetTexture(stage, nullptr);
        m_device->SetStreamSource(0, nullptr, 0);
        m_device->SetIndices(nullptr, 0);
        EXPECT_EQ(m_device->Release(), 0u) << "a resource of the test still holds the device";
    }
    if (m_d3d) {
        EXPECT_EQ(m_d3d->Release(), 0u);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

D3DCOLOR DeviceTest::Pixel(int x, int y)
{
    IDirect3DSurface8* target = nullptr;
    EXPECT_EQ(m_device->GetRenderTarget(&target), D3D_OK);
    if (!target) return 0;
    // Locking a one-pixel rectangle makes pBits point at that very pixel.
    RECT           rect = {x, y, x + 1, y + 1};
    D3DLOCKED_RECT locked;
    D3DCOLOR       color = 0;
    EXPECT_EQ(target->LockRect(&locked, &rect, D3DLOCK_READONLY), D3D_OK);
    if (locked.pBits) {
        color = *(const D3DCOLOR*)locked.pBits;
        target->UnlockRect();
    }
    // GetRenderTarget added a reference that must be given back.
    target->Release();
    return color;
}

void DeviceTest::ClearTo(D3DCOLOR color)
{
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0), D3D_OK);
}
