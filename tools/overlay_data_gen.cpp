// Writes the overlay's data for the demo into the overlay's folder: the
// settings script, a glyph table and page signature for each of the game's
// text fonts, a signature and replacement for one interface image, the three
// dictionaries and the GB2312 font image. Glyph boxes come from the game's
// own font code and signatures from the level bytes the game's texture
// loader hands to the device, so both match what the overlay sees.
// Usage: overlay_data_gen <game folder> <overlay folder> <CJK face>
#include "overlay_font_image.h"
#include "overlay_texts.h"

#include "arc_main.h"
#include "dbg_win.h"
#include "file_bytes.h"
#include "fs_main.h"
#include "image_writer.h"
#include "kd_settings.h"
#include "kd_texture_identify.h"
#include "ui_font.h"
#include "windowed_params.h"

#include <d3d8.h>
#include <d3dx8.h>
#include <win32_hwnd.h>

#include <SDL.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The game's text fonts (icon fonts are left alone): the font file, its
// glyph page and the table written for it, and the page's character range.
struct FontTable {
    const char* fontFile;
    const char* page;
    const char* table;
    int         firstChar, cells;
};

const FontTable kFontTables[] = {
    {"data\\font01.dat", "resource\\textures\\font01.tga", "font01.tab", 32, 95},
    {"data\\font02.dat", "resource\\textures\\font02.tga", "font02.tab", 32, 95},
    {"data\\font03.dat", "resource\\textures\\font03.tga", "font03.tab", 32, 95},
    {"data\\font04.dat", "resource\\textures\\font04.tga", "font04.tab", 32, 95},
    {"data\\font08.dat", "resource\\textures\\font08.tga", "font08.tab", 48, 64},
};

// The interface image swapped for one whose colours differ: its file, its
// signature and the replacement's level bytes.
struct Replacement {
    const char* image;
    const char* signature;
    const char* replacement;
};
const Replacement kReplacement = {"resource\\ui\\i_cursor.tga", "i_cursor.ti", "i_cursor_cn.raw"};

constexpr int kFontImageCell = 20;
constexpr int kGlyphPoints   = 4;   // a glyph's quad corners

struct Level {
    D3DSURFACE_DESC      desc;
    std::vector<uint8_t> bytes;   // height x pitch, as the surface lock gives them
};

IDirect3DDevice8* CreateDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "overlay data: no video: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("overlay data", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    IDirect3D8* d3d    = Direct3DCreate8(D3D_SDK_VERSION);
    if (!window || !d3d) return nullptr;
    static HWND__ hwnd = {window, nullptr, true, 0, 0, 0};
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8* device = nullptr;
    if (d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                          &device) != D3D_OK)
        device = nullptr;
    d3d->Release();
    return device;
}

// Level 0 of the image loaded as the game's texture manager loads it.
bool LoadLevel(IDirect3DDevice8* device, const char* image, Level& level)
{
    const DWORD filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER;
    IDirect3DTexture8* texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileExA(device, image, D3DX_DEFAULT, D3DX_DEFAULT, 4, 0, D3DFMT_A8R8G8B8,
                                            D3DPOOL_MANAGED, filter, filter, 0, nullptr, nullptr, &texture))) {
        fprintf(stderr, "overlay data: cannot load %s\n", image);
        return false;
    }
    IDirect3DSurface8* surface = nullptr;
    D3DLOCKED_RECT     locked  = {};
    bool done = SUCCEEDED(texture->GetSurfaceLevel(0, &surface)) && SUCCEEDED(surface->GetDesc(&level.desc)) &&
                SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
    if (done) {
        const uint8_t* bits = (const uint8_t*)locked.pBits;
        level.bytes.assign(bits, bits + (size_t)level.desc.Height * locked.Pitch);
        surface->UnlockRect();
    }
    if (surface) surface->Release();
    texture->Release();
    if (!done) fprintf(stderr, "overlay data: cannot read level 0 of %s\n", image);
    return done;
}

// Windows of 16 bytes holding three different values or more: a glyph's or a
// picture's edges, where images differ.
std::vector<size_t> EdgeWindows(const std::vector<uint8_t>& bytes)
{
    std::vector<size_t> windows;
    for (size_t at = 0; at + KD_SIGNATURE_SAMPLE_BYTES <= bytes.size(); at += KD_SIGNATURE_SAMPLE_BYTES) {
        bool seen[256] = {};
        int  values    = 0;
        for (int b = 0; b < KD_SIGNATURE_SAMPLE_BYTES; ++b) {
            bool& known = seen[bytes[at + b]];
            values += !known;
            known = true;
        }
        if (values >= 3) windows.push_back(at);
    }
    return windows;
}

