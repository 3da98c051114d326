// Windows, the message queue, the cursor and the message box over SDL2.
// SDL events become window messages; SIGINT, SIGTERM and SIGHUP close the
// windows as their close buttons do.
#include <windows.h>

#include <win32_hwnd.h>
#include "win32_internal.h"

#include <SDL.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

struct WindowClass {
    std::string name;
    WNDPROC     proc;
};

std::vector<WindowClass> g_classes;
std::deque<HWND__>       g_windows;   // handles point into it; entries are never removed
std::deque<MSG>          g_queue;
bool                     g_quitPosted = false;
int                      g_quitCode   = 0;
int                      g_cursorCount = 0;
volatile sig_atomic_t    g_closeSignal = 0;

// With no display SDL falls back to its offscreen driver without a word: a
// player would see nothing and not know why.
void NoteOffscreenFallback()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked  = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && strcmp(driver, "offscreen") == 0 && !(asked && strcasestr(asked, "offscreen")))
        fprintf(stderr, "win32: no display (DISPLAY or WAYLAND_DISPLAY) reachable: running off screen, "
                        "no window will show\n");
}

bool VideoUp()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "win32: no video: %s\n", SDL_GetError());
        return false;
    }
    SDL_StartTextInput();   // typed characters come as text events
    NoteOffscreenFallback();
    return true;
}

const WindowClass* FindClass(LPCSTR name)
{
    for (const WindowClass& c : g_classes)
        if (name && strcasecmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

HWND FromSDL(Uint32 windowId)
{
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    for (HWND__& h : g_windows)
        if (h.alive && h.window == w) return &h;
    return nullptr;
}

MSG MakeMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MSG m = {};
    m.hwnd    = hWnd;
    m.message = msg;
    m.wParam  = wParam;
    m.lParam  = lParam;
    m.time    = GetTickCount();
    return m;
}

void Post(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    g_queue.push_back(MakeMessage(hWnd, msg, wParam, lParam));
}

// The window keyboard messages go to: the one SDL names, else (a driver that
// tracks no focus) the first live window.
HWND KeyboardWindow(Uint32 windowId)
{
    if (HWND h = FromSDL(windowId)) return h;
    for (HWND__& h : g_windows)
        if (h.alive) return &h;
    return nullptr;
}

// Typed text: one WM_CHAR a character. The game's characters are one byte, so
// only the first 256 code points get through.
void TranslateTextEvent(const SDL_TextInputEvent& e)
{
    HWND hWnd = KeyboardWindow(e.windowID);
    if (!hWnd) return;
    for (const unsigned char* s = (const unsigned char*)e.text; *s;) {
        unsigned c = *s++;
        if (c >= 0x80) {
            bool oneByte = (c == 0xC2 || c == 0xC3) && (*s & 0xC0) == 0x80;
            unsigned code = oneByte ? ((c & 0x1F) << 6) | (*s & 0x3F) : 0;
            while ((*s & 0xC0) == 0x80) ++s;   // the rest of the sequence
            if (!oneByte) continue;
            c = code;
        }
        Post(hWnd, WM_CHAR, c, 1);
    }
}

// The keys whose WM_KEYDOWN TranslateMessage turns into WM_CHAR; SDL sends no
// text for them. Their lParam carries the scan code (and the extended flag).
struct CharKey {
    SDL_Keycode sym;
    WPARAM      vk;
    LPARAM      scanBits;
};

const CharKey k_charKeys[] = {
    {SDLK_RETURN,    VK_RETURN, 0x1C << 16},
    {SDLK_KP_ENTER,  VK_RETURN, (0x1C << 16) | (1 << 24)},
    {SDLK_BACKSPACE, VK_BACK,   0x0E << 16},
    {SDLK_ESCAPE,    VK_ESCAPE, 0x01 << 16},
};

// Key repeat comes as further key-down events, marked in lParam's bit 30 as
// Windows marks a key that was already down.
void TranslateKeyEvent(const SDL_KeyboardEvent& e)
{
    for (const CharKey& k : k_charKeys) {
        if (k.sym != e.keysym.sym) continue;
        HWND hWnd = KeyboardWindow(e.windowID);
        if (hWnd) Post(hWnd, WM_KEYDOWN, k.vk, 1 | k.scanBits | (e.repeat ? 1 << 30 : 0));
        return;
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& e)
{
    HWND hWnd = FromSDL(e.windowID);
    if (!hWnd) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:        Post(hWnd, WM_CLOSE); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Post(hWnd, WM_SETFOCUS); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:   Post(hWnd, WM_KILLFOCUS); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Post(hWnd, WM_SIZE, 0, (LPARAM)((e.data2 << 16) | (e.data1 & 0xFFFF)));
        break;
    default: break;
    }
}

// Takes what the signal handler and SDL have delivered into the queue.
void GatherInput()
{
    if (g_closeSignal) {
        g_closeSignal = 0;
        bool any = false;
        for (HWND__& h : g_windows)
            if (h.alive) { Post(&h, WM_CLOSE); any = true; }
        if (!any) PostQuitMessage(0);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
        case SDL_TEXTINPUT:   TranslateTextEvent(e.text); break;
        case SDL_KEYDOWN:     TranslateKeyEvent(e.key); break;
        default: break;
        }
    }
}

