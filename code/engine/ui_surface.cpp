/*
 * Loads bitmap files into off-screen surfaces and copies rectangles between them and the render
 * target. A slot number indexes parallel arrays of surface, size and position; Fill does the
 * loading both for LoadSurface, which appends at m_count, and for ReLoadSurface, which replaces in
 * place. Drawing and capturing fetch the render target for each call and clip the rectangle
 * themselves, because CopyRects neither stretches, clips nor converts formats. Loading needs a
 * renderer whose device already exists, since the surface format is taken from its render target.
 */
#include "ui_surface.h"

#include "dbg_win.h"
#include "r_maindx.h"

#include <d3dx8.h>
#include <windows.h>

#include <algorithm>

namespace {

const float k_screenWidth  = 800.0f;
const float k_screenHeight = 600.0f;

IDirect3DDevice8* DeviceOf(cRenderer* renderer)
{
    return renderer ? renderer->GetDevice() : nullptr;
}

// The render target, or null; the caller releases it.
IDirect3DSurface8* RenderTarget(cRenderer* renderer)
{
    IDirect3DDevice8*  device = DeviceOf(renderer);
    IDirect3DSurface8* target = nullptr;
    if (!device || FAILED(device->GetRenderTarget(&target))) return nullptr;
    return target;
}

// Runs copy with the render target and its size; nothing when they cannot be had.
template <class Copy>
void WithRenderTarget(cRenderer* renderer, Copy copy)
{
    // GetRenderTarget adds a reference, so the Release below must run whether or not the
    // description could be read.
    IDirect3DSurface8* target = RenderTarget(renderer);
    if (!target) return;
    D3DSURFACE_DESC desc = {};
    if (SUCCEEDED(target->GetDesc(&desc))) copy(target, (int)desc.Width, (int)desc.Height);
    target->Release();
}

// The pixel size of a Windows BMP file, through the platform's bitmap loader.
bool BitmapSize(const char* fileName, int& width, int& height)
{
    // Zero sizes without LR_DEFAULTSIZE ask for the picture's own dimensions. This bitmap serves
    // only to measure; Fill loads the pixels separately.
    HANDLE bitmap = LoadImageA(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
    if (!bitmap) return false;
    BITMAP info = {};
    bool   read = GetObjectA(bitmap, sizeof(info), &info) != 0;
    DeleteObject(bitmap);
    width  = (int)info.bmWidth;
    height = (int)info.bmHeight;
    return read && width > 0 && height > 0;
}

// The centre fraction to the pixel the picture's edge starts at; the added
// 0.0005 puts a fraction stored just below its decimal value on the pixel the
// decimal gives.
int EdgePixel(float centre, float screen, int size)
{
    // A centre of 0.7 on 800 gives 560.4, cut to 560, and a picture 200 wide then starts at 460.
    // With an odd width of 101 the edge is 509.5, cut to 509.
    int pixel = (int)((centre + 0.0005) * screen);
    return (int)(pixel - size * 0.5f);
}

} // namespace

cSurfaceManager g_surfaceManager;

bool cSurfaceManager::Init()
{
    m_flag = 0;
    return true;
}

void cSurfaceManager::Shutdown()
{
    for (int i = 0; i < m_count; ++i) {
        if (m_surface[i]) m_surface[i]->Release();
        // Nulling the pointer keeps a second Shutdown from releasing it again and makes later
        // draws of the slot do nothing.
        m_surface[i] = nullptr;
    }
    m_flag = 0;
}

bool cSurfaceManager::Fill(int slot, const char* fileName)
{
    IDirect3DDevice8*  device = DeviceOf(Renderer());
    IDirect3DSurface8* target = RenderTarget(Renderer());
    // A target implies a device, since RenderTarget fails without one, so device needs no test of
    // its own.
    if (!target) return false;
    D3DSURFACE_DESC desc = {};
    HRESULT described = target->GetDesc(&desc);
    // Only the format is wanted from the target; releasing it before the checks means no failure
    // return leaves the reference held.
    target->Release();
    int width = 0, height = 0;
    if (FAILED(described) || !fileName || !BitmapSize(fileName, width, height)) return false;

    IDirect3DSurface8* surface = nullptr;
    if (FAILED(device->CreateImageSurface((UINT)width, (UINT)height, desc.Format, &surface))) return false;
    // The surface has exactly the file's size, so no filter is needed, and the loader converts the
    // pixels to the target's format. A colour key of 0 turns keying off.
    if (FAILED(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, fileName, nullptr, D3DX_FILTER_NONE, 0, nullptr))) {
        surface->Release();
        return false;
    }
    // The slot is written only once every step has succeeded. The old pointer is overwritten
    // without a Release, so the slot must be empty on entry.
    m_surface[slot] = surface;
    m_width[slot]   = width;
    m_height[slot]  = height;
    return true;
}

