// Small path helpers the overlay's readers share.
#pragma once

#include "kd_try.h"

#include <string>

// The folder of a path (up to its last '/'), or "" when it has none.
std::string KD_FolderOf(const char* path);

// Points the logger at the folder of the file: the current folder when the
// path names none.
void KD_LogBesideFile(KD_Try& logger, const char* path);
