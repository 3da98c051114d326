/*
 * Brings the archive manager up and down around each test and holds the helpers the tests share: a
 * whole-file read, a run of the packer and raw access to archive bytes. SetUp clears the command
 * line before Init, which builds the search path from it, and TearDown clears it again so that one
 * test's arguments do not reach the next.
 */
#include "files_fixture.h"

#include "sys_win.h"

#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include <filesystem>

void FilesTest::SetUp()
{
    LoggedFolderTest::SetUp();
    System()->SetArgs(0, nullptr);
    m_archives.Init();
}

void FilesTest::TearDown()
{
    m_archives.Shutdown();
    System()->SetArgs(0, nullptr);
    LoggedFolderTest::TearDown();
}

std::optional<std::string> FilesTest::Load(const char* name)
{
    int handle = m_files.Open(name);
    if (!handle) return std::nullopt;
    std::string bytes((size_t)m_files.GetSize(handle), '\0');
    // Read refuses a size of 0, so an empty file skips it and still counts as loaded.
    bool read = bytes.empty() || m_files.Read(&bytes[0], (int)bytes.size(), handle);
    EXPECT_TRUE(m_files.Close(handle));
    if (!read) return std::nullopt;
    return bytes;
}

int RunVea(const std::string& arguments)
{
    const char* tools = getenv("VORLANE_TOOLS");
    EXPECT_NE(tools, nullptr) << "VORLANE_TOOLS names the build's tools folder";
    if (!tools) return -1;
    // The quotes keep a tools path with spaces whole; the arguments stay open to the shell, so
    // callers can redirect output.
    int status = system(("'" + std::string(tools) + "/vea' " + arguments).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PackAndRemove(const std::string& folder)
{
    ASSERT_EQ(RunVea("pack " + folder), 0);
    std::filesystem::remove_all(folder);
}

int GetInt(const std::string& bytes, size_t offset)
{
    int value;
    // Copied bytewise, because offsets such as 6 and 10 are not aligned for an int.
    memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void PutInt(std::string& bytes, size_t offset, int value)
{
    memcpy(&bytes[offset], &value, 4);
}
