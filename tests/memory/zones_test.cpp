// The zone manager: the default zone, 32-byte blocks bumped from a zone's
// base, overflow and look-up failures, and the 512-record table.
#include "logged_folder_test.h"

#include "mem_main.h"

#include <string.h>

#include <string>

namespace {

class ZonesTest : public LoggedFolderTest {
protected:
    void SetUp() override
    {
        LoggedFolderTest::SetUp();
        m_zones.Init();
    }
    void TearDown() override
    {
        // The zones go before the base class cleans up. A test that has already called Shutdown
        // gets here with a second call, so Shutdown has to accept being repeated.
        m_zones.Shutdown();
        LoggedFolderTest::TearDown();
    }

    // Searches the whole log of the test, so a message matches wherever it was written.
    bool Logged(const std::string& text) { return ReadFile("debug.txt").find(text) != std::string::npos; }
    bool Banner(const char* function, const char* message)
    {
        return Logged(std::string("      Function: ") + function + "\n      Message: " + message +
                      "\n      File: Code\\Engine\\Mem_main\n");
    }

    cMemoryMgr m_zones;
};

TEST_F(ZonesTest, InitReservesThe4MBDefaultZoneAndShutdownReleasesIt)
{
    // The global accessor has to return the very object the fixture initialised.
    EXPECT_EQ(MemoryMgr(), &m_zones);
    ASSERT_TRUE(m_zones.IsZone(1));
    // 4194304 is 4 * 1024 * 1024. The size is reserved at once, while the current size starts at 0
    // and grows with the blocks.
    EXPECT_EQ(m_zones.GetZoneMaxSize(1), 4194304);
    EXPECT_EQ(m_zones.GetZoneCurSize(1), 0);
    EXPECT_NE(m_zones.GetZoneBasePtr(1), nullptr);
    EXPECT_TRUE(m_zones.Shutdown());
    EXPECT_FALSE(m_zones.IsZone(1));
    EXPECT_EQ(ReadFile("debug.txt"), "");
}

TEST_F(ZonesTest, BlocksAreRoundedTo32BytesAndCommitted)
{
    char* base = (char*)m_zones.GetZoneBasePtr(1);
    // Zone 0 stands for the default zone, whose real number is 1: the block lands at zone 1's base
    // and is counted there. One byte takes up 32.
    char* one = (char*)m_zones.AllocZoneBlock(1, 0);
    EXPECT_EQ(one, base);
    EXPECT_EQ(m_zones.GetZoneCurSize(1), 32);
    // 33 bytes round up to 64, so the current size goes from 32 to 96, and the block starts where
    // the first one ended.
    char* next = (char*)m_zones.AllocZoneBlock(33, 1);
    EXPECT_EQ(next, base + 32);
    EXPECT_EQ(m_zones.GetZoneCurSize(1), 96);
    // Writing over the full rounded sizes would fault if the pages were reserved but not
    // committed.
    memset(one, 1, 32);
    memset(next, 2, 64);

    // A reset rewinds the zone without giving it up, so the next block is at the base again.
    m_zones.ResetZone(1);
    EXPECT_EQ(m_zones.GetZoneCurSize(1), 0);
    EXPECT_EQ(m_zones.AllocZoneBlock(64, 0), base);
}

TEST_F(ZonesTest, AZoneThatWouldOverflowRefusesTheBlock)
{
    int zone = m_zones.CreateZone(64);
    ASSERT_EQ(zone, 2);
    // 33 rounds up to 64 and fills this zone exactly, which must still be allowed.
    ASSERT_NE(m_zones.AllocZoneBlock(33, zone), nullptr);
    // One more byte rounds up to 32, and 64 + 32 is past the end.
    EXPECT_EQ(m_zones.AllocZoneBlock(1, zone), nullptr);
    EXPECT_TRUE(Banner("cMemoryMgr::AllocZoneBlock()", "Zone size overflow."));
    EXPECT_EQ(m_zones.GetZoneCurSize(zone), 64);
    // Rounding could hide these: -1 + 31 masked to a multiple of 32 is 0, and 0x7FFFFFFF + 31
    // overflows an int.
    for (int size : {-1, -32, 0x7FFFFFFF}) EXPECT_EQ(m_zones.AllocZoneBlock(size, 1), nullptr) << size;
    EXPECT_EQ(m_zones.GetZoneCurSize(1), 0);
}

TEST_F(ZonesTest, MissingZonesFailWithTheirMessages)
{
    // -1 lies below the table, 2 and 512 are records not in use, and 513 is past the last one. 0
    // is left out because it names the default zone.
    for (int zone : {-1, 2, 512, 513}) {
        EXPECT_FALSE(m_zones.IsZone(zone));
        EXPECT_FALSE(m_zones.FreeZone(zone));
    }
    EXPECT_EQ(m_zones.AllocZoneBlock(1, 7), nullptr);
    EXPECT_TRUE(Banner("cMemoryMgr::AllocZoneBlock()", "Couldn't find valid zone."));
    // On a missing zone the getters answer 0 or null and write a one-line message instead of the
    // banner.
    EXPECT_EQ(m_zones.GetZoneCurSize(7), 0);
    EXPECT_EQ(m_zones.GetZoneMaxSize(7), 0);
    EXPECT_EQ(m_zones.GetZoneBasePtr(7), nullptr);
    EXPECT_TRUE(Logged("\n<< cMemoryMgr::GetZoneCurSize() - couldn't find zone. >>\n"));
    EXPECT_TRUE(Logged("\n<< cMemoryMgr::GetZoneMaxSize() - couldn't find zone. >>\n"));
    EXPECT_TRUE(Logged("\n<< cMemoryMgr::GetZoneBasePtr() - couldn't find zone. >>\n"));
}

TEST_F(ZonesTest, AFailedReservationKeepsItsRecordWithANullBase)
{
    // A zone of 0 bytes can't be reserved, yet the call still returns a usable number for its
    // record.
    int zone = m_zones.CreateZone(0);
    EXPECT_TRUE(Banner("cMemoryMgr::CreateZone()", "Error reserving memory zone."));
    ASSERT_TRUE(m_zones.IsZone(zone));
    EXPECT_EQ(m_zones.GetZoneBasePtr(zone), nullptr);
    // Freeing has to cope with the null base and give the record back.
    EXPECT_TRUE(m_zones.FreeZone(zone));
}

TEST_F(ZonesTest, The513thZoneFailsAndAFreedRecordIsTakenAgain)
{
    // The default zone holds record 1, so these 511 zones fill the table.
    for (int id = 2; id <= 512; ++id) ASSERT_EQ(m_zones.CreateZone(4096), id);
    // 0 is the failure answer, which is why real zones are numbered from 1.
    EXPECT_EQ(m_zones.CreateZone(4096), 0);
    EXPECT_TRUE(Banner("cMemoryMgr::CreateZone()", "Error allocating memory zone."));
    // 300 is now the one free record, so the next zone has to take it.
    EXPECT_TRUE(m_zones.FreeZone(300));
    EXPECT_EQ(m_zones.CreateZone(4096), 300);
}

} // namespace
