// LoadImageA / GetObjectA / DeleteObject for bitmap files: what the surface
// loader needs to learn a BMP's size before creating its surface.
#include <windows.h>

#include "d3dx8_log.h"
#include "entry_guard.h"
#include "file_bytes.h"
#include "pixel_format.h"

#include <memory>
#include <set>

namespace {

struct GdiBitmap {
    BITMAP                     info;
    std::vector<unsigned char> bits;
};

// Handles are checked against the live bitmaps, so a stale or foreign handle
// is refused instead of read.
std::set<GdiBitmap*>& LiveBitmaps()
{
    static std::set<GdiBitmap*> live;
    return live;
}

GdiBitmap* FindBitmap(HANDLE handle)
{
    auto found = LiveBitmaps().find((GdiBitmap*)handle);
    return found == LiveBitmaps().end() ? nullptr : *found;
}

HANDLE LoadBitmapFile(LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || cx != 0 || cy != 0) {
        D3DXLog("LoadImageA: only bitmap files at their own size can be loaded");
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes("LoadImageA", name, bytes)) return nullptr;
    RgbaImage image;
    ImageFileFacts facts;
    if (!DecodeImage("LoadImageA", name, bytes, image, facts)) return nullptr;
    if (facts.kind != ImageFileKind::Bitmap) {
        D3DXLog("LoadImageA: \"%s\" is not a BMP file", name);
        return nullptr;
    }
    std::unique_ptr<GdiBitmap> bitmap(new GdiBitmap);
    // The bits keep the file's row order, bottom-up unless it was stored top-down.
    const LONG pitch = (LONG)image.width * 4;
    bitmap->bits.resize((size_t)pitch * image.height);
    BYTE* firstRow = bitmap->bits.data() + (facts.topDown ? 0 : (size_t)pitch * (image.height - 1));
    PackImage(D3DFMT_A8R8G8B8, image, firstRow, facts.topDown ? pitch : -pitch);
    bitmap->info.bmType = 0;
    bitmap->info.bmWidth = (LONG)image.width;
    bitmap->info.bmHeight = (LONG)image.height;
    bitmap->info.bmWidthBytes = pitch;
    bitmap->info.bmPlanes = 1;
    bitmap->info.bmBitsPixel = 32;
    bitmap->info.bmBits = bitmap->bits.data();
    LiveBitmaps().insert(bitmap.get());
    return bitmap.release();
}

} // namespace

HANDLE WINAPI LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    return GuardEntry("LoadImageA", (HANDLE) nullptr, [&] { return LoadBitmapFile(name, type, cx, cy, flags); });
}

int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer)
{
    GdiBitmap* bitmap = FindBitmap(object);
    if (!bitmap) return 0;
    if (!buffer) return (int)sizeof(BITMAP);
    if (size < (int)sizeof(BITMAP)) return 0;
    *(BITMAP*)buffer = bitmap->info;
    return (int)sizeof(BITMAP);
}

BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    GdiBitmap* bitmap = FindBitmap(object);
    if (!bitmap) return FALSE;
    LiveBitmaps().erase(bitmap);
    delete bitmap;
    return TRUE;
}
