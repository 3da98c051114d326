// The engine header: the singleton template every manager registers through.
#pragma once

#include <assert.h>

// One registered object per class T. The owner creates and deletes the object;
// the registration lives exactly as long as it does. Accessors return
// m_singleton, or null while no object is registered.
template <class T>
class cSingleton {
public:
    // Runs before T's own construction, so the cast cannot be checked against
    // T's table yet.
    __attribute__((no_sanitize("vptr"))) cSingleton()
    {
        assert(!m_singleton);
        m_singleton = static_cast<T*>(this);
    }
    ~cSingleton()
    {
        assert(m_singleton);
        m_singleton = nullptr;
    }

    static inline T* m_singleton = nullptr;
};
