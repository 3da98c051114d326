// The mmio stand-in where the WAV reader does not reach: reads and seeks
// across its buffer, the buffer handed out by mmioGetInfo, and chunk walks
// that stay inside their parent.
#include "test_folder.h"
#include "wav_fixture.h"

#include <mmsystem.h>

#include <stdio.h>
#include <unistd.h>

namespace {

class MmioTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        for (int i = 0; i < 20000; ++i) m_bytes += (char)(i * 7 % 251);
        WriteFile("bytes.bin", m_bytes);
        m_h = mmioOpenA(const_cast<char*>("bytes.bin"), nullptr, MMIO_ALLOCBUF | MMIO_READ);
        ASSERT_NE(m_h, nullptr);
    }
    void TearDown() override
    {
        if (m_h) {
            EXPECT_EQ(mmioClose(m_h, 0), MMSYSERR_NOERROR);
        }
        TempFolderTest::TearDown();
    }

    std::string m_bytes;
    HMMIO       m_h = nullptr;
};

TEST_F(MmioTest, ReadsAndSeeksAgreeWithTheFileAcrossTheBuffer)
{
    struct Step {
        LONG offset;
        int  origin;
        LONG expectAt;
        LONG count;
    };
    const Step steps[] = {
        {0, SEEK_SET, 0, 10},            // inside the first buffer
        {8180, SEEK_SET, 8180, 30},      // across its end
        {-100, SEEK_CUR, 8110, 5},       // back into the buffer just read
        {19990, SEEK_SET, 19990, 10},    // the last bytes
        {-4, SEEK_END, 19996, 4},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(mmioSeek(m_h, s.offset, s.origin), s.expectAt);
        std::string got(s.count, '\0');
        EXPECT_EQ(mmioRead(m_h, &got[0], s.count), s.count);
        EXPECT_EQ(got, m_bytes.substr(s.expectAt, s.count)) << "at " << s.expectAt;
    }
    char tail[8];
    EXPECT_EQ(mmioRead(m_h, tail, sizeof(tail)), 0);     // the end of the file
    EXPECT_EQ(mmioSeek(m_h, -1, SEEK_SET), -1);
}

TEST_F(MmioTest, AdvancingTheBufferWalksTheFileAndComesBackEmptyAtItsEnd)
{
    MMIOINFO info;
    ASSERT_EQ(mmioGetInfo(m_h, &info, 0), MMSYSERR_NOERROR);
    ASSERT_EQ(info.cchBuffer, MMIO_DEFAULTBUFFER);
    std::string walked;
    for (int round = 0; round < 10; ++round) {
        if (info.pchNext == info.pchEndRead) {
            ASSERT_EQ(mmioAdvance(m_h, &info, MMIO_READ), MMSYSERR_NOERROR);
            if (info.pchNext == info.pchEndRead) break;
        }
        walked.append(info.pchNext, info.pchEndRead);
        info.pchNext = info.pchEndRead;
    }
    EXPECT_EQ(walked, m_bytes);
    ASSERT_EQ(mmioSetInfo(m_h, &info, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioSeek(m_h, 0, SEEK_CUR), (LONG)m_bytes.size());
}

using MmioChunkTest = TempFolderTest;

TEST_F(MmioChunkTest, FindingAChunkStopsAtTheEndOfItsParent)
{
    // "data" sits after the end of the RIFF form that claims to hold it.
    const std::string form = RiffWave(Chunk("fmt ", PcmFormatBytes({1, 11025, 8})));
    WriteFile("short.wav", form + Chunk("data", "abcd"));
    HMMIO h = mmioOpenA(const_cast<char*>("short.wav"), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    ASSERT_NE(h, nullptr);

    MMCKINFO riff = {};
    ASSERT_EQ(mmioDescend(h, &riff, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(riff.ckid, FOURCC_RIFF);
    EXPECT_EQ(riff.fccType, mmioFOURCC('W', 'A', 'V', 'E'));
    EXPECT_EQ(riff.dwDataOffset, 8u);

    MMCKINFO data = {};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    EXPECT_EQ(mmioDescend(h, &data, &riff, MMIO_FINDCHUNK), (MMRESULT)MMIOERR_CHUNKNOTFOUND);
    // Without the parent the walk goes on and finds it.
    mmioSeek(h, 12, SEEK_SET);
    EXPECT_EQ(mmioDescend(h, &data, nullptr, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(data.cksize, 4u);
    EXPECT_EQ(mmioClose(h, 0), MMSYSERR_NOERROR);
}

TEST_F(MmioChunkTest, AChunkEndingJustShortOfTwoGigabytesEndsTheWalk)
{
    // 24 bytes: the "junk" chunk claims to end 3 bytes short of INT32_MAX,
    // where no further chunk header can fit.
    const uint32_t size = 0x7FFFFFFFu - 20 - 3;
    for (uint32_t formSize : {0xFFFFFFFFu, 16u + size}) {
        WriteFile("edge.wav", ChunkClaiming("RIFF", formSize, "WAVE" + ChunkClaiming("junk", size, "abcd")));
        HMMIO h = mmioOpenA(const_cast<char*>("edge.wav"), nullptr, MMIO_ALLOCBUF | MMIO_READ);
        ASSERT_NE(h, nullptr);
        MMCKINFO riff = {};
        ASSERT_EQ(mmioDescend(h, &riff, nullptr, 0), MMSYSERR_NOERROR);
        MMCKINFO fmt = {};
        fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
        EXPECT_EQ(mmioDescend(h, &fmt, &riff, MMIO_FINDCHUNK), (MMRESULT)MMIOERR_CHUNKNOTFOUND) << formSize;
        mmioSeek(h, 12, SEEK_SET);
        EXPECT_EQ(mmioDescend(h, &fmt, nullptr, MMIO_FINDCHUNK), (MMRESULT)MMIOERR_CHUNKNOTFOUND) << formSize;
        EXPECT_EQ(mmioClose(h, 0), MMSYSERR_NOERROR);
    }
}

TEST_F(MmioChunkTest, ASoundOpensFromAWorkingFolderWhoseNameHoldsABackslash)
{
    // The sound player names its files "<working folder>\\resource\\<name>".
    const std::string host = Folder() + "/odd\\Folder";
    WriteFile("odd\\Folder/resource/Audio/Tone.wav", PcmWav({1, 11025, 8}, "abcd"));
    ASSERT_EQ(chdir(host.c_str()), 0);
    HMMIO h = mmioOpenA(const_cast<char*>((host + "\\resource\\audio\\tone.wav").c_str()), nullptr, MMIO_READ);
    EXPECT_NE(h, nullptr);
    if (h) mmioClose(h, 0);
    ASSERT_EQ(chdir(Folder().c_str()), 0);
}

TEST_F(MmioChunkTest, OpeningForWritingOrAMissingFileFails)
{
    MMIOINFO info = {};
    EXPECT_EQ(mmioOpenA(const_cast<char*>("nothing.wav"), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, (UINT)MMIOERR_FILENOTFOUND);
    WriteFile("some.wav", "RIFF");
    EXPECT_EQ(mmioOpenA(const_cast<char*>("some.wav"), &info, MMIO_CREATE | MMIO_WRITE), nullptr);
}

} // namespace
