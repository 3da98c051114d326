// The part of the Win32 interface the engine uses, over SDL2 and POSIX.
// Values of types, constants and messages are the published ones.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int            BOOL;
typedef unsigned char  BYTE;
typedef unsigned short WORD;
typedef uint32_t       DWORD;
typedef int32_t        LONG;
typedef uint32_t       ULONG;
typedef unsigned int   UINT;
typedef int            INT;
typedef int32_t        HRESULT;
typedef char           CHAR;
typedef char*          LPSTR;
typedef const char*    LPCSTR;
typedef void*          LPVOID;
typedef const void*    LPCVOID;
typedef size_t         SIZE_T;
typedef uintptr_t      WPARAM;
typedef intptr_t       LPARAM;
typedef intptr_t       LRESULT;
typedef int64_t        LONGLONG;
typedef uint16_t       ATOM;

#ifndef TRUE
#define TRUE  1
#define FALSE 0
#endif

typedef union _LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG  HighPart;
    };
    LONGLONG QuadPart;
} LARGE_INTEGER;

struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HBRUSH__;
struct HMENU__;
typedef HWND__*      HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE    HMODULE;
typedef HICON__*     HICON;
typedef HICON        HCURSOR;
typedef HBRUSH__*    HBRUSH;
typedef HMENU__*     HMENU;
typedef void*        HGDIOBJ;
typedef void*        HANDLE;

