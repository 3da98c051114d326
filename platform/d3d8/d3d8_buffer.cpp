#include "d3d8_buffer.h"

#include "d3d8_device.h"
#include "d3d8_log.h"
#include "d3d8_pipeline.h"

#include <stdint.h>

#include <algorithm>

namespace {

// A lock-free caller drawing ever new ranges keeps no more than this many.
constexpr size_t k_rangesKept = 64;

const ResourceLabels k_vertexBufferLabels = D3D8_RESOURCE_LABELS("IDirect3DVertexBuffer8", "Lock", "Unlock");
const ResourceLabels k_indexBufferLabels  = D3D8_RESOURCE_LABELS("IDirect3DIndexBuffer8", "Lock", "Unlock");

} // namespace

IndexRange ScanIndices(const BYTE* indices, UINT count, UINT size)
{
    IndexRange range;
    range.smallest = count ? UINT32_MAX : 0;
    for (UINT i = 0; i < count; ++i) {
        UINT index     = ReadIndex(indices, i, size);
        range.smallest = std::min(range.smallest, index);
        range.largest  = std::max(range.largest, index);
    }
    return range;
}

BufferStore::BufferStore(UINT size) : m_bytes(size, 0), m_dirtyEnd(size) {}

HRESULT BufferStore::Lock(const char* method, UINT offset, UINT size, BYTE** data, DWORD)
{
    if (!data) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the pointer");
    UINT total = Size();
    if (offset > total || (size && size > total - offset))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "%u bytes at %u do not fit a buffer of %u", (unsigned)size,
                          (unsigned)offset, (unsigned)total);
    UINT end = size ? offset + size : total;   // 0 locks the rest of the buffer
    // Every lock counts as a change: a caller may write through a READONLY
    // pointer, and what it leaves there still has to reach the GPU. DISCARD
    // keeps the old bytes, which is one of the contents it allows.
    if (m_dirtyBegin >= m_dirtyEnd) {
        m_dirtyBegin = offset;
        m_dirtyEnd   = end;
    } else {
        m_dirtyBegin = std::min(m_dirtyBegin, offset);
        m_dirtyEnd   = std::max(m_dirtyEnd, end);
    }
    ++m_locks;
    ++m_changes;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT BufferStore::Unlock(const char* method)
{
    if (m_locks == 0) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the buffer is not locked");
    --m_locks;
    return D3D_OK;
}

void BufferStore::Sync(GLenum target)
{
    if (!m_gl) glGenBuffers(1, &m_gl);
    glBindBuffer(target, m_gl);
    if (!m_allocated || (m_dirtyBegin == 0 && m_dirtyEnd == Size())) {
        // A whole upload gives the driver fresh storage instead of waiting
        // for draws that still read the old bytes.
        glBufferData(target, Size(), m_bytes.data(), GL_DYNAMIC_DRAW);
        m_allocated = true;
    } else if (m_dirtyBegin < m_dirtyEnd) {
        glBufferSubData(target, m_dirtyBegin, m_dirtyEnd - m_dirtyBegin, m_bytes.data() + m_dirtyBegin);
    }
    m_dirtyBegin = m_dirtyEnd = 0;
}

void BufferStore::DeleteGl()
{
    if (m_gl) glDeleteBuffers(1, &m_gl);
    m_gl        = 0;
    m_allocated = false;
}

template <class Interface>
D3D8Buffer<Interface>::D3D8Buffer(D3D8Device* device, UINT size, DWORD usage, D3DPOOL pool,
                                  const ResourceLabels& labels)
    : D3D8Resource<Interface>(device, labels), m_store(size), m_usage(usage), m_pool(pool)
{
}

template <class Interface>
D3D8Buffer<Interface>::~D3D8Buffer()
{
    this->m_device->MakeCurrent();
    this->m_device->Pipeline().ForgetBuffer(m_store.GlName());
    m_store.DeleteGl();
}

template <class Interface>
HRESULT D3D8Buffer<Interface>::Query(REFIID riid, const IID& own, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    if (!AnswersTo(riid, {&own, &IID_IDirect3DResource8})) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    *ppvObject = static_cast<Interface*>(this);
    this->Retain();
    return S_OK;
}

template <class Interface>
HRESULT D3D8Buffer<Interface>::Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags)
{
    return m_store.Lock(this->m_labels.lock, OffsetToLock, SizeToLock, ppbData, Flags);
}

template <class Interface>
HRESULT D3D8Buffer<Interface>::Unlock()
{
    return m_store.Unlock(this->m_labels.unlock);
}

template class D3D8Buffer<IDirect3DVertexBuffer8>;
template class D3D8Buffer<IDirect3DIndexBuffer8>;

D3D8VertexBuffer::D3D8VertexBuffer(D3D8Device* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool)
    : D3D8Buffer(device, size, usage, pool, k_vertexBufferLabels), m_fvf(fvf)
{
}

D3D8VertexBuffer::~D3D8VertexBuffer()
{
    m_device->Forget(this);
}

HRESULT D3D8VertexBuffer::QueryInterface(REFIID riid, void** ppvObject)
{
    return Query(riid, IID_IDirect3DVertexBuffer8, ppvObject);
}

D3DRESOURCETYPE D3D8VertexBuffer::GetType()
{
    return D3DRTYPE_VERTEXBUFFER;
}

HRESULT D3D8VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* pDesc)
{
    if (!pDesc) return D3D8Misuse("IDirect3DVertexBuffer8::GetDesc", D3DERR_INVALIDCALL, "no description");
    pDesc->Format = D3DFMT_VERTEXDATA;
    pDesc->Type   = D3DRTYPE_VERTEXBUFFER;
    pDesc->Usage  = m_usage;
    pDesc->Pool   = m_pool;
    pDesc->Size   = m_store.Size();
    pDesc->FVF    = m_fvf;
    return D3D_OK;
}

D3D8IndexBuffer::D3D8IndexBuffer(D3D8Device* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : D3D8Buffer(device, size, usage, pool, k_indexBufferLabels), m_format(format)
{
}

D3D8IndexBuffer::~D3D8IndexBuffer()
{
    m_device->Forget(this);
}

HRESULT D3D8IndexBuffer::QueryInterface(REFIID riid, void** ppvObject)
{
    return Query(riid, IID_IDirect3DIndexBuffer8, ppvObject);
}

D3DRESOURCETYPE D3D8IndexBuffer::GetType()
{
    return D3DRTYPE_INDEXBUFFER;
}

HRESULT D3D8IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* pDesc)
{
    if (!pDesc) return D3D8Misuse("IDirect3DIndexBuffer8::GetDesc", D3DERR_INVALIDCALL, "no description");
    pDesc->Format = m_format;
    pDesc->Type   = D3DRTYPE_INDEXBUFFER;
    pDesc->Usage  = m_usage;
    pDesc->Pool   = m_pool;
    pDesc->Size   = m_store.Size();
    return D3D_OK;
}

IndexRange D3D8IndexBuffer::Range(UINT first, UINT count)
{
    if (m_store.Locked()) return ScanIndices(m_store.Bytes() + (size_t)first * IndexSize(), count, IndexSize());
    if (m_rangesAt != m_store.Changes() || m_ranges.size() >= k_rangesKept) {
        m_ranges.clear();
        m_rangesAt = m_store.Changes();
    }
    auto known = m_ranges.find({first, count});
    if (known != m_ranges.end()) return known->second;
    IndexRange range = ScanIndices(m_store.Bytes() + (size_t)first * IndexSize(), count, IndexSize());
    m_ranges[{first, count}] = range;
    return range;
}
