// The text draw as the translation overlay sees it: the slots of
// SetStreamSource and DrawPrimitive in the device's interface table and of
// Lock and Unlock in the vertex buffers' table are replaced, as the overlay
// replaces them, by recorders that call through to the saved entries. Every
// object of an interface shares its table, so the hooks see every call of the
// process until they are removed.
#pragma once

#include <d3d8.h>

#include <string>
#include <vector>

struct HookedCall {
    enum Kind { StreamSource, Lock, Unlock, Draw } kind;
    const void* object;     // the device or the buffer called
    UINT        a = 0;      // stream / offset / primitive type
    UINT        b = 0;      // stride / size / start vertex
    UINT        c = 0;      // - / lock flags / primitive count
    const void* buffer = nullptr;   // StreamSource: the buffer set
    std::string vertices;   // Unlock: the bytes the lock handed out
};

class DrawHooks {
public:
    // Hooks the tables of device and of its vertex buffers; false when a
    // table could not be written.
    bool Install(IDirect3DDevice8* device);
    // Puts the saved entries back.
    void Remove();
    ~DrawHooks() { Remove(); }

    std::vector<HookedCall> calls;

private:
    void** m_deviceTable = nullptr;
    void** m_bufferTable = nullptr;
};
