/*
 * Checks the list of texture signatures, which recognises a texture by its format, its size and
 * samples of its bytes. The tests build a small image, write a signature file from its samples,
 * load it and then offer levels to Match or TextureReplace. A match ties the texture's address to
 * the record, which FindByTexture looks up and ForgetTexture clears. TextureReplace also
 * overwrites the level with the replacement file, provided the sizes agree.
 */
#include "kd_texture_identify.h"

#include "overlay_files.h"

#include <cstring>

namespace {

constexpr uint32_t k_argb = 21;   // D3DFMT_A8R8G8B8
constexpr uint32_t k_xrgb = 22;   // D3DFMT_X8R8G8B8

// A 16 x 8 level of 4-byte pixels with a pattern of the seed.
std::vector<uint8_t> Level(uint8_t seed)
{
    // 512 bytes. Two seeds differ in every byte, as the pattern is the same apart from a constant
    // added modulo 256, so any sample tells two such levels apart.
    std::vector<uint8_t> level(16 * 8 * 4);
    for (size_t i = 0; i < level.size(); ++i) level[i] = (uint8_t)(i * 7 + seed);
    return level;
}

// Writes signature files and holds the list under test. The list starts empty in each test, so
// record indexes count from 0.
class TextureIdentifyTest : public TempFolderTest {
protected:
    std::string Signature(const std::string& name, const std::vector<uint8_t>& level, uint32_t format = k_argb,
                          uint32_t width = 16, uint32_t height = 8)
    {
        // Format and size go into the file as given and are not derived from the level, which lets
        // a test write a signature with a format of 0.
        WriteFile(name, TiFile(format, width, height, 0x20, 0x7E, SamplesOf(level)));
        return Folder() + "/" + name;
    }

    KDCDXTextureIdentify m_list;
    const int m_textureA = 0, m_textureB = 0;   // their addresses stand for two textures
};

TEST_F(TextureIdentifyTest, LoadsTheFieldsOfTheFile)
{
    // The file says 256 x 128 while the samples come from a 512-byte level. Loading reads the
    // fields and does not compare them with any image.
    std::vector<uint8_t> level = Level(3);
    std::vector<TiSample> samples = SamplesOf(level);
    WriteFile("page.ti", TiFile(k_argb, 256, 128, 0x20, 0x7F, samples));
    EXPECT_EQ(m_list.Initialize_texture_identify((Folder() + "/page.ti").c_str(), "swap.bmp"), 1);
    const KDTextureSignature* record = m_list.GetRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->format, k_argb);
    EXPECT_EQ(record->width, 256u);
    EXPECT_EQ(record->height, 128u);
    EXPECT_EQ(record->firstChar, 0x20u);
    EXPECT_EQ(record->lastChar, 0x7Fu);
    EXPECT_EQ(record->sampleOffsets[9], samples[9].offset);
    // Each sample is 16 bytes.
    EXPECT_EQ(memcmp(record->sampleBytes[4], samples[4].bytes, 16), 0);
    EXPECT_STREQ(record->replacementPath, "swap.bmp");
    // No texture belongs to a record until one has matched.
    EXPECT_EQ(record->textures[0], nullptr);
    EXPECT_EQ(m_list.GetRecord(1), nullptr);
}

TEST_F(TextureIdentifyTest, MatchesFormatSizeAndSamples)
{
    const std::vector<uint8_t> a = Level(1), b = Level(2);
    // Loading returns the new number of records, so this one has index 0 and the next index 1.
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("a.ti", a).c_str(), nullptr), 1);
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("b.ti", b).c_str(), nullptr), 2);

    std::vector<uint8_t> oneByteOff = a;
    // Flips one bit in the last of the 16 bytes of sample 5, to show that a sample is compared to
    // its end and that one differing byte is enough to refuse the level.
    oneByteOff[SamplesOf(a)[5].offset + 15] ^= 1;
    // Each case that must fail departs from a good one in one respect. 8 x 16 has as many pixels
    // and bytes as 16 x 8 and still does not match.
    struct Case { const std::vector<uint8_t>* level; uint32_t size, format, width, height; int index; };
    const Case cases[] = {
        {&a, (uint32_t)a.size(), k_argb, 16, 8, 0},  {&b, (uint32_t)b.size(), k_argb, 16, 8, 1},
        {&a, (uint32_t)a.size(), k_xrgb, 16, 8, -1}, {&a, (uint32_t)a.size(), k_argb, 8, 16, -1},
        {&a, (uint32_t)a.size(), k_argb, 16, 4, -1}, {&oneByteOff, (uint32_t)a.size(), k_argb, 16, 8, -1},
        // A sample beyond the level's size does not match.
        {&a, (uint32_t)a.size() - 1, k_argb, 16, 8, -1}, {&a, 0, k_argb, 16, 8, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_list.Match(c.level->data(), c.size, c.format, c.width, c.height, &m_textureA), c.index)
            << c.size << " " << c.format << " " << c.width << "x" << c.height;
    EXPECT_EQ(m_list.Match(nullptr, 16, k_argb, 16, 8, &m_textureA), -1);
    // The level fits, but without a texture there is no address to remember, so the result is a
    // miss.
    EXPECT_EQ(m_list.Match(a.data(), (uint32_t)a.size(), k_argb, 16, 8, nullptr), -1);
}

