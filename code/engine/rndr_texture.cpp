/*
 * Loads image files into Direct3D textures, turns them into normal maps on request and hands them
 * out by pool id. Equal file names share one id and no users are counted, so releasing an id takes
 * the texture from everyone who holds it. The active flag tells a loaded slot from a free one:
 * Load sets it once the file has been read, and Release clears it. InitSystem must allocate the
 * pool before LoadTexture can give out ids.
 */
#include "rndr_texture.h"

#include "dbg_win.h"
#include "m_vector.h"
#include "r_maindx.h"

#include <d3dx8.h>
#include <winfile.h>


namespace {

const char k_sourceFile[] = "Code\\Engine\\rndr_texture";

// Red sits in bits 16 to 23 of a 32-bit pixel; the result runs from 0 to 1.
float Height(DWORD pixel)
{
    return (float)((pixel >> 16) & 0xFF) / 255.0f;
}

// Packs -1 to 1 into a byte: -1 gives 1, 0 gives 128 and 1 gives 255.
DWORD NormalByte(float v)
{
    return (DWORD)(v * 127.0f + 128.0f);
}

// The red channel as a height field, rewritten in place as a normal map: the
// normal of each pixel from its right and lower neighbours (the pixel itself
// at the last column and row), the height kept in alpha. Neighbours are read
// before they are rewritten.
void NormalMapInPlace(BYTE* bits, int pitch, UINT width, UINT height)
{
    for (UINT row = 0; row < height; ++row) {
        // The pitch is in bytes and may be more than width x 4, so rows are found through the byte
        // pointer.
        DWORD*       line  = (DWORD*)(bits + (size_t)row * pitch);
        const DWORD* below = (const DWORD*)(bits + (size_t)(row + 1 < height ? row + 1 : row) * pitch);
        for (UINT column = 0; column < width; ++column) {
            UINT  right = column + 1 < width ? column + 1 : column;
            float h0    = Height(line[column]);
            float h1    = Height(line[right]);
            float h2    = Height(below[column]);
            // Pixels are 1 apart and heights run from 0 to 1. Level ground gives the normal (0, 0,
            // 1), so a level pixel of full height becomes 0xFF8080FF.
            cVector3 a((float)column, (float)row, h0);
            cVector3 b((float)column + 1.0f, (float)row, h1);
            cVector3 c((float)column, (float)row + 1.0f, h2);
            cVector3 n = VectorNormalize(VectorCross(b - a, c - a));
            line[column] = (DWORD)(h0 * 255.0f) << 24 | NormalByte(n.x) << 16 | NormalByte(n.y) << 8 |
                           NormalByte(n.z);
        }
    }
}

} // namespace

cTexture::cTexture()
{
    m_kind = BASE_OBJECT_TEXTURE;
}

cDXTexture::~cDXTexture()
{
    if (m_pTexture) m_pTexture->Release();
}

// Also makes the slot free for the next load. The name and size stay until Load overwrites them.
bool cDXTexture::Release()
{
    m_active = 0;
    if (m_pTexture) m_pTexture->Release();
    m_pTexture = nullptr;
    return true;
}

bool cDXTexture::Load(std::string fileName, int flags)
{
    // The slot may have been used before. Releasing first also leaves it inactive, and so free, if
    // the load fails below.
    Release();
    m_name     = fileName;
    m_fileName = fileName;

    // Names come from the data files: none may leave the working folder.
    IDirect3DDevice8* device = Renderer() ? Renderer()->GetDevice() : nullptr;
    if (!device || !IsContainedFileName(m_fileName.c_str())) return false;
    D3DFORMAT format = DXRenderer(Renderer())->GetTextureFormat();
    DWORD filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER;
    // Asks for four mip levels in the renderer's texture format. The managed pool keeps a system
    // copy, so the texture outlives a device reset and its levels can be locked.
    if (FAILED(D3DXCreateTextureFromFileExA(device, m_fileName.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 4, 0, format,
                                            D3DPOOL_MANAGED, filter, filter, 0, nullptr, nullptr, &m_pTexture))) {
        m_pTexture = nullptr;
        return false;
    }

    m_active = 1;
    D3DSURFACE_DESC desc = {};
    // Read back from the texture, not the file, because the default size may be rounded up to a
    // power of two.
    if (SUCCEEDED(m_pTexture->GetLevelDesc(0, &desc))) {
        m_width  = desc.Width;
        m_height = desc.Height;
    }
    if (flags & TEXTURE_FLAG_NORMAL) BuildNormalMap();
    return true;
}

// Only 32-bit levels hold the height and normal bytes the map is made of.
void cDXTexture::BuildNormalMap()
{
    D3DSURFACE_DESC desc = {};
    if (FAILED(m_pTexture->GetLevelDesc(0, &desc))) return;
    if (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) {
        if (Debug())
            Debug()->Printf("\n<< cDXTexture::Load() - No normal map for a texture of format %d: %s >>\n",
                            (int)desc.Format, m_fileName.c_str());
        // The image stays as loaded, and Load still reports success.
        return;
    }
    D3DLOCKED_RECT locked;
    if (FAILED(m_pTexture->LockRect(0, &locked, nullptr, 0))) return;
    NormalMapInPlace((BYTE*)locked.pBits, locked.Pitch, desc.Width, desc.Height);
    m_pTexture->UnlockRect(0);
}

bool cDXTexture::Set(cRenderer* renderer, int stage)
{
    if (!renderer) return false;
    // Stage -1, for example, becomes 65535. Number 255 is taken by the own-stage marker and cannot
    // be asked for as a stage.
    int used = stage == TEXTURE_OWN_STAGE ? m_stage : (int)((unsigned)stage % 65536u);
    return DXRenderer(renderer)->SetTexture(m_pTexture, used);
}

cTextureManager::cTextureManager()
    : m_pool(TEXTURE_POOL_SIZE, "\n<< cTextureManager::GetTexture() - texId [%d/%d] not valid. >>\n")
{
}

cTextureManager::~cTextureManager() = default;

bool cTextureManager::InitSystem()
{
    if (!m_pool.Allocate()) {
        ErrorBanner("cTextureManager::InitSystem", "Error creating memory for texture pool.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}

void cTextureManager::Shutdown()
{
    m_pool.ForEach([](cDXTexture& texture) { texture.Release(); });
    m_pool.Free();
}

int cTextureManager::LoadTexture(std::string fileName, int flags)
{
    if (!m_pool.IsAllocated()) return 0;
    // The flags play no part in the match: the first load of a name decides whether it is a normal
    // map.
    int id = m_pool.FindUsed([&](const cDXTexture& texture) { return texture.GetName() == fileName; });
    if (id) return id;
    id = m_pool.FirstFree();
    // A failed load leaves the slot inactive, so the next call can use it again.
    if (id && m_pool.Slot(id)->Load(fileName, flags)) return id;
    if (Debug()) Debug()->Printf("\n<< cTextureManager::LoadTexture. Texture Load Failed: %s >>\n", fileName.c_str());
    return 0;
}

cTexture* cTextureManager::GetTexture(int id)
{
    return m_pool.Get(id);
}

void cTextureManager::ReleaseTexture(int id)
{
    if (cDXTexture* texture = m_pool.Slot(id)) texture->Release();
}

void cTextureManager::ReleaseAllTextures()
{
    m_pool.ForEachUsed([](cDXTexture& texture) { texture.Release(); });
}
