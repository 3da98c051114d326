// A fixed pool of slots handed out as ids 1 to its size (0 is none), shared
// by the engine's managers. Whether a slot is used is the slot's own word
// (the member Used names); the pool finds, hands out and walks the slots and
// writes the manager's own line for a bad id. The slots exist from Allocate
// to Free: a manager is initialised exactly while they do.
#pragma once

#include "dbg_win.h"

#include <new>

template <class T, auto Used>
class cIdPool {
public:
    // invalidIdLine is the log format Get writes for a bad id, given the id
    // and the size (it may use neither); null writes nothing.
    cIdPool(int size, const char* invalidIdLine) : m_size(size), m_invalidIdLine(invalidIdLine) {}
    ~cIdPool() { Free(); }
    cIdPool(const cIdPool&)            = delete;
    cIdPool& operator=(const cIdPool&) = delete;

    // Makes a fresh set of slots; false when there is no memory for them.
    bool Allocate()
    {
        Free();
        m_slots = new (std::nothrow) T[m_size];
        return m_slots != nullptr;
    }
    void Free()
    {
        delete[] m_slots;
        m_slots = nullptr;
    }
    bool IsAllocated() const { return m_slots != nullptr; }
    int  Size() const { return m_size; }

    // The slot of id, used or not; null without slots, and null with the
    // manager's line for an id outside 1 to the size.
    T* Get(int id)
    {
        if (!m_slots) return nullptr;
        if (!IsValid(id)) {
            if (m_invalidIdLine && Debug()) Debug()->Printf(m_invalidIdLine, id, m_size);
            return nullptr;
        }
        return &m_slots[id - 1];
    }
    // As Get, without a line.
    T* Slot(int id) { return m_slots && IsValid(id) ? &m_slots[id - 1] : nullptr; }

    // The id of the first used slot that match accepts, 0 when none does.
    template <class Match>
    int FindUsed(Match match) const
    {
        for (int id = 1; m_slots && id <= m_size; ++id)
            if (IsUsed(m_slots[id - 1]) && match(m_slots[id - 1])) return id;
        return 0;
    }
    // The id of the first free slot from id first on, 0 when none is free.
    int FirstFree(int first = 1) const
    {
        for (int id = first < 1 ? 1 : first; m_slots && id <= m_size; ++id)
            if (!IsUsed(m_slots[id - 1])) return id;
        return 0;
    }

    // Calls visit on every slot, or on every used slot, in id order.
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (int id = 1; m_slots && id <= m_size; ++id) visit(m_slots[id - 1]);
    }
    template <class Visit>
    void ForEachUsed(Visit visit)
    {
        ForEach([&](T& slot) {
            if (IsUsed(slot)) visit(slot);
        });
    }

private:
    bool        IsValid(int id) const { return id >= 1 && id <= m_size; }
    static bool IsUsed(const T& slot) { return (slot.*Used)(); }

    const int   m_size;
    const char* m_invalidIdLine;
    T*          m_slots = nullptr;
};
