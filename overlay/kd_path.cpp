/*
 * Cuts a path before its last '/', so "data/font.tga" gives "data", and points a logger at that
 * folder.
 */
#include "kd_path.h"

#include <cstring>

std::string KD_FolderOf(const char* path)
{
    if (!path) return std::string();
    const char* slash = strrchr(path, '/');
    return slash ? std::string(path, (size_t)(slash - path)) : std::string();
}

void KD_LogBesideFile(KD_Try& logger, const char* path)
{
    const std::string folder = KD_FolderOf(path);
    logger.SetLogPath(folder.empty() ? nullptr : folder.c_str());
}
