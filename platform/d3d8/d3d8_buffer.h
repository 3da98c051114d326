// Vertex and index buffers. Each keeps a CPU copy of its bytes, so any lock
// (READONLY of a WRITEONLY or DYNAMIC buffer too) sees what was written, and
// one GL buffer object that the changed bytes reach before the next draw.
#pragma once

#include "d3d8_resource.h"

#include <d3d8.h>
#include <epoxy/gl.h>
#include <vertex_format.h>

#include <map>
#include <utility>
#include <vector>

struct IndexRange {
    UINT smallest = 0, largest = 0;
};

// The smallest and largest of count indices of size bytes (0, 0 for none).
IndexRange ScanIndices(const BYTE* indices, UINT count, UINT size);

class BufferStore {
public:
    explicit BufferStore(UINT size);

    HRESULT Lock(const char* method, UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock(const char* method);

    UINT        Size() const { return (UINT)m_bytes.size(); }
    const BYTE* Bytes() const { return m_bytes.data(); }
    // Goes up with every lock: the bytes may have changed.
    unsigned    Changes() const { return m_changes; }
    bool        Locked() const { return m_locks > 0; }

    // Binds the GL buffer to target, bringing it up to date first. Needs the
    // device's context.
    void Sync(GLenum target);
    // The GL buffer holds every byte: Sync would only bind it.
    bool   Synced() const { return m_allocated && m_dirtyBegin >= m_dirtyEnd; }
    GLuint GlName() const { return m_gl; }
    void   DeleteGl();

private:
    std::vector<BYTE> m_bytes;
    GLuint m_gl         = 0;
    bool   m_allocated  = false;
    UINT   m_dirtyBegin = 0;   // the byte range locked since the last Sync
    UINT   m_dirtyEnd   = 0;
    int    m_locks      = 0;
    unsigned m_changes  = 0;
};

// The part both buffer interfaces share; each concrete class below has its
// own table.
template <class Interface>
class D3D8Buffer : public D3D8Resource<Interface> {
public:
    HRESULT STDMETHODCALLTYPE Lock(UINT OffsetToLock, UINT SizeToLock, BYTE** ppbData, DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE Unlock() override;

    BufferStore& Store() { return m_store; }

protected:
    D3D8Buffer(D3D8Device* device, UINT size, DWORD usage, D3DPOOL pool, const ResourceLabels& labels);
    ~D3D8Buffer() override;

    HRESULT Query(REFIID riid, const IID& own, void** ppvObject);

    BufferStore m_store;
    DWORD       m_usage;
    D3DPOOL     m_pool;
};

class D3D8VertexBuffer final : public D3D8Buffer<IDirect3DVertexBuffer8> {
public:
    D3D8VertexBuffer(D3D8Device* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool);
    ~D3D8VertexBuffer() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override;
    HRESULT STDMETHODCALLTYPE GetDesc(D3DVERTEXBUFFER_DESC* pDesc) override;

private:
    DWORD m_fvf;
};

class D3D8IndexBuffer final : public D3D8Buffer<IDirect3DIndexBuffer8> {
public:
    D3D8IndexBuffer(D3D8Device* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~D3D8IndexBuffer() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override;
    HRESULT STDMETHODCALLTYPE GetDesc(D3DINDEXBUFFER_DESC* pDesc) override;

    D3DFORMAT Format() const { return m_format; }
    UINT      IndexSize() const { return ::IndexSize(m_format); }
    // ScanIndices of count indices from index first, which must lie in the
    // buffer. Kept until the next lock (not while one is open), so each of a
    // mesh's subsets is read once and not at every draw.
    IndexRange Range(UINT first, UINT count);

private:
    D3DFORMAT m_format;
    std::map<std::pair<UINT, UINT>, IndexRange> m_ranges;   // by first and count
    unsigned m_rangesAt = 0;   // the store's Changes() when m_ranges were read
};
