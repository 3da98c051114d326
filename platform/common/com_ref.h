// Reference counting for the stand-ins' interface objects, in one place.
// An implementation derives from ComRef<ItsInterface> and puts its clean-up in
// its destructor; the destructor is this base's own virtual, which sits after
// the interface's published slots, so the table the caller sees is unchanged.
#pragma once

#include <objbase.h>

template <class Interface>
class ComRef : public Interface {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComRef() = default;

    // QueryInterface for an object that answers to IUnknown and its own iid.
    HRESULT QueryOwn(REFIID riid, REFIID own, void** ppvObject)
    {
        if (!ppvObject) return E_POINTER;
        if (riid == own || riid == IID_IUnknown) {
            *ppvObject = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }

private:
    ULONG m_refs = 1;
};
