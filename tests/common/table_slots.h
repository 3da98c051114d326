// Checks of the interface tables that callers and patchers reach by index:
// the slot of each method and the number of slots.
//
// Under the Itanium C++ ABI (g++ and clang on Linux) a pointer to a virtual
// member function holds 1 plus the byte offset of the method's table entry.
// Reading it from &Interface::Method pins the declared order; implementations
// override into the same slots by the language's rules.
#pragma once

#include <gtest/gtest.h>

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <initializer_list>

// The table slot of a virtual method; -1 for a method that is not virtual.
template <class Method>
long SlotOf(Method method)
{
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(method) == sizeof(raw), "an Itanium pointer to member function");
    memcpy(&raw, &method, sizeof(raw));
    if ((raw.ptr & 1) == 0) return -1;
    return (long)((raw.ptr - 1) / sizeof(void*));
}

// The number of slots in Interface's table. A class derived from it puts a
// virtual method of its own in the first slot after them, so a method added
// to or removed from the interface or its bases moves that slot.
template <class Interface>
long TableSize()
{
    struct Probe : Interface {
        virtual void Next() {}
    };
    return SlotOf(&Probe::Next);
}

struct SlotCheck {
    const char* method;
    long        slot;
    long        expected;
};

template <class Interface>
void ExpectTable(long size, std::initializer_list<SlotCheck> slots)
{
    EXPECT_EQ(TableSize<Interface>(), size) << "slots in the table";
    for (const SlotCheck& s : slots) EXPECT_EQ(s.slot, s.expected) << s.method;
}

// Interface's table has size slots, and each TABLE_SLOT(method, index) listed
// after it names a method of Interface at its index.
#define EXPECT_TABLE(Interface, size, ...)                                       \
    do {                                                                         \
        SCOPED_TRACE(#Interface);                                                \
        using TableInterface = Interface;                                        \
        ExpectTable<TableInterface>(size, {__VA_ARGS__});                        \
    } while (0)
#define TABLE_SLOT(method, index) SlotCheck{#method, SlotOf(&TableInterface::method), index}
