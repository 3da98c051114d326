/*
 * Starts the program, creates its window and drives the game's main loop under a guard against
 * fatal exceptions. WinMain lets the game prepare, records the instance and command line, opens
 * the window and enters the loop, which has no exit of its own. The program normally ends through
 * ShutdownAndExit, reached from Quit or when PumpMessages takes a WM_QUIT. A caught exception
 * instead puts up a banner and lets WinMain return. Other code reaches the system object through
 * System() and receives typed characters through the handler set with SetCharHandler.
 */
#include "sys_win.h"

#include "dbg_win.h"
#include "../game/g_game.h"

#include <excpt.h>

#include <stdio.h>

namespace {

const char k_sourceFile[] = "Code\\Engine\\sys_win";
// Used both to register the window class and to create the window; the two must match or creation
// fails.
const char k_className[]  = "VORLANE ENGINE";
const char k_title[]      = "TARNHOLLOW";
const int  k_iconId       = 101;

cWinSystem   g_system;
cCharHandler g_charHandler = nullptr;

struct ExceptionText {
    DWORD       code;
    const char* message;
};

// Messages for the exceptions the guard catches. The three overflow and underflow codes are absent
// because the filter passes them on; a code not listed is shown as a hex number.
const ExceptionText k_exceptionTexts[] = {
    {EXCEPTION_ACCESS_VIOLATION,         "Access Violation."},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED,    "Array Bounds Exceeded."},
    {EXCEPTION_BREAKPOINT,               "Breakpoint."},
    {EXCEPTION_DATATYPE_MISALIGNMENT,    "Datatype Misalignment."},
    {EXCEPTION_FLT_DENORMAL_OPERAND,     "Float Denormal Operand."},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO,       "Float Divide By Zero."},
    {EXCEPTION_FLT_INEXACT_RESULT,       "Float Inexact Result."},
    {EXCEPTION_FLT_INVALID_OPERATION,    "Float Invalid Operation."},
    {EXCEPTION_FLT_STACK_CHECK,          "Float Stack Check."},
    {EXCEPTION_ILLEGAL_INSTRUCTION,      "Illegal Instruction."},
    {EXCEPTION_IN_PAGE_ERROR,            "In-page Error."},
    {EXCEPTION_INT_DIVIDE_BY_ZERO,       "Integer Divide By Zero."},
    {EXCEPTION_INVALID_DISPOSITION,      "Invalid Disposition."},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, "Noncontinuable Exception."},
    {EXCEPTION_PRIV_INSTRUCTION,         "Private Instruction."},
    {EXCEPTION_SINGLE_STEP,              "Single-step."},
    {EXCEPTION_STACK_OVERFLOW,           "Stack Overflow."},
};

// Integer overflow and floating-point overflow and underflow are left to the
// system; every other fault is the guard's.
LONG FatalExceptionFilter(DWORD code)
{
    // CONTINUE_SEARCH passes the exception to the next handler outside the guard, while
    // EXECUTE_HANDLER ends the guarded call, so the main loop is not resumed.
    if (code == EXCEPTION_INT_OVERFLOW || code == EXCEPTION_FLT_OVERFLOW || code == EXCEPTION_FLT_UNDERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    return EXCEPTION_EXECUTE_HANDLER;
}

void ReportFatalException(DWORD code)
{
    if (!Debug()) return;
    // Declared outside the if because message may point into it until the banner has been shown.
    char unknown[32];
    const char* message = nullptr;
    for (const ExceptionText& t : k_exceptionTexts)
        if (t.code == code) message = t.message;
    if (!message) {
        snprintf(unknown, sizeof(unknown), "Unknown: %x\n", (unsigned)code);
        message = unknown;
    }
    ErrorBanner("Fatal Exception", message, k_sourceFile, __LINE__);
}

// Fits a function without parameters to the guard's callback, which takes one void pointer.
// RunGuardedMainLoop makes the opposite cast.
void CallMainLoop(void* mainLoop)
{
    reinterpret_cast<void (*)()>(mainLoop)();
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return 0;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        // Only queues WM_QUIT. The shut-down itself happens when PumpMessages later takes that
        // message from the queue.
        PostQuitMessage(0);
        return 0;
    case WM_CHAR:
        // The window is created with the ANSI functions, so the character is a single byte in the
        // low part of wParam.
        if (g_charHandler) g_charHandler((char)(wParam & 0xFF));
        return 0;
    default:
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
}

// The normal ends of the program: the game's shut-down, the cursor back, and
// the process ends without running static destructors.
void ShutdownAndExit(UINT exitCode)
{
    Game()->Shutdown();
    ShowCursor(TRUE);
    ExitProcess(exitCode);
}

} // namespace

void SetCharHandler(cCharHandler handler)
{
    g_charHandler = handler;
}

cSystem* System()
{
    return cSystem::m_singleton;
}

cSystem::~cSystem() = default;