bool InFilter(const MSG& m, HWND hWnd, UINT lo, UINT hi)
{
    if (hWnd && m.hwnd != hWnd) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

void OnCloseSignal(int)
{
    g_closeSignal = 1;
}

} // namespace

HWND Win32ModeWindow()
{
    for (HWND__& h : g_windows)
        if (h.alive && h.modeWidth > 0 && h.modeHeight > 0) return &h;
    return nullptr;
}

void Win32InstallCloseSignals()
{
    struct sigaction sa = {};
    sa.sa_handler = OnCloseSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);   // the terminal closed
}

extern "C" {

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    if (FindClass(wc->lpszClassName)) return 0;
    g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc});
    return (ATOM)(0xC000 + g_classes.size());
}

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND, HMENU,
                            HINSTANCE, LPVOID)
{
    const WindowClass* wc = FindClass(className);
    if (!wc || !VideoUp()) return nullptr;

    // The size given is the outer size; SDL sizes the client area.
    RECT frame   = Win32FrameOf(style);
    int  clientW = std::max(width - (int)(frame.left + frame.right), 1);
    int  clientH = std::max(height - (int)(frame.top + frame.bottom), 1);
    // Every window can carry the Direct3D stand-in's GL context.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    else if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;

    SDL_Window* w = SDL_CreateWindow(windowName ? windowName : "", x, y, clientW, clientH, flags);
    if (!w) {
        fprintf(stderr, "win32: CreateWindowExA: %s\n", SDL_GetError());
        return nullptr;
    }
    g_windows.push_back(HWND__{w, wc->proc, true, style, 0, 0});
    HWND h = &g_windows.back();
    if (style & WS_VISIBLE) SDL_ShowWindow(w);
    h->proc(h, WM_CREATE, 0, 0);
    return h;
}

BOOL WINAPI IsWindow(HWND hWnd)
{
    for (HWND__& h : g_windows)
        if (&h == hWnd) return h.alive;
    return FALSE;
}

BOOL WINAPI DestroyWindow(HWND hWnd)
{
    if (!IsWindow(hWnd)) return FALSE;
    hWnd->proc(hWnd, WM_DESTROY, 0, 0);
    // The SDL window is only hidden: a Direct3D device made on it keeps its GL
    // context, which the program may still draw with and release after the
    // close. The process end frees it.
    SDL_HideWindow(hWnd->window);
    hWnd->alive = false;   // the handle stays allocated so stale handles test false
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    if (!IsWindow(hWnd)) return FALSE;
    bool wasVisible = (SDL_GetWindowFlags(hWnd->window) & SDL_WINDOW_SHOWN) != 0;
    if (nCmdShow == SW_HIDE) SDL_HideWindow(hWnd->window);
    else SDL_ShowWindow(hWnd->window);
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND hWnd)
{
    return IsWindow(hWnd);
}

HWND WINAPI SetFocus(HWND hWnd)
{
    if (IsWindow(hWnd)) Win32TakeFocus(hWnd->window);
    return nullptr;
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_CLOSE) DestroyWindow(hWnd);
    return 0;
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    GatherInput();
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (!InFilter(*it, hWnd, filterMin, filterMax)) continue;
        *msg = *it;
        if (removeMsg & PM_REMOVE) g_queue.erase(it);
        return TRUE;
    }
    // As on Windows, the quit message comes only once the queue is empty.
    if (g_quitPosted) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam  = (WPARAM)g_quitCode;
        msg->time    = GetTickCount();
        if (removeMsg & PM_REMOVE) g_quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

// The character of Enter, Backspace and Escape comes right after its key-down,
// ahead of anything queued later.
BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)) return FALSE;
    if (msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_BACK || msg->wParam == VK_ESCAPE))
        g_queue.push_front(MakeMessage(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam));
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    if (!msg || !IsWindow(msg->hwnd)) return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd && !IsWindow(hWnd)) return FALSE;
    Post(hWnd, msg, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    g_quitPosted = true;
    g_quitCode   = exitCode;
}

int WINAPI ShowCursor(BOOL show)
{
    g_cursorCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g_cursorCount;
}

// This platform has no resource section: icons load as none, the arrow is
// SDL's default cursor.
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR)
{
    return nullptr;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR)
{
    return nullptr;
}

HGDIOBJ WINAPI GetStockObject(int)
{
    return nullptr;
}

int WINAPI GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        SDL_DisplayMode mode;
        if (!VideoUp() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
        return index == SM_CXSCREEN ? mode.w : mode.h;
    }
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME: return Win32FrameOf(WS_THICKFRAME).left;
    case SM_CYCAPTION:   return Win32FrameOf(WS_CAPTION).top;
    default:             return 0;
    }
}

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    bool display = Win32HasDisplay();
    Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (!display || SDL_ShowSimpleMessageBox(flags, caption ? caption : "", text ? text : "", nullptr) != 0)
        fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    return IDOK;
}

} // extern "C"
