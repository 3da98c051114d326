// ID3DXBuffer: a block of bytes owned by its reference count.
#include <d3dx8.h>

#include <com_ref.h>
#include "d3dx8_log.h"
#include "entry_guard.h"

#include <vector>

namespace {

class D3DXBufferObject : public ComRef<ID3DXBuffer> {
public:
    // The vector sets its bytes to zero, so a new buffer has defined contents.
    explicit D3DXBufferObject(DWORD size) : m_bytes(size) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        return QueryOwn(riid, IID_IUnknown, ppvObject);
    }
    // A buffer of zero bytes answers with null.
    LPVOID STDMETHODCALLTYPE GetBufferPointer() override { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    DWORD STDMETHODCALLTYPE GetBufferSize() override { return (DWORD)m_bytes.size(); }

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace

HRESULT WINAPI D3DXCreateBuffer(DWORD NumBytes, LPD3DXBUFFER* ppBuffer)
{
    if (!ppBuffer) {
        D3DXLog("D3DXCreateBuffer: no output pointer");
        return D3DERR_INVALIDCALL;
    }
    *ppBuffer = nullptr;
    // Allocating the object or its bytes can throw, so both happen inside the guard; the output is
    // already null by then and stays so on failure.
    return GuardEntry("D3DXCreateBuffer", E_OUTOFMEMORY, [&] {
        *ppBuffer = new D3DXBufferObject(NumBytes);
        return D3D_OK;
    });
}
