// The file API over a fresh working folder: the log, the archive manager and
// the file system as engine start-up makes them, and archives built by the
// real packer (tools/vea).
#pragma once

#include "logged_folder_test.h"

#include "arc_main.h"
#include "fs_main.h"

#include <optional>
#include <string>

class FilesTest : public LoggedFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole file, read as the engine's readers do: open, size, read, close.
    std::optional<std::string> Load(const char* name);
    bool Logged(const std::string& text) { return ReadFile("debug.txt").find(text) != std::string::npos; }

    cArchiveManager m_archives;
    cFileSystem     m_files;
};

// Runs "vea <arguments>" in the working folder; its exit code.
int RunVea(const std::string& arguments);
// Packs folder into "folder.arc" and removes the folder, so only the archive
// can answer.
void PackAndRemove(const std::string& folder);

// Little-endian 32-bit numbers inside file bytes.
int  GetInt(const std::string& bytes, size_t offset);
void PutInt(std::string& bytes, size_t offset, int value);