typedef LRESULT (CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagWNDCLASSEXA {
    UINT      cbSize;
    UINT      style;
    WNDPROC   lpfnWndProc;
    int       cbClsExtra;
    int       cbWndExtra;
    HINSTANCE hInstance;
    HICON     hIcon;
    HCURSOR   hCursor;
    HBRUSH    hbrBackground;
    LPCSTR    lpszMenuName;
    LPCSTR    lpszClassName;
    HICON     hIconSm;
} WNDCLASSEXA;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT;

typedef struct tagMSG {
    HWND   hwnd;
    UINT   message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD  time;
    POINT  pt;
} MSG;

#define MAKEINTRESOURCEA(i) ((LPSTR)(uintptr_t)(WORD)(i))
#define MAX_PATH 260

// Window messages.
#define WM_NULL      0x0000
#define WM_CREATE    0x0001
#define WM_DESTROY   0x0002
#define WM_SIZE      0x0005
#define WM_SETFOCUS  0x0007
#define WM_KILLFOCUS 0x0008
#define WM_CLOSE     0x0010
#define WM_QUIT      0x0012
#define WM_KEYDOWN   0x0100
#define WM_KEYUP     0x0101
#define WM_CHAR      0x0102

// Virtual keys of the keys whose WM_KEYDOWN TranslateMessage turns into WM_CHAR.
#define VK_BACK   0x08
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B

// Class and window styles.
#define CS_VREDRAW          0x0001
#define CS_HREDRAW          0x0002
#define WS_OVERLAPPED       0x00000000L
#define WS_POPUP            0x80000000L
#define WS_VISIBLE          0x10000000L
#define WS_CAPTION          0x00C00000L
#define WS_SYSMENU          0x00080000L
#define WS_THICKFRAME       0x00040000L
#define WS_MINIMIZEBOX      0x00020000L
#define WS_MAXIMIZEBOX      0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define SW_HIDE        0
#define SW_SHOWNORMAL  1
#define SW_SHOW        5
#define SW_SHOWDEFAULT 10

#define PM_NOREMOVE 0x0000
#define PM_REMOVE   0x0001

#define SM_CXSCREEN    0
#define SM_CYSCREEN    1
#define SM_CYCAPTION   4
#define SM_CXSIZEFRAME 32
#define SM_CYSIZEFRAME 33

#define MB_OK        0x00000000L
#define MB_ICONERROR 0x00000010L
#define IDOK         1

#define IDC_ARROW   MAKEINTRESOURCEA(32512)
#define BLACK_BRUSH 4

// Virtual memory.
#define MEM_COMMIT     0x00001000
#define MEM_RESERVE    0x00002000
#define MEM_DECOMMIT   0x00004000
#define MEM_RELEASE    0x00008000
#define PAGE_NOACCESS  0x01
#define PAGE_READONLY  0x02
#define PAGE_READWRITE 0x04

// File attributes.
#define INVALID_FILE_ATTRIBUTES  ((DWORD)-1)
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_DEVICE    0x00000040
#define FILE_ATTRIBUTE_NORMAL    0x00000080

typedef struct _SECURITY_ATTRIBUTES {
    DWORD  nLength;
    LPVOID lpSecurityDescriptor;
    BOOL   bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

#ifdef __cplusplus
extern "C" {
#endif

// The program's entry point, defined by the program.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

// The C run time's copy of the command line, set before WinMain runs.
extern int    __argc;
extern char** __argv;

// Windows and messages (SDL2).
ATOM    WINAPI RegisterClassExA(const WNDCLASSEXA* wc);
HWND    WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                               int x, int y, int width, int height, HWND parent, HMENU menu,
                               HINSTANCE instance, LPVOID param);
BOOL    WINAPI DestroyWindow(HWND hWnd);
BOOL    WINAPI IsWindow(HWND hWnd);
BOOL    WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL    WINAPI UpdateWindow(HWND hWnd);
HWND    WINAPI SetFocus(HWND hWnd);
LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL    WINAPI PeekMessageA(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL    WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
BOOL    WINAPI PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void    WINAPI PostQuitMessage(int exitCode);
int     WINAPI ShowCursor(BOOL show);
HICON   WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
HGDIOBJ WINAPI GetStockObject(int object);
int     WINAPI GetSystemMetrics(int index);
// The outer rectangle with the classic frame, and the client area's origin, in
// screen coordinates.
BOOL    WINAPI GetWindowRect(HWND hWnd, RECT* rect);
BOOL    WINAPI ClientToScreen(HWND hWnd, POINT* point);
BOOL    WINAPI GetCursorPos(POINT* point);
// Shows a message box when a display is at hand; writes to stderr otherwise.
int     WINAPI MessageBoxA(HWND hWnd, LPCSTR text, LPCSTR caption, UINT type);

// System (POSIX).
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
DWORD   WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
DWORD   WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL    WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL    WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
DWORD   WINAPI GetTickCount(void);
void    WINAPI Sleep(DWORD milliseconds);
LPVOID  WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
BOOL    WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);
// Ends the process at once: no static destructors, no atexit handlers.
void    WINAPI ExitProcess(UINT exitCode) __attribute__((noreturn));
// The debugger output of this platform is the standard error stream.
void    WINAPI OutputDebugStringA(LPCSTR text);

// Files (POSIX), by Windows names resolved as fopen resolves them. A file that
// is neither a folder nor a regular file reports FILE_ATTRIBUTE_DEVICE.
DWORD   WINAPI GetFileAttributesA(LPCSTR fileName);
BOOL    WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);

// The own process's memory. Only GetCurrentProcess()'s handle is served. A
// range that is not wholly mapped with the access needed fails and copies
// nothing; a write opens read-only pages for the copy and restores them.
HANDLE  WINAPI GetCurrentProcess(void);
BOOL    WINAPI ReadProcessMemory(HANDLE process, LPCVOID baseAddress, LPVOID buffer, SIZE_T size,
                                 SIZE_T* bytesRead);
BOOL    WINAPI WriteProcessMemory(HANDLE process, LPVOID baseAddress, LPCVOID buffer, SIZE_T size,
                                  SIZE_T* bytesWritten);

// The run time's case-blind comparisons ("C" locale); a null string gives INT_MAX.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);

#ifdef __cplusplus
}
#endif

// GDI bitmaps (the D3DX stand-in): a BMP file loaded as a DIB section, for
// its size. Only IMAGE_BITMAP with LR_LOADFROMFILE is served; the bits are
// 32 bits a pixel, rows bottom-up, as a DIB section of that depth holds them.
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

typedef struct tagBITMAP {
    LONG   bmType;
    LONG   bmWidth;
    LONG   bmHeight;
    LONG   bmWidthBytes;
    WORD   bmPlanes;
    WORD   bmBitsPixel;
    LPVOID bmBits;
} BITMAP;

#define IMAGE_BITMAP        0
#define LR_LOADFROMFILE     0x00000010
#define LR_CREATEDIBSECTION 0x00002000

#ifdef __cplusplus
extern "C" {
#endif

// Null when the file is not a readable BMP (a line on stderr says why).
HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// Fills a BITMAP for a bitmap handle; returns the bytes written, 0 on failure.
int    WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
BOOL   WINAPI DeleteObject(HGDIOBJ object);

#ifdef __cplusplus
}
#endif
