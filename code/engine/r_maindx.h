// The renderer: the Direct3D 8 object and the program's one device, the
// display and texture formats, and the few device calls the engine makes
// through it. Every other drawing class borrows the device (GetDevice) and
// draws itself; nothing but the renderer releases it.
#pragma once

#include "vorlane.h"

#include <d3d8.h>

class cMatrix;

class cRenderer : public cSingleton<cRenderer> {
public:
    virtual ~cRenderer();

    virtual bool InitSystem(HWND window) = 0;
    virtual bool Update() { return true; }
    virtual bool Shutdown() = 0;
    virtual bool Init(bool windowed, int width, int height, bool flag4, bool flag5) = 0;
    virtual bool StartScene() = 0;
    virtual bool EndScene() = 0;
    // Clears target and depth to the opaque colour of the arguments' low bytes.
    virtual bool ClearScene(int r, int g, int b) = 0;
    virtual bool ShowScene() = 0;
    virtual bool SetWorldXForm(const cMatrix& m) = 0;
    virtual bool SetViewXForm(const cMatrix& m) = 0;
    virtual bool SetProjectionXForm(const cMatrix& m) = 0;
    virtual bool GetWorldXForm(cMatrix& m) = 0;
    virtual bool GetViewXForm(cMatrix& m) = 0;
    virtual bool GetProjectionXForm(cMatrix& m) = 0;
    virtual IDirect3D8* GetDirect3D() = 0;
    virtual IDirect3DDevice8* GetDevice() = 0;
    // The kept viewport (0, 0, width, height, 0, 1); never set on the device.
    virtual D3DVIEWPORT8* GetViewport() = 0;
    virtual bool SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual bool SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    // Each component 0 to 1; values outside are clamped.
    virtual bool SetAmbientLight(float r, float g, float b) = 0;
    virtual bool DiscardResources() = 0;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

protected:
    int m_width  = 0;
    int m_height = 0;
};

class cDXRenderer : public cRenderer {
public:
    cDXRenderer();
    ~cDXRenderer() override;

    bool InitSystem(HWND window) override;
    bool Shutdown() override;
    bool Init(bool windowed, int width, int height, bool flag4, bool flag5) override;
    bool StartScene() override;
    bool EndScene() override;
    bool ClearScene(int r, int g, int b) override;
    bool ShowScene() override;
    bool SetWorldXForm(const cMatrix& m) override;
    bool SetViewXForm(const cMatrix& m) override;
    bool SetProjectionXForm(const cMatrix& m) override;
    bool GetWorldXForm(cMatrix& m) override;
    bool GetViewXForm(cMatrix& m) override;
    bool GetProjectionXForm(cMatrix& m) override;
    IDirect3D8* GetDirect3D() override { return m_pD3D; }
    IDirect3DDevice8* GetDevice() override { return m_pDevice; }
    D3DVIEWPORT8* GetViewport() override { return &m_viewport; }
    bool SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    bool SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    bool SetAmbientLight(float r, float g, float b) override;
    bool DiscardResources() override;

    // Used by lights, materials and textures.
    bool EnableLight(int index, bool on);
    bool SetLight(const D3DLIGHT8* light, int index);
    bool SetMaterial(const D3DMATERIAL8* material);
    bool SetTexture(IDirect3DBaseTexture8* texture, int stage);
    // The format textures are created in, chosen by Init.
    D3DFORMAT GetTextureFormat() const { return m_textureFormat; }
    // Whether the device takes format as a texture with the given adapter format.
    bool CheckTextureFormat(D3DFORMAT format, D3DFORMAT adapterFormat);

private:
    void ChooseDisplayFormat();
    void LogTextureFormats();
    void ChooseTextureFormat(D3DFORMAT adapterFormat);
    void FillPresentParameters();
    bool CreateDevice();
    bool SetTransform(D3DTRANSFORMSTATETYPE state, const cMatrix& m);
    bool GetTransform(D3DTRANSFORMSTATETYPE state, cMatrix& m, const char* function, const char* message);
    void ReleaseInterfaces();

    bool                  m_initialised   = false;
    int                   m_defaultWidth  = 0;
    int                   m_defaultHeight = 0;
    int                   m_defaultDepth  = 0;
    bool                  m_windowed      = false;
    bool                  m_flag4         = false;   // Init's fourth and fifth arguments, kept as passed
    bool                  m_flag5         = false;
    D3DDISPLAYMODE        m_desktopMode   = {};
    D3DFORMAT             m_displayFormat = D3DFMT_UNKNOWN;   // full-screen back-buffer format
    D3DFORMAT             m_textureFormat = D3DFMT_UNKNOWN;
    D3DPRESENT_PARAMETERS m_present       = {};
    HWND                  m_window        = nullptr;
    IDirect3D8*           m_pD3D          = nullptr;
    IDirect3DDevice8*     m_pDevice       = nullptr;
    D3DVIEWPORT8          m_viewport      = {};
};

inline cRenderer* Renderer() { return cRenderer::m_singleton; }

// cDXRenderer is the renderer's only implementation; the resources that call
// its non-virtual operations reach it through this.
inline cDXRenderer* DXRenderer(cRenderer* renderer) { return static_cast<cDXRenderer*>(renderer); }
