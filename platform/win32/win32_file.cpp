// KERNEL32's file attributes and folder creation over POSIX. Names are Windows
// content names, resolved to host paths as fopen resolves them.
#include <windows.h>
#include <winfile.h>

#include <sys/stat.h>

extern "C" {

DWORD WINAPI GetFileAttributesA(LPCSTR fileName)
{
    struct stat st;
    if (!fileName || stat(ResolveFileName(fileName).c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    if (S_ISREG(st.st_mode)) return FILE_ATTRIBUTE_NORMAL;
    // A pipe, socket or device node: opening one may block or never end.
    return FILE_ATTRIBUTE_DEVICE;
}

BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES)
{
    return pathName && mkdir(ResolveFileName(pathName).c_str(), 0777) == 0;
}

} // extern "C"