int cSystem::FindArg(const char* word)
{
    // The search starts at 1 because entry 0 is the program itself, which leaves 0 free to mean
    // not found. Case is ignored.
    for (int i = 1; i < m_argc && i < 256; ++i)
        if (_stricmp(m_argv[i], word) == 0) return i;
    return 0;
}

int cSystem::FindSwitch(const char* word, int valueCount)
{
    // Stopping valueCount entries early guarantees that the values after a found switch exist.
    // With 3 arguments and one value wanted, only index 1 is tried, and its value is at index 2.
    for (int i = 1; i < m_argc - valueCount && i < 256; ++i) {
        const char* arg = m_argv[i];
        if ((arg[0] == '-' || arg[0] == '/') && _stricmp(arg + 1, word) == 0) return i;
    }
    return 0;
}

const char* cSystem::GetArg(int index)
{
    if (index < 0 || index >= m_argc) return nullptr;
    return m_argv[index];
}

void cSystem::SetArgs(int argc, char** argv)
{
    m_argc = argc;
    // Only the pointer is kept, so the argument array must outlive this object's use of it.
    m_argv = argv;
}

void cSystem::SetWorkingDir(const char* folder)
{
    // A folder too long for the member is cut to fit and still terminated.
    snprintf(m_workingDir, sizeof(m_workingDir), "%s", folder);
}

void cWinSystem::Init(HINSTANCE instance)
{
    m_instance = instance;
    SetArgs(__argc, __argv);
    char folder[128];
    if (GetCurrentDirectoryA(sizeof(folder), folder) == 0 || folder[sizeof(folder) - 1] != '\0') folder[0] = '\0';
    SetWorkingDir(folder);
}

bool cWinSystem::CreateMainWindow(int showCommand, int width, int height, bool fullscreen)
{
    m_width      = width;
    m_height     = height;
    m_fullscreen = fullscreen;

    WNDCLASSEXA wc   = {};
    wc.cbSize        = sizeof(wc);
    wc.style         = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc   = WindowProc;
    wc.hInstance     = m_instance;
    wc.hIcon         = LoadIconA(m_instance, MAKEINTRESOURCEA(k_iconId));
    wc.hCursor       = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = k_className;
    if (!RegisterClassExA(&wc)) return false;

    if (!fullscreen) {
        // CreateWindowEx takes outer sizes, so the borders and caption are added to keep the
        // client area near the requested size. From here on m_width and m_height hold the outer
        // size in windowed mode.
        m_width  = width + 2 * GetSystemMetrics(SM_CXSIZEFRAME);
        m_height = height + 2 * GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION);
    }
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    int x = screenW / 2 - m_width / 2;
    // Centres vertically by a height with a second caption's worth of room. With a 768-line
    // screen, height 600, 4-pixel borders and a 19-pixel caption, it is 646 and y is 384 - 323 =
    // 61. If it does not fit, y is 0, which keeps the title bar reachable.
    int grownHeight = height + 2 * GetSystemMetrics(SM_CYSIZEFRAME) + 2 * GetSystemMetrics(SM_CYCAPTION);
    int y = grownHeight < screenH ? screenH / 2 - grownHeight / 2 : 0;

    DWORD style = fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    m_window = CreateWindowExA(0, k_className, k_title, style, x, y, m_width, m_height,
                               nullptr, nullptr, m_instance, nullptr);
    if (m_window) {
        if (fullscreen) ShowCursor(FALSE);
        else ShowWindow(m_window, showCommand);
        UpdateWindow(m_window);
        SetFocus(m_window);
    }
    return m_window != nullptr;
}

void cWinSystem::PumpMessages()
{
    MSG msg;
    // Takes at most one message per call and returns at once if there is none, so the caller's
    // loop never waits here.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (msg.message == WM_QUIT) ShutdownAndExit((UINT)msg.wParam);
}

void cWinSystem::Quit()
{
    ShutdownAndExit(0);
}

int RunGuardedMainLoop(void (*mainLoop)())
{
    DWORD code = 0;
    // A false result means the filter accepted an exception; code then holds its number for the
    // report.
    if (!SehGuardedCall(CallMainLoop, reinterpret_cast<void*>(mainLoop), FatalExceptionFilter, &code)) {
        ReportFatalException(code);
        PostQuitMessage(0);
    }
    return 1;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCmd)
{
    Game()->PreInit();
    // Must come before FindSwitch, which searches the arguments stored here, and before the
    // window, which needs the instance.
    System()->Init(hInstance);
    // Full screen is the default; -window or /window, in any letter case, selects a window.
    bool fullscreen = System()->FindSwitch("window", 0) == 0;
    System()->CreateMainWindow(nShowCmd, 800, 600, fullscreen);
    // The lambda captures nothing, so it converts to the plain function pointer the guard needs.
    return RunGuardedMainLoop([] {
        for (;;) Game()->MainLoop();
    });
}
