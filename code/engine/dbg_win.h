// The debug log: "debug.txt" in the working folder, emptied at start-up and
// appended to, one open and close per message, so it survives a crash.
#pragma once

#include "vorlane.h"

#define DEBUG_OUTPUT_FILE 1
#define DEBUG_OUTPUT_NULL 2
#define DEBUG_OUTPUT_BOX  4

class cDebug : public cSingleton<cDebug> {
public:
    virtual ~cDebug();
    virtual bool Init(int outputFlags) = 0;
    virtual void Shutdown() = 0;
    // As Printf, with the outputs (object flags | flags).
    virtual void PrintfFlags(int flags, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
    // Formats one message (cut at 511 characters), keeps it and outputs it.
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    // Reports a negative result as "text [line] - FAILED. Result: n"; returns result.
    virtual int CheckResult(const char* text, int line, int ignored, int result) = 0;

    const char* GetLastMessage() const { return m_message; }

protected:
    int  m_outputFlags = 0;
    char m_message[512] = {};
    bool m_enabled = false;
};

class cWinDebug : public cDebug {
public:
    ~cWinDebug() override;
    bool Init(int outputFlags) override;
    void Shutdown() override;
    void PrintfFlags(int flags, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    int  CheckResult(const char* text, int line, int ignored, int result) override;

private:
    void Output(int flags);
    void OutputFile();
    void OutputNull();
    void OutputBox();
};

inline cDebug* Debug() { return cDebug::m_singleton; }

// The engine's error banner, through the log when it exists. function is the
// class and method ("cDXRenderer::StartScene()"), file the reporting unit's
// path from code\ on.
void ErrorBanner(const char* function, const char* message, const char* file, int line);
