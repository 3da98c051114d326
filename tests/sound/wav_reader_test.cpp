// The WAV reader over the mmio stand-in: PCM formats, chunks it must walk
// past, and files it must refuse with a trace line and no crash.
#include "named_case.h"
#include "test_folder.h"
#include "wav_fixture.h"

#include "snd_wav.h"

#include <string.h>

namespace {

// Reads the whole sound in pieces of step bytes.
std::string ReadAll(cWavReader& reader, DWORD step)
{
    std::string out;
    std::vector<BYTE> piece(step);
    for (;;) {
        DWORD read = 0;
        EXPECT_EQ(reader.Read(piece.data(), step, &read), S_OK);
        if (read == 0) break;
        out.append(reinterpret_cast<char*>(piece.data()), read);
    }
    return out;
}

struct GoodCase : NamedCase {
    PcmFormat   format;
    std::string extraBefore;   // chunks between "fmt " and "data"
    std::string fmtTail = "";  // bytes after the 16 of the "fmt " chunk
};

class WavReaderGood : public TempFolderTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(WavReaderGood, ReadsFormatAndEveryByte)
{
    const GoodCase& c = GetParam();
    // An odd-sized data chunk, and a chunk after it, show the pad byte is walked right.
    const std::string data = ToneData(c.format, 440.0, 0.75) + "x";
    WriteFile("sound.wav", RiffWave(Chunk("fmt ", PcmFormatBytes(c.format) + c.fmtTail) + c.extraBefore +
                                    Chunk("data", data) + Chunk("cue ", "trailing")));

    cWavReader reader;
    ASSERT_EQ(reader.Open("sound.wav"), S_OK);
    const WAVEFORMATEX* f = reader.GetFormat();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(f->nChannels, c.format.channels);
    EXPECT_EQ(f->nSamplesPerSec, (DWORD)c.format.rate);
    EXPECT_EQ(f->wBitsPerSample, c.format.bits);
    EXPECT_EQ(f->nBlockAlign, c.format.channels * c.format.bits / 8);
    EXPECT_EQ(f->cbSize, 0);
    EXPECT_EQ(reader.GetSize(), data.size());

    // Pieces smaller and larger than the mmio buffer, and after a rewind.
    EXPECT_EQ(ReadAll(reader, 1000), data);
    ASSERT_EQ(reader.ResetFile(), S_OK);
    EXPECT_EQ(ReadAll(reader, 10000), data);
}

// An INFO list holding an odd-sized text chunk and its pad byte.
const std::string k_list = Chunk("LIST", "INFO" + Chunk("ISFT", std::string("tone", 5)));

INSTANTIATE_TEST_SUITE_P(Formats, WavReaderGood, ::testing::Values(
    GoodCase{"Mono8At11025", {1, 11025, 8}, ""},
    GoodCase{"Stereo8At11025", {2, 11025, 8}, k_list},
    GoodCase{"Mono16At22050", {1, 22050, 16}, Chunk("junk", "odd")},
    // Many writers give PCM an 18-byte format with a zero extra size.
    GoodCase{"Mono16WithAnEighteenByteFormat", {1, 22050, 16}, "", std::string(2, '\0')},
    GoodCase{"Stereo16At22050", {2, 22050, 16}, k_list + Chunk("fact", std::string(4, '\0'))}),
    CaseName());

using WavReaderTest = TempFolderTest;

TEST_F(WavReaderTest, FindsTheFormatAfterOtherChunks)
{
    const PcmFormat format = {1, 22050, 16};
    const std::string data = ToneData(format, 300.0, 0.1);
    WriteFile("sound.wav", RiffWave(k_list + Chunk("fmt ", PcmFormatBytes(format)) + Chunk("data", data)));
    cWavReader reader;
    ASSERT_EQ(reader.Open("sound.wav"), S_OK);
    EXPECT_EQ(reader.GetFormat()->nSamplesPerSec, 22050u);
    EXPECT_EQ(ReadAll(reader, 4096), data);
}

TEST_F(WavReaderTest, ReadsANonPcmFormatWithItsExtraBytes)
{
    std::string fmt = PcmFormatBytes({1, 22050, 4});
    fmt[0] = 2;                                  // an ADPCM tag
    fmt += std::string("\x04\x00", 2) + "ABCD";  // cbSize 4, then the extra bytes
    WriteFile("sound.wav", RiffWave(Chunk("fmt ", fmt) + Chunk("data", std::string(64, 'd'))));

    cWavReader reader;
    ASSERT_EQ(reader.Open("sound.wav"), S_OK);
    const WAVEFORMATEX* f = reader.GetFormat();
    EXPECT_EQ(f->wFormatTag, 2);
    ASSERT_EQ(f->cbSize, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f + 1), 4), "ABCD");
    EXPECT_EQ(reader.GetSize(), 64u);
}

