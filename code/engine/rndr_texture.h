// Textures: image files loaded into Direct3D textures through the extension
// library and kept in a fixed pool of 256 slots handed out as ids 1 to 256
// (0 is none). Loading a file name that is already loaded gives its id.
#pragma once

#include "eng_pool.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8.h>

#include <string>

class cRenderer;

#define TEXTURE_POOL_SIZE   256
#define TEXTURE_OWN_STAGE   255   // Set's stage meaning "the texture's own stage"
#define TEXTURE_FLAG_NORMAL 2     // Load flag: turn the image into a normal map

class cTexture : public cBaseObject {
public:
    cTexture();

    virtual bool Release() = 0;
    virtual bool Load(std::string fileName, int flags) = 0;
    // Stage TEXTURE_OWN_STAGE uses the texture's own stage; others are taken
    // modulo 65536.
    virtual bool Set(cRenderer* renderer, int stage) = 0;

    std::string  GetName() const { return m_name; }
    void         SetStage(int stage) { m_stage = stage; }
    unsigned int GetWidth() const { return m_width; }
    unsigned int GetHeight() const { return m_height; }
    void         SetWidth(unsigned int width) { m_width = width; }
    void         SetHeight(unsigned int height) { m_height = height; }

protected:
    std::string  m_name;       // the lookup key
    std::string  m_fileName;
    int          m_stage  = 0;
    unsigned int m_width  = 0;   // of mip level 0
    unsigned int m_height = 0;
};

class cDXTexture : public cTexture {
public:
    ~cDXTexture() override;

    bool Release() override;
    bool Load(std::string fileName, int flags) override;
    bool Set(cRenderer* renderer, int stage) override;

private:
    void BuildNormalMap();

    IDirect3DTexture8* m_pTexture = nullptr;
};

class cTextureManager : public cSingleton<cTextureManager> {
public:
    cTextureManager();
    virtual ~cTextureManager();

    bool InitSystem();
    void Shutdown();

    // The id of the loaded texture of that exact name, else of a free slot
    // loaded from the file; 0 with a log line when the load fails or the pool
    // is full.
    int       LoadTexture(std::string fileName, int flags);
    // The slot of id 1 to 256, loaded or not; null with a log line otherwise.
    cTexture* GetTexture(int id);
    void      ReleaseTexture(int id);
    void      ReleaseAllTextures();

private:
    cIdPool<cDXTexture, &cDXTexture::IsActive> m_pool;
};

inline cTextureManager* TextureManager() { return cTextureManager::m_singleton; }
