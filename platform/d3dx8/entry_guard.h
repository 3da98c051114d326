// What keeps exceptions inside the stand-in: callers were written for a
// library that throws none. Every entry point that allocates runs its body
// through GuardEntry; objects created before a later allocation are held by
// a ComOwner, so a throw releases them instead of leaking them.
#pragma once

#include "d3dx8_log.h"

#include <exception>
#include <memory>
#include <new>

// The body's result, or failure with a log line naming the caller when the
// body throws (running out of memory, in practice).
template <class Result, class Body>
Result GuardEntry(const char* caller, Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        D3DXLog("%s: out of memory", caller);
    } catch (const std::exception& e) {
        D3DXLog("%s: %s", caller, e.what());
    }
    return failure;
}

struct ComRelease {
    template <class Object>
    void operator()(Object* object) const { object->Release(); }
};

// Holds one reference; release() hands it to the caller.
template <class Object>
using ComOwner = std::unique_ptr<Object, ComRelease>;
