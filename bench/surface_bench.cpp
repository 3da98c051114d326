// A front-end frame as the surface manager draws it: one 800 x 600 image
// surface copied onto the back buffer, then 20 buttons of 200 x 50, then
// Present; against the same frame as textured quads straight through OpenGL
// in a context of its own. Prints the time per frame of each and their ratio
// (the copies should take at most 1.2 times as long, the frame well under
// 2 ms).
//
//   surface_bench
#include "bench_util.h"
#include "windowed_params.h"

#include <windows.h>
#include <d3d8.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const int k_buttons       = 20;
const int k_buttonWidth   = 200;
const int k_buttonHeight  = 50;
const int k_width         = 800;
const int k_height        = 600;
const int k_warmUpFrames  = 20;
const int k_frames        = 100;
const int k_rounds        = 15;   // runs of each side, taken in turn

// Where button i goes: four columns of five.
POINT ButtonPlace(int i)
{
    return {(i % 4) * k_buttonWidth, 40 + (i / 4) * (k_buttonHeight + 60)};
}

// BGRA pixels, rows top-down, a different pattern for each seed.
std::vector<DWORD> Picture(int width, int height, DWORD seed)
{
    std::vector<DWORD> pixels((size_t)width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[(size_t)y * width + x] = 0xFF000000u | ((seed * 7919u + x * 3 + y * 1031u) & 0xFFFFFF);
    return pixels;
}

IDirect3DSurface8* ImageSurface(IDirect3DDevice8* device, int width, int height, const std::vector<DWORD>& pixels)
{
    IDirect3DSurface8* surface = nullptr;
    if (FAILED(device->CreateImageSurface(width, height, D3DFMT_X8R8G8B8, &surface))) return nullptr;
    D3DLOCKED_RECT locked;
    if (SUCCEEDED(surface->LockRect(&locked, nullptr, 0))) {
        for (int y = 0; y < height; ++y)
            std::copy(pixels.begin() + (size_t)y * width, pixels.begin() + (size_t)(y + 1) * width,
                      (DWORD*)((BYTE*)locked.pBits + y * locked.Pitch));
        surface->UnlockRect();
    }
    return surface;
}

// The reference: each picture a texture drawn as a pixel-exact quad with
// nearest sampling, no blending and no depth.
class RawQuads {
public:
    bool Init()
    {
        const char* vertex = "#version 120\n"
                             "attribute vec2 a_pixel;\n"
                             "attribute vec2 a_uv;\n"
                             "varying vec2 v_uv;\n"
                             "void main() {\n"
                             "    gl_Position = vec4(a_pixel.x / 400.0 - 1.0, 1.0 - a_pixel.y / 300.0, 0.0, 1.0);\n"
                             "    v_uv = a_uv;\n"
                             "}\n";
        const char* fragment = "#version 120\n"
                               "uniform sampler2D u_picture;\n"
                               "varying vec2 v_uv;\n"
                               "void main() { gl_FragColor = texture2D(u_picture, v_uv); }\n";
        m_program = glCreateProgram();
        for (auto [type, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(m_program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(m_program, 0, "a_pixel");
        glBindAttribLocation(m_program, 1, "a_uv");
        glLinkProgram(m_program);
        GLint linked = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        if (!linked) {
            fprintf(stderr, "surface_bench: the raw program does not link\n");
            return false;
        }
        glGenBuffers(1, &m_quads);
        return true;
    }

    // A picture and where its quad goes.
    void Add(int width, int height, const std::vector<DWORD>& pixels, POINT at)
    {
        GLuint texture;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        m_textures.push_back(texture);
        float l = (float)at.x, t = (float)at.y, r = l + width, b = t + height;
        float quad[] = {l, t, 0, 0, r, t, 1, 0, l, b, 0, 1, r, b, 1, 1};
        m_vertices.insert(m_vertices.end(), quad, quad + 16);
    }

    void Release()
    {
        glDeleteTextures((GLsizei)m_textures.size(), m_textures.data());
        glDeleteBuffers(1, &m_quads);
        glDeleteProgram(m_program);
    }

    void Upload()
    {
        glBindBuffer(GL_ARRAY_BUFFER, m_quads);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(m_vertices.size() * sizeof(float)), m_vertices.data(),
                     GL_STATIC_DRAW);
    }

    void Draw()
    {
        glUseProgram(m_program);
        glViewport(0, 0, k_width, k_height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, m_quads);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, (const void*)0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, (const void*)8);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        for (size_t i = 0; i < m_textures.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            glDrawArrays(GL_TRIANGLE_STRIP, (GLint)(i * 4), 4);
        }
    }

private:
    GLuint              m_program = 0;
    GLuint              m_quads   = 0;
    std::vector<GLuint> m_textures;
    std::vector<float>  m_vertices;
};

// Milliseconds a frame over one run, the GPU's work included.
template <class Frame>
double RunMilliseconds(Frame& frame)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < k_frames; ++i) frame();
    glFinish();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / k_frames;
}