int cSurfaceManager::LoadSurface(const char* fileName, float x, float y)
{
    if (m_count == SURFACE_MAX_SLOTS) {
        if (Debug()) Debug()->Printf("ERR: cSurfaceManager::LoadSurface() <%s> TOO MANY SURFACES!\n", fileName);
        return -1;
    }
    // m_count grows only after success, so until then IsSlot rejects the slot being filled.
    if (!Fill(m_count, fileName)) {
        if (Debug()) Debug()->Printf("ERR: cSurfaceManager::LoadSurface() <%s>\n", fileName);
        return -1;
    }
    m_x[m_count] = x;
    m_y[m_count] = y;
    return m_count++;
}

int cSurfaceManager::ReLoadSurface(int slot, const char* fileName, float x, float y)
{
    if (IsSlot(slot)) {
        // Must come before Fill, which would otherwise overwrite the pointer and lose the old
        // surface.
        if (m_surface[slot]) m_surface[slot]->Release();
        m_surface[slot] = nullptr;
        if (Fill(slot, fileName)) {
            m_x[slot] = x;
            m_y[slot] = y;
            return slot;
        }
    }
    if (Debug()) Debug()->Printf("ERR: cSurfaceManager::ReLoadSurface() <%s>\n", fileName);
    return -1;
}

bool cSurfaceManager::GetPos(int slot, float& x, float& y) const
{
    bool known = IsSlot(slot);
    x = known ? m_x[slot] : 0.0f;
    y = known ? m_y[slot] : 0.0f;
    return known;
}

int cSurfaceManager::SetPos(int slot, float x, float y)
{
    if (!IsSlot(slot)) return -1;
    m_x[slot] = x;
    m_y[slot] = y;
    return slot;
}

bool cSurfaceManager::GetRect(int slot, float& left, float& right, float& top, float& bottom) const
{
    left = right = top = bottom = 0.0f;
    if (!IsSlot(slot)) return false;
    // A picture 200 wide at x 0.5 spans 0.375 to 0.625: half of it is 100 pixels, or 0.125 of 800.
    left   = m_x[slot] - m_width[slot] * 0.5f / k_screenWidth;
    right  = left + m_width[slot] / k_screenWidth;
    top    = m_y[slot] - m_height[slot] * 0.5f / k_screenHeight;
    bottom = top + m_height[slot] / k_screenHeight;
    return true;
}

void cSurfaceManager::DrawSurface(int slot, cRenderer* renderer)
{
    if (!IsSlot(slot) || !m_surface[slot]) return;
    WithRenderTarget(renderer, [&](IDirect3DSurface8* target, int screenW, int screenH) {
        // The copy must lie wholly on the screen: what would fall off is cut
        // from the source first.
        POINT at     = {EdgePixel(m_x[slot], k_screenWidth, m_width[slot]),
                        EdgePixel(m_y[slot], k_screenHeight, m_height[slot])};
        RECT  source = {0, 0, m_width[slot], m_height[slot]};
        // With at.x at -30, the first 30 source columns are skipped and the copy starts at screen
        // column 0.
        if (at.x < 0) source.left = -at.x, at.x = 0;
        if (at.y < 0) source.top = -at.y, at.y = 0;
        // Runs after the left and top cuts because it depends on the adjusted values. A picture
        // 200 wide at column 700 of an 800-wide target keeps columns 0 to 99.
        source.right  = std::min(source.right, source.left + (screenW - at.x));
        source.bottom = std::min(source.bottom, source.top + (screenH - at.y));
        // A picture wholly off the screen ends with an empty or reversed rectangle: at column 900
        // of 800, right becomes -100. Such a rectangle must not reach CopyRects.
        if (source.left < source.right && source.top < source.bottom)
            DeviceOf(renderer)->CopyRects(m_surface[slot], &source, 1, target, &at);
    });
}

void cSurfaceManager::CaptureScreen(int slot, cRenderer* renderer)
{
    // The slot needs a loaded picture, because its surface is the destination and its size limits
    // how much is kept.
    if (!IsSlot(slot) || !m_surface[slot]) return;
    WithRenderTarget(renderer, [&](IDirect3DSurface8* target, int screenW, int screenH) {
        RECT  source = {0, 0, std::min(screenW, m_width[slot]), std::min(screenH, m_height[slot])};
        POINT at     = {0, 0};
        DeviceOf(renderer)->CopyRects(target, &source, 1, m_surface[slot], &at);
    });
}
