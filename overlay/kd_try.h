// The overlay's error logger and the file and number helpers its data readers
// share. Every overlay class embeds one logger; a logger without a log path
// writes nothing.
#pragma once

#include <cstdint>
#include <string>

// Longest path the overlay builds or keeps, terminator included.
constexpr int KD_MAX_PATH = 260;

// The report file every logger with a folder appends to.
constexpr char KD_TRY_LOG_NAME[] = "KD_Try_Error.log";

// How WriteText opens its file (the values of the Windows dispositions).
enum KD_CreateMode {
    KD_CREATE_ALWAYS = 2,   // create or truncate
    KD_OPEN_EXISTING = 3,   // fail when missing
    KD_OPEN_ALWAYS   = 4,   // create when missing, keep the contents
};

class KD_Try {
public:
    KD_Try();

    // Reports go to <folder>/KD_Try_Error.log (one separator whether or not
    // the folder ends with one), or to KD_Try_Error.log in the current folder
    // for a null folder. A folder too long for a path leaves reports unwritten.
    // Returns 1.
    int SetLogPath(const char* folder);
    // Empty: reports are not written.
    const char* GetLogPath() const { return m_logPath; }

    // Appends "(%08d) KD_Try Error: <message> ,在文件： <source> 的第<line>行"
    // (in GBK) with this logger's next number; line 0 leaves out the line part
    // and an empty message writes "发生错误".
    void Report(const char* message, const char* sourceFile, int line);
    int  GetReportCount() const { return m_reportCount; }

    // The file's size with a null buffer (offset and length 0). With a buffer:
    // reads length bytes from offset (length 0: the whole file) but never more
    // than bufferSize; after a whole-file read a NUL follows the bytes when it
    // fits. Returns the bytes read, 0 for a missing or unreadable file.
    static uint32_t ReadWholeFile(const char* path, void* buffer, uint32_t bufferSize, uint32_t offset,
                                  uint32_t length);
    // Writes length bytes of text (0: up to its NUL) at offset, or at the end
    // for offset -1. Returns the bytes written, 0 on any failure.
    static uint32_t WriteText(const char* path, const char* text, uint32_t length, KD_CreateMode mode,
                              int64_t offset);

    // Up to eight hexadecimal digits; the first other character ends the
    // number; no digit gives 0.
    static uint32_t HexToInt(const char* text);
    // HexToInt's 32 bits as an IEEE single.
    static float HexToFloat(const char* text);

private:
    char    m_logPath[KD_MAX_PATH];
    int32_t m_reportCount;
};

// Shows a GBK text to the user: converted to UTF-8 for display only, on the
// standard error stream, and in a message box where a display exists.
void KD_MessageBox(const char* textGbk, const char* captionGbk);

// GBK bytes as UTF-8, for display; bytes that do not convert become '?'.
std::string KD_GbkToUtf8(const char* gbk);
