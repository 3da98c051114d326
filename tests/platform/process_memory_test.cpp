// ReadProcessMemory and WriteProcessMemory on the own process: interface
// tables in read-only pages are written and keep their protection, and an
// address that is not wholly accessible fails instead of faulting.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

const size_t k_page = (size_t)sysconf(_SC_PAGESIZE);

// The permission letters ("r--p", "rw-p", ...) of the mapping that holds address.
std::string Permissions(const void* address)
{
    std::string perms;
    FILE* maps = fopen("/proc/self/maps", "r");
    if (!maps) return perms;
    unsigned long start, end;
    char p[5];
    char rest[4096];
    while (fscanf(maps, "%lx-%lx %4s", &start, &end, p) == 3) {
        if (start <= (uintptr_t)address && (uintptr_t)address < end) perms = p;
        if (!fgets(rest, sizeof(rest), maps)) break;
    }
    fclose(maps);
    return perms;
}

// Pages of fresh memory, each page filled with its index + 1, then given the
// protections asked.
class Pages {
public:
    explicit Pages(std::initializer_list<int> protections) : m_count(protections.size())
    {
        m_base = (unsigned char*)mmap(nullptr, m_count * k_page, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        size_t i = 0;
        for (int prot : protections) {
            memset(Page(i), (int)(i + 1), k_page);
            mprotect(Page(i), k_page, prot);
            ++i;
        }
    }
    ~Pages() { munmap(m_base, m_count * k_page); }

    unsigned char* Page(size_t i) { return m_base + i * k_page; }

private:
    size_t         m_count;
    unsigned char* m_base;
};

} // namespace

// Outside the unnamed namespace, so the compiler cannot take the class as
// final and call its method without the table.
class cTableOwner {
public:
    virtual ~cTableOwner() = default;
    virtual int Answer() { return 1; }
};

static int ReplacedAnswer(cTableOwner*)
{
    return 2;
}

static int CallAnswer(cTableOwner* volatile owner)
{
    return owner->Answer();
}

TEST(ProcessMemory, ReadsAndWritesTheOwnProcess)
{
    const char text[] = "interface table";
    char copy[sizeof(text)] = {};
    SIZE_T done = 0;
    ASSERT_TRUE(ReadProcessMemory(GetCurrentProcess(), text, copy, sizeof(text), &done));
    EXPECT_EQ(done, sizeof(text));
    EXPECT_STREQ(copy, text);

    char target[8] = "abcdefg";
    ASSERT_TRUE(WriteProcessMemory(GetCurrentProcess(), target + 2, "XY", 2, &done));
    EXPECT_EQ(done, 2u);
    EXPECT_STREQ(target, "abXYefg");

    EXPECT_TRUE(WriteProcessMemory(GetCurrentProcess(), target, "Q", 0, &done));   // nothing to do
    EXPECT_EQ(done, 0u);
    EXPECT_STREQ(target, "abXYefg");
}

TEST(ProcessMemory, AnInterfaceTableSlotIsReplacedAndItsPageStaysReadOnly)
{
    cTableOwner owner;
    void** table = *(void***)&owner;
    void** slot  = &table[2];   // after the two destructor entries
    ASSERT_EQ(Permissions(slot).substr(0, 2), "r-") << "the table is expected in a read-only page";

    void* real = nullptr;
    SIZE_T done = 0;
    ASSERT_TRUE(ReadProcessMemory(GetCurrentProcess(), slot, &real, sizeof(real), &done));
    void* hook = (void*)&ReplacedAnswer;
    ASSERT_TRUE(WriteProcessMemory(GetCurrentProcess(), slot, &hook, sizeof(hook), &done));
    EXPECT_EQ(done, sizeof(hook));
    EXPECT_EQ(CallAnswer(&owner), 2);
    EXPECT_EQ(Permissions(slot).substr(0, 2), "r-");

    ASSERT_TRUE(WriteProcessMemory(GetCurrentProcess(), slot, &real, sizeof(real), &done));
    EXPECT_EQ(CallAnswer(&owner), 1);
}

TEST(ProcessMemory, AWriteAcrossPagesOfDifferentProtectionsRestoresEach)
{
    Pages pages({PROT_READ | PROT_WRITE, PROT_READ, PROT_READ | PROT_EXEC});
    unsigned char bytes[2 * 64];
    memset(bytes, 0xEE, sizeof(bytes));
    // From the last 64 bytes of page 0 over all of page 1 into page 2.
    unsigned char* start = pages.Page(1) - 64;
    for (size_t offset = 0; offset < k_page + 128; offset += sizeof(bytes)) {
        SIZE_T done = 0;
        ASSERT_TRUE(WriteProcessMemory(GetCurrentProcess(), start + offset, bytes, sizeof(bytes), &done));
        EXPECT_EQ(done, sizeof(bytes));
    }
    EXPECT_EQ(pages.Page(0)[k_page - 65], 1);
    EXPECT_EQ(pages.Page(0)[k_page - 64], 0xEE);
    EXPECT_EQ(pages.Page(1)[k_page / 2], 0xEE);
    EXPECT_EQ(pages.Page(2)[63], 0xEE);
    EXPECT_EQ(pages.Page(2)[64], 3);
    EXPECT_EQ(Permissions(pages.Page(0)).substr(0, 3), "rw-");
    EXPECT_EQ(Permissions(pages.Page(1)).substr(0, 3), "r--");
    EXPECT_EQ(Permissions(pages.Page(2)).substr(0, 3), "r-x");
}

TEST(ProcessMemory, InaccessibleRangesFailAndCopyNothing)
{
    Pages pages({PROT_READ | PROT_WRITE, PROT_NONE, PROT_READ | PROT_WRITE});
    munmap(pages.Page(2), k_page);   // unmapped from here on
    unsigned char buffer[32];
    memset(buffer, 0x77, sizeof(buffer));
    unsigned char* beforeNone = pages.Page(1) - 8;   // runs into the no-access page

    struct Case {
        const char* what;
        HANDLE      process;
        void*       address;
        void*       buffer;
    } cases[] = {
        {"a no-access page", GetCurrentProcess(), pages.Page(1), buffer},
        {"a range that runs into a no-access page", GetCurrentProcess(), beforeNone, buffer},
        {"an unmapped page", GetCurrentProcess(), pages.Page(2), buffer},
        {"the null page", GetCurrentProcess(), nullptr, buffer},
        {"a buffer in an unmapped page", GetCurrentProcess(), pages.Page(0), pages.Page(2)},
        {"an address range that wraps", GetCurrentProcess(), (void*)(uintptr_t)-8, buffer},
        {"another process", (HANDLE)(intptr_t)1234, pages.Page(0), buffer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIZE_T done = 99;
        EXPECT_FALSE(ReadProcessMemory(c.process, c.address, c.buffer, sizeof(buffer), &done));
        EXPECT_EQ(done, 0u);
        done = 99;
        EXPECT_FALSE(WriteProcessMemory(c.process, c.address, c.buffer, sizeof(buffer), &done));
        EXPECT_EQ(done, 0u);
    }
    EXPECT_EQ(buffer[0], 0x77);
    EXPECT_EQ(beforeNone[0], 1);   // the accessible part was not written either
    EXPECT_EQ(Permissions(pages.Page(1)).substr(0, 3), "---");

    // A read into a read-only buffer fails as well.
    Pages readOnly({PROT_READ});
    EXPECT_FALSE(ReadProcessMemory(GetCurrentProcess(), pages.Page(0), readOnly.Page(0), 4, nullptr));
}
