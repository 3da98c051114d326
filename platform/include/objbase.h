// COM basics shared by the DirectX stand-ins: GUIDs, IUnknown and HRESULT.
#pragma once

#include <windows.h>

#include <string.h>

// The fields take 4 + 2 + 2 + 8 = 16 bytes with no padding, which lets operator== compare raw
// memory. A field that introduced padding could make equal identifiers differ.
typedef struct _GUID {
    DWORD Data1;
    WORD  Data2;
    WORD  Data3;
    BYTE  Data4[8];
} GUID;

typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID&  REFIID;

inline bool operator==(const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// An inline constant can be defined in a header included by many sources and still be one object,
// so no separate source has to instantiate the identifiers.
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

#define STDMETHODCALLTYPE

// The shift is done unsigned, then the cast to 32-bit HRESULT turns bit 31 into the sign that
// SUCCEEDED and FAILED test.
#define MAKE_HRESULT(sev, fac, code) \
    ((HRESULT)(((unsigned long)(sev) << 31) | ((unsigned long)(fac) << 16) | ((unsigned long)(code))))
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr)    (((HRESULT)(hr)) < 0)

#define S_OK          ((HRESULT)0x00000000L)
// Counts as success, so SUCCEEDED() does not tell it from S_OK.
#define S_FALSE       ((HRESULT)0x00000001L)
#define E_NOTIMPL     ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER     ((HRESULT)0x80004003L)
#define E_FAIL        ((HRESULT)0x80004005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG  ((HRESULT)0x80070057L)

#define E_ACCESSDENIED        ((HRESULT)0x80070005L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CO_E_NOTINITIALIZED   ((HRESULT)0x800401F0L)

DEFINE_GUID(GUID_NULL, 0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00);
DEFINE_GUID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

// The first three slots of every interface table.
struct IUnknown {
    // A successful call adds a reference, which the caller must Release.
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE   AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE   Release() = 0;
};
typedef IUnknown* LPUNKNOWN;