// The back buffer as the device reads it.
std::vector<DWORD> Frame(IDirect3DSurface8* target)
{
    std::vector<DWORD> pixels;
    D3DLOCKED_RECT     locked;
    if (FAILED(target->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return pixels;
    for (int y = 0; y < k_height; ++y) {
        const DWORD* row = (const DWORD*)((const BYTE*)locked.pBits + y * locked.Pitch);
        pixels.insert(pixels.end(), row, row + k_width);
    }
    target->UnlockRect();
    return pixels;
}

// The current context's back buffer, rows top-down.
std::vector<DWORD> RawFrame()
{
    std::vector<DWORD> rows((size_t)k_width * k_height), pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, k_width, k_height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = k_height - 1; y >= 0; --y)
        pixels.insert(pixels.end(), rows.begin() + (size_t)y * k_width, rows.begin() + (size_t)(y + 1) * k_width);
    return pixels;
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    HWND         window = MakeBenchWindow("surface_bench", WS_POPUP);
    IDirect3D8*  d3d    = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8* device = nullptr;
    if (!window || !d3d ||
        FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 &params, &device))) {
        fprintf(stderr, "surface_bench: no device (SDL offscreen with EGL is needed)\n");
        return 1;
    }
    // The raw side draws in a window and GL context of its own, so that
    // neither side's GL state reaches the other (the device keeps a cache of
    // what it set).
    SDL_Window*   rawWindow  = SDL_CreateWindow("surface_bench raw", 0, 0, k_width, k_height,
                                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext rawContext = rawWindow ? SDL_GL_CreateContext(rawWindow) : nullptr;
    if (!rawContext) {
        fprintf(stderr, "surface_bench: no GL context for the raw side: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<DWORD> background = Picture(k_width, k_height, 0);
    IDirect3DSurface8* backgroundSurface = ImageSurface(device, k_width, k_height, background);
    std::vector<IDirect3DSurface8*> buttons;
    RawQuads raw;
    SDL_GL_MakeCurrent(rawWindow, rawContext);
    if (!backgroundSurface || !raw.Init()) return 1;
    raw.Add(k_width, k_height, background, {0, 0});
    for (int i = 0; i < k_buttons; ++i) {
        std::vector<DWORD> pixels = Picture(k_buttonWidth, k_buttonHeight, (DWORD)i + 1);
        buttons.push_back(ImageSurface(device, k_buttonWidth, k_buttonHeight, pixels));   // no GL work
        if (!buttons.back()) return 1;
        raw.Add(k_buttonWidth, k_buttonHeight, pixels, ButtonPlace(i));
    }
    raw.Upload();

    IDirect3DSurface8* target = nullptr;
    device->GetRenderTarget(&target);
    const RECT buttonRect = {0, 0, k_buttonWidth, k_buttonHeight};
    auto drawCopies = [&] {
        device->BeginScene();
        device->CopyRects(backgroundSurface, nullptr, 0, target, nullptr);
        for (int i = 0; i < k_buttons; ++i) {
            POINT at = ButtonPlace(i);
            device->CopyRects(buttons[i], &buttonRect, 1, target, &at);
        }
        device->EndScene();
    };
    auto copies = [&] {
        drawCopies();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    };
    // The flush is the device's EndScene's. Without it nothing ends the raw
    // frame: swapping an off-screen window flushes nothing, so llvmpipe bins
    // frame after frame into one scene and drops every tile that the next
    // background covers whole, and the raw side rasterises a fraction of its
    // frames.
    auto quads = [&] {
        SDL_GL_MakeCurrent(rawWindow, rawContext);
        raw.Draw();
        glFlush();
        SDL_GL_SwapWindow(rawWindow);
    };

    // Both sides must draw the same picture for their times to compare.
    drawCopies();
    std::vector<DWORD> copied = Frame(target);
    SDL_GL_MakeCurrent(rawWindow, rawContext);
    raw.Draw();
    if (copied.empty() || RawFrame() != copied) {
        fprintf(stderr, "surface_bench: the copies and the quads draw different frames\n");
        return 1;
    }

    for (int i = 0; i < k_warmUpFrames; ++i) {
        copies();
        quads();
    }
    glFinish();
    std::vector<double> copyTimes, quadTimes;
    for (int r = 0; r < k_rounds; ++r) {
        copyTimes.push_back(RunMilliseconds(copies));
        quadTimes.push_back(RunMilliseconds(quads));
    }
    double copyTime = Median(copyTimes), quadTime = Median(quadTimes);

    printf("front-end frame: one %d x %d surface and %d of %d x %d, median of %d runs of %d frames each side\n",
           k_width, k_height, k_buttons, k_buttonWidth, k_buttonHeight, k_rounds, k_frames);
    printf("stand-in, CopyRects onto the back buffer: %8.3f ms a frame\n", copyTime);
    printf("raw GL, the same pictures as quads:       %8.3f ms a frame\n", quadTime);
    printf("ratio, the copies to raw GL: %.3f (target at most 1.2)\n", copyTime / quadTime);

    SDL_GL_MakeCurrent(rawWindow, rawContext);
    raw.Release();
    SDL_GL_DeleteContext(rawContext);
    SDL_DestroyWindow(rawWindow);
    target->Release();
    for (IDirect3DSurface8* button : buttons) button->Release();
    backgroundSurface->Release();
    device->Release();
    d3d->Release();
    DestroyWindow(window);
    return 0;
}
