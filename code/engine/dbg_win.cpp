/*
 * Formats each message into m_message, then sends it to the outputs its flag bits select. The text
 * stays there until the next message replaces it. Until Init sets the flags they are 0, so Printf
 * keeps its message but outputs nothing.
 */
#include "dbg_win.h"

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

const char k_logFile[] = "debug.txt";

const char k_errorBanner[] =
    "============================\n"
    "      Vorlane Engine: Error\n"
    "      Function: %s\n"
    "      Message: %s\n"
    "      File: %s\n"
    "      Line: %d\n"
    "============================\n";

// Formats into the 1,024-character working buffer and keeps at most 511
// characters of the result.
void FormatMessage(char (&message)[512], const char* format, va_list args)
{
    char work[1024];
    int n = vsnprintf(work, sizeof(work), format, args);
    // After a formatting error the buffer's content cannot be relied on, so the message becomes
    // empty.
    if (n < 0) work[0] = '\0';
    size_t kept = strnlen(work, sizeof(message) - 1);
    memcpy(message, work, kept);
    message[kept] = '\0';
}

} // namespace

cDebug::~cDebug() = default;

cWinDebug::~cWinDebug()
{
    m_enabled = false;
}

bool cWinDebug::Init(int outputFlags)
{
    m_outputFlags = outputFlags;
    // Mode "w" empties the log of the previous run; OutputFile then appends.
    if (FILE* f = fopen(k_logFile, "w")) fclose(f);
    m_enabled = true;
    return true;
}

void cWinDebug::Shutdown()
{
    m_enabled = false;
}

void cWinDebug::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(m_message, format, args);
    va_end(args);
    Output(m_outputFlags);
}

void cWinDebug::PrintfFlags(int flags, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(m_message, format, args);
    va_end(args);
    // The flags can add outputs for this one message but cannot switch off those chosen in Init.
    Output(m_outputFlags | flags);
}

int cWinDebug::CheckResult(const char* text, int line, int, int result)
{
    // Zero and positive results pass through and leave the kept message alone.
    if (result >= 0) return result;
    snprintf(m_message, sizeof(m_message), "%s [%d] - FAILED. Result: %d\n", text, line, result);
    Output(m_outputFlags);
    return result;
}

void cWinDebug::Output(int flags)
{
    // The bits are tested separately: 5 gives file and box, with the text written before the box
    // waits for the user.
    if (flags & DEBUG_OUTPUT_FILE) OutputFile();
    if (flags & DEBUG_OUTPUT_NULL) OutputNull();
    if (flags & DEBUG_OUTPUT_BOX) OutputBox();
}

// The message is data: written as it stands, never used as a format.
void cWinDebug::OutputFile()
{
    FILE* f = fopen(k_logFile, "a");
    if (!f) return;
    fputs(m_message, f);
    fclose(f);
}

void cWinDebug::OutputNull()
{
}

void cWinDebug::OutputBox()
{
    MessageBoxA(nullptr, m_message, "Vorlane Engine", MB_OK);
}

void ErrorBanner(const char* function, const char* message, const char* file, int line)
{
    // Printf's cut at 511 characters takes the end of the banner first, so a very long message
    // costs the line number.
    if (Debug()) Debug()->Printf(k_errorBanner, function, message, file, line);
}
