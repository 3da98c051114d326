// An image file (BMP or TGA): the input is "texture.bmp", loaded through the
// D3DX loaders onto a real device as the renderer and the surface manager
// load theirs (a managed texture at the default size with four levels, the
// same unscaled, an image surface filled scaled and unscaled), and its size
// read through the GDI bitmap calls.
#include "fuzz_device.h"
#include "fuzz_folder.h"

#include <d3dx8.h>
#include <windows.h>

namespace {

const char k_file[] = "texture.bmp";

void LoadTexture(IDirect3DDevice8* device, UINT size, DWORD filter)
{
    IDirect3DTexture8* texture = nullptr;
    D3DXIMAGE_INFO     info    = {};
    if (SUCCEEDED(D3DXCreateTextureFromFileExA(device, k_file, size, size, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                               filter, filter, 0, &info, nullptr, &texture)))
        texture->Release();
}

void LoadSurface(IDirect3DDevice8* device, DWORD filter)
{
    IDirect3DSurface8* surface = nullptr;
    if (FAILED(device->CreateImageSurface(200, 50, D3DFMT_A8R8G8B8, &surface))) return;
    D3DXIMAGE_INFO info = {};
    D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, k_file, nullptr, filter, 0, &info);
    surface->Release();
}

void ReadBitmapSize()
{
    HANDLE bitmap = LoadImageA(nullptr, k_file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!bitmap) return;
    BITMAP facts = {};
    GetObjectA(bitmap, sizeof(facts), &facts);
    DeleteObject(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IDirect3DDevice8* device = FuzzDevice();
    WriteInputFile(k_file, data, size);
    LoadTexture(device, D3DX_DEFAULT, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER);
    LoadTexture(device, 64, D3DX_FILTER_NONE);
    LoadSurface(device, D3DX_FILTER_TRIANGLE);
    LoadSurface(device, D3DX_FILTER_NONE);
    ReadBitmapSize();
    return 0;
}
