// Test support: a fresh temporary working folder per test, and whole-file
// reads and writes in it.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Creates a temporary folder, makes it the working folder for the test, and
// removes it afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_previous;
};

// Writes bytes to path (relative to the working folder), creating folders.
void WriteFile(const std::string& path, const std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
