// The guarded heap: aligned blocks, refused sizes, and null, double and
// foreign frees reported without freeing or reading anything.
#include "test_folder.h"

#include "dbg_win.h"
#include "mem_win.h"

#include <limits.h>
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each test gets a log that has just been started, and reads it back as text to see what the heap
// reported.
class SafeHeapTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_log.Init(DEBUG_OUTPUT_FILE);
    }

    // The banner SafeMalloc or SafeFree writes for message.
    static std::string Banner(const char* function, const std::string& message)
    {
        return std::string("      Function: ") + function + "\n      Message: " + message +
               "\n      File: code\\engine\\mem_win\n";
    }

    std::string Log() { return ReadFile("debug.txt"); }

    cWinDebug m_log;
};

TEST_F(SafeHeapTest, BlocksAreAlignedWritableAndFreedQuietly)
{
    // 15, 16 and 17 straddle the 16-byte alignment, and 0 must still give a real block rather than
    // null.
    for (int size : {0, 1, 3, 15, 16, 17, 100, 4096}) {
        void* block = SafeMalloc(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ((uintptr_t)block % 16, 0u) << size;
        // Writes the whole requested length, which at size 0 is no bytes at all.
        memset(block, 0xAB, (size_t)size);
        // SafeFree takes the address of the variable, not its value, so that it can set the
        // caller's pointer to null.
        SafeFree(&block);
        EXPECT_EQ(block, nullptr);
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(SafeHeapTest, NegativeAndOverflowingSizesAreRefused)
{
    // INT_MAX - 15 is 2147483632, the largest multiple of 16 an int holds: rounding up to 16
    // leaves it as it is, but 16 more bytes would overflow.
    for (int size : {-1, INT_MIN, INT_MAX, INT_MAX - 15}) {
        // Restarting the log for each size keeps a report from an earlier round from satisfying
        // the search below.
        m_log.Init(DEBUG_OUTPUT_FILE);
        EXPECT_EQ(SafeMalloc(size), nullptr) << size;
        EXPECT_NE(Log().find(Banner("SafeMalloc", "Out of memory on " + std::to_string(size) + " bytes.")),
                  std::string::npos) << Log();
    }
}

TEST_F(SafeHeapTest, FreeingThroughTheSameVariableTwiceFindsNull)
{
    void* block = SafeMalloc(8);
    SafeFree(&block);
    EXPECT_EQ(Log(), "");
    // The first call set block to null, so this one meets a null pointer and not a stale address.
    SafeFree(&block);
    EXPECT_NE(Log().find(Banner("SafeFree", "Attempted to free null pointer.")), std::string::npos) << Log();
    // Here the address of the variable is itself null; the call just has to return.
    SafeFree(nullptr);
}

TEST_F(SafeHeapTest, ADoubleFreeIsRecognisedWithinTheLatestFrees)
{
    // The other blocks are taken while the first is live, so none shares its address.
    for (int others : {SAFE_HEAP_RECENT_FREES - 1, SAFE_HEAP_RECENT_FREES}) {
        m_log.Init(DEBUG_OUTPUT_FILE);
        void* block = SafeMalloc(8);
        void* copy  = block;
        // With N for SAFE_HEAP_RECENT_FREES, N - 1 later frees leave the first block as the oldest
        // one remembered, while N later frees push it out.
        std::vector<void*> blocks((size_t)others);
        for (void*& b : blocks) b = SafeMalloc(8);
        // The first block has to be freed before the others, since its age in the list of frees is
        // what the test measures.
        SafeFree(&block);
        for (void*& b : blocks) SafeFree(&b);
        EXPECT_EQ(Log(), "");
        SafeFree(&copy);
        // Once forgotten, the address can't be told from one the heap never gave out, so the
        // message changes.
        const char* message = others < SAFE_HEAP_RECENT_FREES ? "Attempted to free pointer twice."
                                                              : "Attempted to free non-SafeMalloc pointer.";
        EXPECT_NE(Log().find(Banner("SafeFree", message)), std::string::npos) << others << Log();
        // A refused free leaves the caller's variable as it was; a successful one would have set
        // it to null.
        EXPECT_NE(copy, nullptr);
    }
}

TEST_F(SafeHeapTest, FreeingACopyOfAFreedPointerIsReportedAndLeftAlone)
{
    void* block = SafeMalloc(24);
    void* copy  = block;
    SafeFree(&block);
    SafeFree(&copy);
    EXPECT_NE(Log().find(Banner("SafeFree", "Attempted to free pointer twice.")), std::string::npos) << Log();
    EXPECT_NE(copy, nullptr);
}

// The heap may hand a freed address out again: that block is live and frees
// normally, while its stale copies then name it.
TEST_F(SafeHeapTest, AReissuedAddressIsALiveBlockAgain)
{
    void* first = SafeMalloc(40);
    void* stale = first;
    SafeFree(&first);
    // Asking for the same size makes reuse of the address likely but not certain, and the checks
    // below hold in both cases.
    void* second = SafeMalloc(40);
    ASSERT_NE(second, nullptr);
    SafeFree(&second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Log(), "") << "reissued at the freed address: " << (stale == second);
}

TEST_F(SafeHeapTest, ForeignPointersAreReportedWithoutReadingInFrontOfThem)
{
    long   onStack = 0;
    void*  fromMalloc = malloc(32);
    void*  inside = SafeMalloc(64);
    // A page whose front neighbour cannot be read: looking at a guard word
    // there would fault.
    long   page = sysconf(_SC_PAGESIZE);
    char*  pages = (char*)mmap(nullptr, (size_t)page * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // The first page loses all access while the second stays usable, so pages + page is a valid
    // address with unreadable memory right in front of it.
    ASSERT_EQ(mprotect(pages, (size_t)page, PROT_NONE), 0);

    // The offset of 16 keeps the inner pointer aligned, so alignment alone can't give it away.
    void* foreign[] = {&onStack, fromMalloc, (char*)inside + 16, pages + page};
    for (void* pointer : foreign) {
        m_log.Init(DEBUG_OUTPUT_FILE);
        void* kept = pointer;
        SafeFree(&pointer);
        EXPECT_EQ(pointer, kept);
        EXPECT_NE(Log().find(Banner("SafeFree", "Attempted to free non-SafeMalloc pointer.")), std::string::npos);
    }
    // The block still frees normally, which shows that the refused pointer into its middle did it
    // no harm.
    SafeFree(&inside);
    EXPECT_EQ(inside, nullptr);
    free(fromMalloc);
    munmap(pages, (size_t)page * 2);
}

} // namespace
