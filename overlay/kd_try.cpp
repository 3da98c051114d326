/*
 * Appends numbered error reports to a log file and supplies the stateless file and hexadecimal
 * helpers that the data readers share. SetLogPath has to come before the first Report, because a
 * report made while the path is empty is dropped. Report builds one entry from three WriteText
 * calls, and each call opens, seeks, writes and closes the file, so no descriptor stays open
 * between reports. The helpers signal failure with 0 and log nothing themselves, which leaves the
 * reporting to their callers.
 */
#include "kd_try.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GBK texts of the reports.
const char k_noMessage[]  = "\xb7\xa2\xc9\xfa\xb4\xed\xce\xf3";   // 发生错误
// " ,在文件： %s 的第%d行\r\n"
const char k_whereLine[]  = " ,\xd4\xda\xce\xc4\xbc\xfe\xa3\xba %s \xb5\xc4\xb5\xda%d\xd0\xd0\r\n";
// " ,在文件： %s\r\n"
const char k_whereFile[]  = " ,\xd4\xda\xce\xc4\xbc\xfe\xa3\xba %s\r\n";

} // namespace

KD_Try::KD_Try() : m_reportCount(0)
{
    m_logPath[0] = '\0';
}

int KD_Try::SetLogPath(const char* folder)
{
    m_logPath[0] = '\0';
    if (!folder) {
        snprintf(m_logPath, sizeof(m_logPath), "%s", KD_TRY_LOG_NAME);
        return 1;
    }
    const size_t length = strlen(folder);
    const char*  slash  = (length > 0 && folder[length - 1] == '/') ? "" : "/";
    const int written = snprintf(m_logPath, sizeof(m_logPath), "%s%s%s", folder, slash, KD_TRY_LOG_NAME);
    // snprintf returns the length it needed, so 259 characters still fit with the terminator and
    // 260 do not. A cut path would name some other file, so it is emptied, which turns reporting
    // off.
    if (written < 0 || written >= (int)sizeof(m_logPath)) m_logPath[0] = '\0';
    return 1;
}

void KD_Try::Report(const char* message, const char* sourceFile, int line)
{
    if (m_logPath[0] == '\0') return;
    // Counted after the path check, so dropped reports use up no numbers and the first one written
    // is 00000001.
    ++m_reportCount;
    char number[32];
    snprintf(number, sizeof(number), "(%08d) KD_Try Error: ", m_reportCount);
    WriteText(m_logPath, number, 0, KD_OPEN_ALWAYS, -1);
    WriteText(m_logPath, (message && message[0]) ? message : k_noMessage, 0, KD_OPEN_ALWAYS, -1);
    char where[KD_MAX_PATH + 64];
    if (line != 0) snprintf(where, sizeof(where), k_whereLine, sourceFile ? sourceFile : "", line);
    else           snprintf(where, sizeof(where), k_whereFile, sourceFile ? sourceFile : "");
    WriteText(m_logPath, where, 0, KD_OPEN_ALWAYS, -1);
}

uint32_t KD_Try::ReadWholeFile(const char* path, void* buffer, uint32_t bufferSize, uint32_t offset,
                               uint32_t length)
{
    if (!path) return 0;
    // Non-blocking, so a FIFO in a file's place cannot stall the game.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > (off_t)UINT32_MAX) {
        close(fd);
        return 0;
    }
    const uint32_t fileSize = (uint32_t)info.st_size;
    uint32_t count = length ? length : fileSize;
    if (!buffer) {
        close(fd);
        return count;
    }
    // From here the count is a limit that fits the buffer; the file may still end before it.
    if (count > bufferSize) count = bufferSize;
    uint32_t done = 0;
    while (done < count) {
        // pread may return fewer bytes than asked, so the loop goes on from what is done. Zero
        // means the end of the file, as when the offset lies past it, and keeps the bytes read so
        // far; an error discards them.
        const ssize_t got = pread(fd, (char*)buffer + done, count - done, (off_t)offset + done);
        if (got < 0) {
            close(fd);
            return 0;
        }
        if (got == 0) break;
        done += (uint32_t)got;
    }
    close(fd);
    // A 100-byte file gets its NUL in a 101-byte buffer but not in one of 100 bytes, so callers
    // that need a string must pass one byte more than the size.
    if (length == 0 && done < bufferSize) ((char*)buffer)[done] = '\0';
    return done;
}

uint32_t KD_Try::WriteText(const char* path, const char* text, uint32_t length, KD_CreateMode mode,
                           int64_t offset)
{
    if (!path || !text) return 0;
    int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK;
    if (mode == KD_CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
    else if (mode == KD_OPEN_ALWAYS) flags |= O_CREAT;
    const int fd = open(path, flags, 0644);
    if (fd < 0) return 0;
    const size_t count = length ? length : strlen(text);
    // A failed seek gives a negative position, which skips the write loop.
    const off_t  at    = offset == -1 ? lseek(fd, 0, SEEK_END) : lseek(fd, (off_t)offset, SEEK_SET);
    size_t done = 0;
    while (at >= 0 && done < count) {
        const ssize_t put = write(fd, text + done, count - done);
        if (put <= 0) break;
        done += (size_t)put;
    }
    close(fd);
    // A write that stops half way returns 0, though the bytes already written stay in the file.
    return done == count ? (uint32_t)done : 0;
}

uint32_t KD_Try::HexToInt(const char* text)
{
    if (!text) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 8; ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') digit = (uint32_t)(c - '0');
        else if (c >= 'A' && c <= 'F') digit = (uint32_t)(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') digit = (uint32_t)(c - 'a' + 10);
        else break;
        // Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31. Eight
        // digits fill the 32 bits exactly, so none is shifted out.
        value = value << 4 | digit;
    }
    return value;
}

float KD_Try::HexToFloat(const char* text)
{
    const uint32_t bits = HexToInt(text);
    float value;
    // Copying the bits avoids an aliasing cast; "3F800000" becomes 1.0.
    memcpy(&value, &bits, sizeof(value));
    return value;
}