TEST_F(TextureIdentifyTest, RemembersTheTexturesThatMatchedUntilReleased)
{
    const std::vector<uint8_t> a = Level(1), other = Level(9);
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("a.ti", a).c_str(), nullptr), 1);
    EXPECT_EQ(m_list.FindByTexture(&m_textureA), -1);
    EXPECT_EQ(m_list.Match(a.data(), (uint32_t)a.size(), k_argb, 16, 8, &m_textureA), 0);
    EXPECT_EQ(m_list.FindByTexture(&m_textureA), 0);
    // Filled again with another image: the old record stays until one matches.
    EXPECT_EQ(m_list.Match(other.data(), (uint32_t)other.size(), k_argb, 16, 8, &m_textureA), -1);
    EXPECT_EQ(m_list.FindByTexture(&m_textureA), 0);
    // The same image in a second texture (two fonts of one image): both are
    // known, each until it is released.
    EXPECT_EQ(m_list.Match(a.data(), (uint32_t)a.size(), k_argb, 16, 8, &m_textureB), 0);
    EXPECT_EQ(m_list.FindByTexture(&m_textureA), 0);
    EXPECT_EQ(m_list.FindByTexture(&m_textureB), 0);
    // Releasing one texture clears its own slot and leaves the record and the other texture known.
    m_list.ForgetTexture(&m_textureB);
    EXPECT_EQ(m_list.FindByTexture(&m_textureB), -1);
    EXPECT_EQ(m_list.FindByTexture(&m_textureA), 0);
    EXPECT_EQ(m_list.FindByTexture(nullptr), -1);
    // Past the slots, the texture matched longest ago is the one forgotten.
    int more[KD_SIGNATURE_TEXTURES];
    // The loop variable is a reference because the address is what counts; a copy would offer the
    // same address each time. The new textures fill all the slots of the record, which pushes out
    // m_textureA, the one texture still held from before. The values of the array are never set or
    // read.
    for (int& texture : more) EXPECT_EQ(m_list.Match(a.data(), (uint32_t)a.size(), k_argb, 16, 8, &texture), 0);
    EXPECT_EQ(m_list.FindByTexture(&m_textureA), -1);
    for (int& texture : more) EXPECT_EQ(m_list.FindByTexture(&texture), 0);
}

TEST_F(TextureIdentifyTest, AFormatOfZeroEndsTheUsableRecords)
{
    const std::vector<uint8_t> a = Level(1);
    // The record is stored and counted, but the search ends at its format of 0 and never reaches
    // the good record behind it.
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("zero.ti", a, 0).c_str(), nullptr), 1);
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("a.ti", a).c_str(), nullptr), 2);
    EXPECT_EQ(m_list.Match(a.data(), (uint32_t)a.size(), k_argb, 16, 8, &m_textureA), -1);
}

