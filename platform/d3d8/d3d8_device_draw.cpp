// The draw calls: each checks what Direct3D checks, and that no vertex or
// index lies beyond the memory it names, then hands the draw to the pipeline.
#include "d3d8_buffer.h"
#include "d3d8_device.h"
#include "d3d8_log.h"
#include "d3d8_pipeline.h"

#include <stdint.h>

namespace {

// The checks every draw shares: inside a scene, a known primitive type, a
// vertex format. done is set for a draw of nothing, which succeeds.
HRESULT Prepare(const char* method, const D3D8Device& device, D3DPRIMITIVETYPE type, UINT primitives,
                DrawInput& input, VertexLayout& layout, bool& done)
{
    done = false;
    if (!device.InScene()) return D3D8Misuse(method, D3DERR_INVALIDCALL, "outside BeginScene/EndScene");
    // Fills input.mode and input.count. The count is vertices, or indices for an indexed draw, not
    // primitives: 10 triangles need 30 as a list but 12 as a strip. An unknown type fails here
    // even when nothing would be drawn.
    if (!PrimitiveVertices(type, primitives, input.mode, input.count))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "unknown primitive type %d", (int)type);
    // Comes before the format check, so an empty draw succeeds whatever vertex format is set. The
    // callers test done before they look at buffers or pointers, so those may be missing too.
    if (primitives == 0) {
        done = true;
        return D3D_OK;
    }
    // The format comes from the device's current state, not from the vertex buffer, so the layout
    // is worked out afresh for each draw.
    DWORD fvf = device.State().fvf;
    if (!DecodeFvf(fvf, layout)) return D3D8Misuse(method, D3DERR_INVALIDCALL, "0x%x is no vertex format", fvf);
    return D3D_OK;
}

// A stride above the format's size is allowed and leaves a gap after each vertex: a 24-byte format
// may be drawn with stride 32. A smaller one would make neighbouring vertices overlap.
HRESULT CheckStride(const char* method, UINT stride, const VertexLayout& layout)
{
    if (stride < layout.size)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "stride %u is below the format's %u bytes a vertex", stride,
                          layout.size);
    return D3D_OK;
}

// Bytes from vertex 0 to the end of vertex count - 1.
unsigned long long VertexBytes(unsigned long long count, UINT stride, const VertexLayout& layout)
{
    // The last vertex needs only its own bytes, not a full stride: 3 vertices of 24 bytes at
    // stride 32 take 2 * 32 + 24 = 88 bytes, not 96. Zero is split off because count - 1 would
    // wrap. The 64-bit count keeps the product from wrapping as a UINT would.
    return count == 0 ? 0 : (count - 1) * stride + layout.size;
}

} // namespace

HRESULT D3D8Device::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount)
{
    const char*  method = "IDirect3DDevice8::DrawPrimitive";
    DrawInput    input;
    VertexLayout layout;
    bool         done;
    HRESULT      hr = Prepare(method, *this, PrimitiveType, PrimitiveCount, input, layout, done);
    // For an empty draw hr is D3D_OK here, so one return serves both failure and nothing to do.
    if (FAILED(hr) || done) return hr;
    if (!m_state.stream) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no vertex buffer on stream 0");
    if (FAILED(hr = CheckStride(method, m_state.stride, layout))) return hr;
    BufferStore& store = m_state.stream->Store();
    // StartVertex is widened before the addition so that a huge start cannot wrap round to a small
    // sum. With start 10, 3 vertices and 16 bytes for both stride and size, the buffer must hold
    // 12 * 16 + 16 = 208 bytes.
    if (VertexBytes((unsigned long long)StartVertex + input.count, m_state.stride, layout) > store.Size())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "vertices %u to %u lie beyond the %u-byte buffer", StartVertex,
                          StartVertex + input.count - 1, store.Size());

    input.vertexBuffer = &store;
    input.stride       = m_state.stride;
    input.firstVertex  = StartVertex;
    // The pipeline issues GL calls, which act on whichever context is current, so this device's
    // context has to be selected before Draw.
    MakeCurrent();
    return m_pipeline->Draw(method, *this, layout, input);
}

HRESULT D3D8Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex, UINT NumVertices,
                                         UINT StartIndex, UINT PrimCount)
{
    // MinIndex and NumVertices only say which vertices the indices use;
    // every index is checked against the buffer itself.
    (void)MinIndex;
    (void)NumVertices;
    const char*  method = "IDirect3DDevice8::DrawIndexedPrimitive";
    DrawInput    input;
    VertexLayout layout;
    bool         done;
    HRESULT      hr = Prepare(method, *this, PrimitiveType, PrimCount, input, layout, done);
    if (FAILED(hr) || done) return hr;
    if (!m_state.stream) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no vertex buffer on stream 0");
    if (!m_state.indices) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no index buffer");
    if (FAILED(hr = CheckStride(method, m_state.stride, layout))) return hr;

    BufferStore& indices = m_state.indices->Store();
    UINT         size    = m_state.indices->IndexSize();
    // Must pass before Range below reads the indices, or the scan itself could run off the index
    // buffer. Starting at 6 with 30 two-byte indices needs (6 + 30) * 2 = 72 bytes.
    if (((unsigned long long)StartIndex + input.count) * size > indices.Size())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "indices %u to %u lie beyond the %u-byte buffer", StartIndex,
                          StartIndex + input.count - 1, indices.Size());
    BufferStore& vertices = m_state.stream->Store();
    IndexRange range = m_state.indices->Range(StartIndex, input.count);
    UINT largest     = range.largest;
    // The highest vertex the draw reaches. With base vertex 100 and largest index 3 it is 103, so
    // at 32 bytes for stride and size the buffer must hold 104 * 32 = 3328 bytes. Checking the
    // largest index covers all the smaller ones.
    unsigned long long last = (unsigned long long)m_state.baseVertex + largest;
    if (VertexBytes(last + 1, m_state.stride, layout) > vertices.Size())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "index %u (base vertex %u) lies beyond the %u-byte buffer",
                          largest, m_state.baseVertex, vertices.Size());

    // GL 2.1 has no base vertex: the attributes start at it instead.
    input.vertexBuffer = &vertices;
    // Cannot wrap: the check above proved that an even higher vertex ends within the buffer's
    // size. The same holds for indexOffset and the index check.
    input.vertexOffset = m_state.baseVertex * m_state.stride;
    input.stride       = m_state.stride;
    input.indexBuffer  = &indices;
    input.indexOffset  = StartIndex * size;
    input.indexSize    = size;
    // Both ends of the range are as stored in the index buffer, without the base vertex, which
    // vertexOffset already accounts for.
    input.smallestIndex = range.smallest;
    input.largestIndex  = range.largest;
    MakeCurrent();
    return m_pipeline->Draw(method, *this, layout, input);
}

