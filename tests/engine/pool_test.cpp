// The managers' pool of 1-based ids: no slots before Allocate, the manager's
// own line for a bad id, the first free slot from a given id on, and lookups
// that see used slots only.
#include "logged_folder_test.h"

#include "eng_pool.h"

#include <string>

namespace {

struct cNamedSlot {
    bool        IsUsed() const { return used; }
    bool        used = false;
    std::string name;
};

using cNamedPool = cIdPool<cNamedSlot, &cNamedSlot::IsUsed>;

using IdPoolTest = LoggedFolderTest;

TEST_F(IdPoolTest, NothingIsHandedOutBeforeAllocateOrAfterFree)
{
    cNamedPool pool(4, "bad id %d of %d\n");
    EXPECT_EQ(pool.Get(1), nullptr);
    EXPECT_EQ(pool.Get(9), nullptr);
    EXPECT_EQ(pool.FirstFree(), 0);
    EXPECT_EQ(Log(), "") << "an uninitialised manager answers without a line";

    ASSERT_TRUE(pool.Allocate());
    EXPECT_EQ(pool.FirstFree(), 1);
    pool.Free();
    EXPECT_FALSE(pool.IsAllocated());
    EXPECT_EQ(pool.Slot(1), nullptr);
}

TEST_F(IdPoolTest, BadIdsWriteTheManagersLine)
{
    cNamedPool pool(4, "bad id %d of %d\n");
    cNamedPool silent(4, nullptr);
    ASSERT_TRUE(pool.Allocate());
    ASSERT_TRUE(silent.Allocate());
    for (int bad : {0, -1, 5}) {
        m_debug.Init(DEBUG_OUTPUT_FILE);   // empties the log
        EXPECT_EQ(pool.Get(bad), nullptr);
        EXPECT_EQ(silent.Get(bad), nullptr);
        EXPECT_EQ(pool.Slot(bad), nullptr);
        EXPECT_EQ(Log(), "bad id " + std::to_string(bad) + " of 4\n");
    }
    EXPECT_NE(pool.Get(4), nullptr);
}

TEST_F(IdPoolTest, FreeSlotsAndLookupsFollowTheSlotsOwnWord)
{
    cNamedPool pool(4, nullptr);
    ASSERT_TRUE(pool.Allocate());
    pool.Get(1)->used = true;
    pool.Get(2)->name = "b";   // a free slot keeps its old name, but is not found
    pool.Get(3)->used = true;
    pool.Get(3)->name = "b";
    auto named = [](const char* name) { return [name](const cNamedSlot& slot) { return slot.name == name; }; };
    EXPECT_EQ(pool.FindUsed(named("b")), 3);
    EXPECT_EQ(pool.FindUsed(named("c")), 0);
    EXPECT_EQ(pool.FirstFree(), 2);
    EXPECT_EQ(pool.FirstFree(3), 4);
    pool.Get(4)->used = true;
    EXPECT_EQ(pool.FirstFree(3), 0);

    int visited = 0, used = 0;
    pool.ForEach([&](cNamedSlot&) { ++visited; });
    pool.ForEachUsed([&](cNamedSlot& slot) {
        slot.used = false;
        ++used;
    });
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(used, 3);
    EXPECT_EQ(pool.FirstFree(), 1);
}

} // namespace