TEST_F(TextureIdentifyTest, ReplacesOnlyWithAFileOfTheLevelsSize)
{
    const std::vector<uint8_t> a = Level(1);
    // 512 bytes, the size of the level, and 511.
    const std::string swap(a.size(), 'S'), shortSwap(a.size() - 1, 'T');
    WriteFile("swap.raw", swap);
    WriteFile("short.raw", shortSwap);
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("a.ti", a).c_str(), (Folder() + "/short.raw").c_str()), 1);
    ASSERT_EQ(m_list.Initialize_texture_identify(Signature("a2.ti", a).c_str(), (Folder() + "/swap.raw").c_str()), 2);

    std::vector<uint8_t> level = a;
    // The first matching record wins: its file is one byte short.
    EXPECT_EQ(m_list.TextureReplace(level.data(), (uint32_t)level.size(), k_argb, 16, 8, &m_textureA), 0);
    // A replacement of the wrong size must leave the level as it was, without a partial copy.
    EXPECT_EQ(level, a);
    EXPECT_NE(OverlayLog().find("short.raw is not the level's size 512"), std::string::npos) << OverlayLog();

    KDCDXTextureIdentify list;
    ASSERT_EQ(list.Initialize_texture_identify(Signature("a2.ti", a).c_str(), (Folder() + "/swap.raw").c_str()), 1);
    EXPECT_NE(list.TextureReplace(level.data(), (uint32_t)level.size(), k_argb, 16, 8, &m_textureA), 0);
    EXPECT_EQ(std::string(level.begin(), level.end()), swap);
    // A replacement ties the texture to the record just as Match does.
    EXPECT_EQ(list.FindByTexture(&m_textureA), 0);
    // The level no longer matches: nothing more happens.
    EXPECT_EQ(list.TextureReplace(level.data(), (uint32_t)level.size(), k_argb, 16, 8, &m_textureA), 0);

    KDCDXTextureIdentify noReplacement;
    // Without a replacement path the signature still matches, but there is nothing to copy, so the
    // result is 0 and the level stays.
    ASSERT_EQ(noReplacement.Initialize_texture_identify(Signature("a.ti", a).c_str(), nullptr), 1);
    level = a;
    EXPECT_EQ(noReplacement.TextureReplace(level.data(), (uint32_t)level.size(), k_argb, 16, 8, &m_textureA), 0);
    EXPECT_EQ(level, a);
}

TEST_F(TextureIdentifyTest, RefusesShortFilesAndA257thSignature)
{
    const std::vector<uint8_t> a = Level(1);
    const std::string text = TiFile(k_argb, 16, 8, 0, 0, SamplesOf(a));
    // The size the loader requires. 475 bytes are refused, while the 10000 bytes added to long.ti
    // are ignored.
    ASSERT_EQ(text.size(), 476u);
    WriteFile("short.ti", text.substr(0, 475));
    WriteFile("long.ti", text + std::string(10000, 'F'));
    EXPECT_EQ(m_list.Initialize_texture_identify((Folder() + "/short.ti").c_str(), nullptr), 0);
    EXPECT_NE(OverlayLog().find("short.ti is shorter than 476 bytes"), std::string::npos);
    EXPECT_EQ(m_list.Initialize_texture_identify((Folder() + "/missing.ti").c_str(), nullptr), 0);
    EXPECT_EQ(m_list.Initialize_texture_identify((Folder() + "/long.ti").c_str(), nullptr), 1);
    // A path that does not fit refuses the whole signature. The loop below shows that no record
    // was used up: its first load returns 2.
    const std::string tooLong(300, 'r');
    EXPECT_EQ(m_list.Initialize_texture_identify((Folder() + "/long.ti").c_str(), tooLong.c_str()), 0);
    EXPECT_NE(OverlayLog().find("replacement's path is too long"), std::string::npos);

    // Starts at 1 because long.ti has taken a record already. The last turn, with i at 255,
    // returns 256 and fills the list.
    for (int i = 1; i < KDCDXTextureIdentify::MAX_RECORDS; ++i)
        ASSERT_EQ(m_list.Initialize_texture_identify((Folder() + "/long.ti").c_str(), nullptr), i + 1);
    EXPECT_EQ(m_list.Initialize_texture_identify((Folder() + "/long.ti").c_str(), nullptr), 0);
    EXPECT_EQ(m_list.GetCount(), 256u);
    EXPECT_NE(OverlayLog().find("one signature too many"), std::string::npos);
}

TEST_F(TextureIdentifyTest, FieldsThatAreNoDigitsReadAsZero)
{
    // The right length, but no hexadecimal digit in it, so every field reads as 0.
    WriteFile("junk.ti", std::string(476, 'z'));
    ASSERT_EQ(m_list.Initialize_texture_identify((Folder() + "/junk.ti").c_str(), nullptr), 1);
    // Sixteen zero bytes with format, width and height 0 agree with every field of that record.
    // The rule about format 0 is what prevents the match.
    const std::vector<uint8_t> level(16, 0);
    // Format 0 ends the records: nothing matches, whatever the level.
    EXPECT_EQ(m_list.Match(level.data(), 16, 0, 0, 0, &m_textureA), -1);
}

} // namespace
