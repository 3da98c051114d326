/*
 * Swaps four entries of the Direct3D 8 device and vertex buffer tables for recorders that append
 * to the installed DrawHooks and then forward to the saved entries. The recorders are plain
 * functions, so they find their target through globals, and one DrawHooks can be installed at a
 * time. Lock notes where the data lies and Unlock copies it. Remove restores the entries before it
 * clears g_hooks, so no recorder runs without a target.
 */
#include "draw_hooks.h"

#include <windows.h>

namespace {

// Slots of the published tables.
const int k_setStreamSource = 83;
const int k_drawPrimitive   = 70;
const int k_lock            = 11;
const int k_unlock          = 12;

using SetStreamSourceFn = HRESULT (*)(IDirect3DDevice8*, UINT, IDirect3DVertexBuffer8*, UINT);
using DrawPrimitiveFn   = HRESULT (*)(IDirect3DDevice8*, D3DPRIMITIVETYPE, UINT, UINT);
using LockFn            = HRESULT (*)(IDirect3DVertexBuffer8*, UINT, UINT, BYTE**, DWORD);
using UnlockFn          = HRESULT (*)(IDirect3DVertexBuffer8*);

DrawHooks*        g_hooks = nullptr;
SetStreamSourceFn g_setStreamSource = nullptr;   // the saved entries
DrawPrimitiveFn   g_drawPrimitive   = nullptr;
LockFn            g_lock            = nullptr;
UnlockFn          g_unlock          = nullptr;
BYTE*             g_locked     = nullptr;   // the last lock's data
UINT              g_lockedSize = 0;

HRESULT HookedSetStreamSource(IDirect3DDevice8* device, UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride)
{
    g_hooks->calls.push_back({HookedCall::StreamSource, device, stream, stride, 0, buffer, {}});
    return g_setStreamSource(device, stream, buffer, stride);
}

HRESULT HookedDrawPrimitive(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT start, UINT count)
{
    g_hooks->calls.push_back({HookedCall::Draw, device, (UINT)type, start, count, nullptr, {}});
    return g_drawPrimitive(device, type, start, count);
}

// Forwards first, because the data pointer exists only after the real lock. A size of 0 locks the
// rest of the buffer: at offset 56 of 280 bytes, 224 are noted. One lock is remembered at a time,
// so a buffer must be unlocked before the next is locked for its bytes to be recorded.
HRESULT HookedLock(IDirect3DVertexBuffer8* buffer, UINT offset, UINT size, BYTE** data, DWORD flags)
{
    g_hooks->calls.push_back({HookedCall::Lock, buffer, offset, size, flags, nullptr, {}});
    HRESULT result = g_lock(buffer, offset, size, data, flags);
    D3DVERTEXBUFFER_DESC desc = {};
    buffer->GetDesc(&desc);
    g_locked     = SUCCEEDED(result) ? *data : nullptr;
    g_lockedSize = size ? size : desc.Size - offset;
    return result;
}

HRESULT HookedUnlock(IDirect3DVertexBuffer8* buffer)
{
    g_hooks->calls.push_back({HookedCall::Unlock, buffer, 0, 0, 0, nullptr, {}});
    // The bytes must be copied before the real unlock, after which the pointer is no longer valid.
    // A failed lock leaves vertices empty.
    if (g_locked) g_hooks->calls.back().vertices.assign((const char*)g_locked, g_lockedSize);
    g_locked = nullptr;
    return g_unlock(buffer);
}

// Writes one table entry through the process-memory call: the tables are
// read-only.
bool Write(void** table, int slot, void* entry)
{
    return WriteProcessMemory(GetCurrentProcess(), &table[slot], &entry, sizeof(entry), nullptr);
}

template <class Function>
bool Hook(void** table, int slot, Function hook, Function& saved)
{
    // Saved before the write, so a recorder called right after it already has an entry to forward
    // to.
    saved = (Function)table[slot];
    return Write(table, slot, (void*)hook);
}

template <class Function>
void Unhook(void** table, int slot, Function& saved)
{
    // The checks let Remove run twice, as when the destructor follows an explicit call, and after
    // an Install that stopped halfway.
    if (table && saved) Write(table, slot, (void*)saved);
    saved = nullptr;
}

} // namespace

bool DrawHooks::Install(IDirect3DDevice8* device)
{
    IDirect3DVertexBuffer8* probe = nullptr;
    if (FAILED(device->CreateVertexBuffer(28, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &probe))) return false;
    // An interface pointer leads to its table pointer. The table is shared by all buffers, so it
    // stays usable after the probe is released.
    m_bufferTable = *(void***)probe;
    probe->Release();
    m_deviceTable = *(void***)device;
    g_hooks = this;
    return Hook(m_deviceTable, k_setStreamSource, &HookedSetStreamSource, g_setStreamSource) &&
           Hook(m_deviceTable, k_drawPrimitive, &HookedDrawPrimitive, g_drawPrimitive) &&
           Hook(m_bufferTable, k_lock, &HookedLock, g_lock) && Hook(m_bufferTable, k_unlock, &HookedUnlock, g_unlock);
}

void DrawHooks::Remove()
{
    Unhook(m_deviceTable, k_setStreamSource, g_setStreamSource);
    Unhook(m_deviceTable, k_drawPrimitive, g_drawPrimitive);
    Unhook(m_bufferTable, k_lock, g_lock);
    Unhook(m_bufferTable, k_unlock, g_unlock);
    m_deviceTable = m_bufferTable = nullptr;
    g_hooks = nullptr;
}