TEST_F(WavReaderTest, ReadsAWindowsNameInAnyCase)
{
    WriteFile("Resource/Audio/Beep.wav", PcmWav({1, 11025, 8}, ToneData({1, 11025, 8}, 440.0, 0.1)));
    cWavReader reader;
    EXPECT_EQ(reader.Open("resource\\audio\\beep.wav"), S_OK);
}

struct BadCase : NamedCase {
    std::string bytes;       // the file; absent when empty and missing is set
    bool        missing;
    const char* trace;       // the call the trace names
};

class WavReaderBad : public TempFolderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(WavReaderBad, RefusesWithATraceLine)
{
    const BadCase& c = GetParam();
    if (!c.missing) WriteFile("bad.wav", c.bytes);

    cWavReader reader;
    testing::internal::CaptureStderr();
    HRESULT hr = reader.Open("bad.wav");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(reader.GetFormat(), nullptr);
    EXPECT_EQ(reader.GetSize(), 0u);
    EXPECT_NE(err.find(std::string(c.trace) + " hr="), std::string::npos) << err;
    DWORD read = 1;
    BYTE byte;
    EXPECT_EQ(reader.Read(&byte, 1, &read), CO_E_NOTINITIALIZED);
    EXPECT_EQ(read, 0u);
}

const PcmFormat k_mono16 = {1, 22050, 16};
const std::string k_goodFmt = Chunk("fmt ", PcmFormatBytes(k_mono16));
const std::string k_goodWav = PcmWav(k_mono16, ToneData(k_mono16, 440.0, 0.2));

INSTANTIATE_TEST_SUITE_P(Files, WavReaderBad, ::testing::Values(
    BadCase{"Missing", "", true, "mmioOpen"},
    BadCase{"Empty", "", false, "mmioDescend"},
    BadCase{"NotRiff", "RIFX" + k_goodWav.substr(4), false, "mmioFOURCC"},
    BadCase{"RiffOfAnotherForm", k_goodWav.substr(0, 8) + "AVI " + k_goodWav.substr(12), false, "mmioFOURCC"},
    BadCase{"NoFormatChunk", RiffWave(Chunk("data", "abcd")), false, "mmioDescend"},
    BadCase{"FormatShorterThan16", RiffWave(Chunk("fmt ", PcmFormatBytes(k_mono16).substr(0, 14)) + Chunk("data", "ab")),
            false, "sizeof(PCMWAVEFORMAT)"},
    BadCase{"CutInTheFormat", k_goodWav.substr(0, 30), false, "mmioRead"},
    BadCase{"NoDataChunk", RiffWave(k_goodFmt + Chunk("LIST", "INFO")), false, "ResetFile"},
    BadCase{"CutInTheData", k_goodWav.substr(0, k_goodWav.size() - 100), false, "data chunk past the end of the file"},
    BadCase{"ChunkSizePast2GB", RiffWave(ChunkClaiming("junk", 0xFFFFFFF0u, "") + k_goodFmt), false, "mmioDescend"}),
    CaseName());

} // namespace
