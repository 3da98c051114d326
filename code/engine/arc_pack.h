// The archive writer behind cArchiveManager::Pack and the packing tool.
#pragma once

// Writes folder (a content or host path) into the archive file: its files in
// the order of their names (any case), then each sub-folder as a nested
// archive. A name over 63 bytes, a name holding a backslash and two names of
// one folder that differ only in case are refused, with a log line, and no
// archive is left behind. A file that cannot be read keeps an empty entry.
bool WriteArchive(const char* folder, const char* archivePath);