// Ten samples spread over the level's edge windows (over the whole level
// when it has fewer than ten).
std::string SignatureText(const Level& level, int firstChar, int lastChar)
{
    char line[64];
    snprintf(line, sizeof(line), "%08X %08X %08X %08X %08X\r\n", (unsigned)level.desc.Format, level.desc.Width,
             level.desc.Height, (unsigned)firstChar, (unsigned)lastChar);
    std::string text = line;
    std::vector<size_t> windows = EdgeWindows(level.bytes);
    if (windows.size() < (size_t)KD_SIGNATURE_SAMPLES) {
        windows.clear();
        for (size_t at = 0; at + KD_SIGNATURE_SAMPLE_BYTES <= level.bytes.size(); at += KD_SIGNATURE_SAMPLE_BYTES)
            windows.push_back(at);
    }
    for (int i = 0; i < KD_SIGNATURE_SAMPLES; ++i) {
        const size_t offset = windows[(windows.size() - 1) * i / (KD_SIGNATURE_SAMPLES - 1)];
        snprintf(line, sizeof(line), "%08X ", (unsigned)offset);
        text += line;
        for (int b = 0; b < KD_SIGNATURE_SAMPLE_BYTES; ++b) {
            snprintf(line, sizeof(line), "%02X", level.bytes[offset + b]);
            text += line;
        }
        text += "\r\n";
    }
    return text;
}

// One line a character: the four corners of its cell, as the game's font
// gives them.
std::string GlyphTableText(const cFont& font, int firstChar, int cells)
{
    std::string text;
    for (int c = firstChar; c < firstChar + cells; ++c) {
        float u0, v0, u1, v1;
        font.GetGlyphUV((char)c, u0, v0, u1, v1);
        text += (char)c;
        text += ' ';
        const float corners[kGlyphPoints][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        for (const float* point : corners) {
            uint32_t u, v;
            memcpy(&u, &point[0], 4);
            memcpy(&v, &point[1], 4);
            char field[32];
            snprintf(field, sizeof(field), "%08X %08X ", u, v);
            text += field;
        }
        text += "\r\n";
    }
    return text;
}

bool Write(const std::string& folder, const std::string& name, const std::string& bytes)
{
    if (WriteBytes(folder + "/" + name, bytes)) return true;
    fprintf(stderr, "overlay data: cannot write %s/%s\n", folder.c_str(), name.c_str());
    return false;
}

bool WriteFontTables(IDirect3DDevice8* device, const std::string& out)
{
    for (const FontTable& table : kFontTables) {
        cFont font(table.fontFile);
        Level level;
        if (font.GetName().empty()) {
            fprintf(stderr, "overlay data: cannot read the font %s\n", table.fontFile);
            return false;
        }
        const std::string name  = table.table;
        const std::string pages = name.substr(0, name.size() - 3) + "_000.ti";
        if (!LoadLevel(device, table.page, level) ||
            !Write(out, pages, SignatureText(level, table.firstChar, table.firstChar + table.cells - 1)) ||
            !Write(out, name, GlyphTableText(font, table.firstChar, table.cells)))
            return false;
    }
    return true;
}

// The replacement: the picture's light pixels turned gold.
bool WriteReplacement(IDirect3DDevice8* device, const std::string& out)
{
    Level level;
    if (!LoadLevel(device, kReplacement.image, level) ||
        !Write(out, kReplacement.signature, SignatureText(level, 0, 0)))
        return false;
    std::vector<uint8_t> gold = level.bytes;
    for (size_t i = 0; i + 4 <= gold.size(); i += 4) {
        if (gold[i + 2] < 128) continue;   // BGRA: dark outline and transparent black stay
        gold[i] = 40;
        gold[i + 1] = 200;
        gold[i + 2] = 255;
    }
    return Write(out, kReplacement.replacement, std::string(gold.begin(), gold.end()));
}

std::string SettingsText()
{
    std::string text = "Vorlane overlay settings\r\n\r\n[KD_Texture_Identify]\r\n";
    text += std::string(kReplacement.signature) + ">" + kReplacement.replacement + "\r\n\r\n[KD_Vertex_Identify]\r\n";
    char line[64];
    for (const FontTable& table : kFontTables) {
        snprintf(line, sizeof(line), "%02d,%s\r\n", kGlyphPoints, table.table);
        text += line;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: %s <game folder> <overlay folder> <CJK face>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[2];
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "overlay data: no game folder %s\n", argv[1]);
        return 1;
    }
    cWinDebug debug;
    debug.Init(DEBUG_OUTPUT_NULL);
    cArchiveManager archives;
    archives.Init();
    cFileSystem files;

    bool done = false;
    IDirect3DDevice8* device = CreateDevice();
    if (!device) {
        fprintf(stderr, "overlay data: no Direct3D device\n");
    } else {
        const RgbaPixels image = PaintFontImage(argv[3], kFontImageCell);
        done = WriteFontTables(device, out) && WriteReplacement(device, out) &&
               Write(out, KD_SETTINGS_SCRIPT, SettingsText()) && WriteOverlayDictionaries(out) &&
               !image.rgba.empty() && Write(out, kFontImageName, TgaBytes(image, TgaOrigin::BottomLeft));
        device->Release();
    }
    archives.Shutdown();
    debug.Shutdown();
    return done ? 0 : 1;
}
