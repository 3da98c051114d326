// The D3DX calls over a real device: the pipeline tests' device and drawing
// helpers, in a fresh temporary working folder that the test writes its
// image and X files into.
#pragma once

#include "pipeline_fixture.h"
#include "test_folder.h"

#include <d3dx8.h>

#include <string>

class DeviceFolderTest : public PipelineTest {
protected:
    void SetUp() override
    {
        PipelineTest::SetUp();
        if (HasFatalFailure()) return;
        m_folder.SetUp();
    }
    void TearDown() override
    {
        m_folder.TearDown();
        PipelineTest::TearDown();
    }

private:
    // TempFolderTest's folder, kept beside the device rather than in its place.
    struct WorkingFolder : TempFolderTest {
        using TempFolderTest::SetUp;
        using TempFolderTest::TearDown;
        void TestBody() override {}
    } m_folder;
};

// Runs call with the standard error stream captured and returns what it wrote.
template <class Call>
std::string StderrOf(Call call)
{
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}
