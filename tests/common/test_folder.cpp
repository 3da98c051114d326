/*
 * Runs a test inside its own temporary working folder, so relative paths given to the file helpers
 * land there until TearDown returns to the previous folder.
 */
#include "test_folder.h"

#include "file_bytes.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

void TempFolderTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    m_previous = cwd;
    char pattern[] = "/tmp/vorlane-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    ASSERT_EQ(chdir(m_folder.c_str()), 0);
}

void TempFolderTest::TearDown()
{
    // An assertion that fails in SetUp leaves the later members empty, and TearDown still runs;
    // each step undoes only what was recorded.
    if (!m_previous.empty()) {
        EXPECT_EQ(chdir(m_previous.c_str()), 0);
    }
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    if (!WriteBytes(path, bytes)) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads like an empty one; FileExists tells them apart.
    if (!in) return std::string();
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}