// Draws straight from the caller's memory. An empty draw skips to the end and still unsets stream
// 0, while any failure returns early and leaves the stream as it was.
HRESULT D3D8Device::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                    const void* pVertexStreamZeroData, UINT VertexStreamZeroStride)
{
    const char*  method = "IDirect3DDevice8::DrawPrimitiveUP";
    DrawInput    input;
    VertexLayout layout;
    bool         done;
    HRESULT      hr = Prepare(method, *this, PrimitiveType, PrimitiveCount, input, layout, done);
    if (FAILED(hr)) return hr;
    if (!done) {
        if (!pVertexStreamZeroData) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no vertices");
        if (FAILED(hr = CheckStride(method, VertexStreamZeroStride, layout))) return hr;
        unsigned long long bytes = VertexBytes(input.count, VertexStreamZeroStride, layout);
        // vertexBytes is a UINT, so a larger total would be cut short by the cast below.
        if (bytes > UINT32_MAX) return D3D8Misuse(method, D3DERR_INVALIDCALL, "%llu bytes of vertices", bytes);
        input.vertexData  = (const BYTE*)pVertexStreamZeroData;
        input.vertexBytes = (UINT)bytes;
        input.stride      = VertexStreamZeroStride;
        MakeCurrent();
        if (FAILED(hr = m_pipeline->Draw(method, *this, layout, input))) return hr;
    }
    // Direct3D leaves stream 0 unset after a draw from memory.
    ApplyStream(nullptr, 0);
    return D3D_OK;
}

HRESULT D3D8Device::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex,
                                           UINT NumVertexIndices, UINT PrimitiveCount, const void* pIndexData,
                                           D3DFORMAT IndexDataFormat, const void* pVertexStreamZeroData,
                                           UINT VertexStreamZeroStride)
{
    const char*  method = "IDirect3DDevice8::DrawIndexedPrimitiveUP";
    DrawInput    input;
    VertexLayout layout;
    bool         done;
    HRESULT      hr = Prepare(method, *this, PrimitiveType, PrimitiveCount, input, layout, done);
    if (FAILED(hr)) return hr;
    if (!done) {
        if (!pIndexData || !pVertexStreamZeroData)
            return D3D8Misuse(method, D3DERR_INVALIDCALL, "no indices or no vertices");
        // IndexSize gives the bytes of one index, and 0 for a format that is not an index format.
        UINT size = IndexSize(IndexDataFormat);
        if (!size) return D3D8Misuse(method, D3DERR_INVALIDCALL, "index format %d", (int)IndexDataFormat);
        if (FAILED(hr = CheckStride(method, VertexStreamZeroStride, layout))) return hr;
        // The caller's memory holds vertices 0 to MinVertexIndex + NumVertexIndices - 1.
        unsigned long long vertexCount = (unsigned long long)MinVertexIndex + NumVertexIndices;
        // Nothing tells how long the index memory is, so the caller must supply input.count
        // indices of this size; all of them are read here.
        IndexRange range = ScanIndices((const BYTE*)pIndexData, input.count, size);
        UINT largest     = range.largest;
        // Indices count from vertex 0 of the given memory, not from MinVertexIndex. With
        // MinVertexIndex 4 and NumVertexIndices 8, index 11 is accepted and 12 refused. Passing
        // also proves there is at least one vertex.
        if (largest >= vertexCount)
            return D3D8Misuse(method, D3DERR_INVALIDCALL, "index %u is beyond the %llu vertices given", largest,
                              vertexCount);
        unsigned long long bytes = VertexBytes(vertexCount, VertexStreamZeroStride, layout);
        if (bytes > UINT32_MAX) return D3D8Misuse(method, D3DERR_INVALIDCALL, "%llu bytes of vertices", bytes);
        input.vertexData  = (const BYTE*)pVertexStreamZeroData;
        input.vertexBytes = (UINT)bytes;
        input.stride      = VertexStreamZeroStride;
        input.indexData   = (const BYTE*)pIndexData;
        input.indexSize   = size;
        input.smallestIndex = range.smallest;
        input.largestIndex  = range.largest;
        MakeCurrent();
        if (FAILED(hr = m_pipeline->Draw(method, *this, layout, input))) return hr;
    }
    // Direct3D leaves stream 0 and the indices unset after a draw from memory.
    ApplyStream(nullptr, 0);
    ApplyIndices(nullptr, 0);
    return D3D_OK;
}
