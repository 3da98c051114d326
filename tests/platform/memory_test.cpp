// Virtual memory: reserve, commit, decommit and release as the memory zones use them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

TEST(VirtualAlloc, ReservesCommitsAndReleases)
{
    const SIZE_T size = 4 * 1024 * 1024;
    // Reserving takes only address space; the range cannot be touched until part of it is
    // committed.
    char* base = (char*)VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(base, nullptr);

    // Commits work in whole pages, so 100 bytes make at least the first page usable, and the
    // answer is that page's start.
    ASSERT_EQ(VirtualAlloc(base, 100, MEM_COMMIT, PAGE_READWRITE), base);
    memset(base, 0x5A, 100);
    EXPECT_EQ(base[99], 0x5A);

    // Committing more keeps what was written.
    ASSERT_EQ(VirtualAlloc(base, 64 * 1024, MEM_COMMIT, PAGE_READWRITE), base);
    EXPECT_EQ(base[0], 0x5A);
    // Offset 60000 lies within the 65536 bytes now committed but was never written, so it reads
    // zero.
    EXPECT_EQ(base[60000], 0);

    // Decommitted pages come back zeroed.
    ASSERT_TRUE(VirtualFree(base, 64 * 1024, MEM_DECOMMIT));
    ASSERT_EQ(VirtualAlloc(base, 100, MEM_COMMIT, PAGE_READWRITE), base);
    EXPECT_EQ(base[0], 0);

    EXPECT_FALSE(VirtualFree(base, size, MEM_RELEASE));   // release takes size 0
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    // The reservation is gone, so a second release has nothing to free.
    EXPECT_FALSE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(VirtualAlloc, RefusesCommitsOutsideAReservation)
{
    char* base = (char*)VirtualAlloc(nullptr, 65536, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(base, nullptr);
    // The start is inside the reservation, but 60000 + 10000 = 70000 runs past its 65536 bytes,
    // and the whole call is refused.
    EXPECT_EQ(VirtualAlloc(base + 60000, 10000, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_RESERVE, PAGE_NOACCESS), nullptr);
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
}
