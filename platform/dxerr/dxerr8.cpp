// The DirectX error-trace routine and its table of result names.
#include <dxerr8.h>
#include <dsound.h>

#include <stdio.h>

namespace {

struct ResultName {
    HRESULT     hr;
    const char* name;
};

// The # operator takes the argument unexpanded, so the string is the constant's name while the
// first member becomes its number.
#define RESULT_NAME(code) {code, #code}

// COM codes first: where DirectSound reuses one (DSERR_INVALIDPARAM is
// E_INVALIDARG), the COM name is the one reported.
const ResultName k_names[] = {
    RESULT_NAME(S_OK),
    RESULT_NAME(S_FALSE),
    RESULT_NAME(E_NOTIMPL),
    RESULT_NAME(E_NOINTERFACE),
    RESULT_NAME(E_POINTER),
    RESULT_NAME(E_FAIL),
    RESULT_NAME(E_OUTOFMEMORY),
    RESULT_NAME(E_INVALIDARG),
    RESULT_NAME(E_ACCESSDENIED),
    RESULT_NAME(CLASS_E_NOAGGREGATION),
    RESULT_NAME(CO_E_NOTINITIALIZED),
    RESULT_NAME(DS_NO_VIRTUALIZATION),
    RESULT_NAME(DSERR_ALLOCATED),
    RESULT_NAME(DSERR_CONTROLUNAVAIL),
    RESULT_NAME(DSERR_INVALIDCALL),
    RESULT_NAME(DSERR_PRIOLEVELNEEDED),
    RESULT_NAME(DSERR_BADFORMAT),
    RESULT_NAME(DSERR_NODRIVER),
    RESULT_NAME(DSERR_ALREADYINITIALIZED),
    RESULT_NAME(DSERR_BUFFERLOST),
    RESULT_NAME(DSERR_OTHERAPPHASPRIO),
    RESULT_NAME(DSERR_UNINITIALIZED),
    RESULT_NAME(DSERR_BUFFERTOOSMALL),
    RESULT_NAME(DSERR_DS8_REQUIRED),
};

} // namespace

extern "C" {

// The first match wins, so for codes of equal value the order of k_names decides. The result is a
// string literal, never null, and is not to be freed.
const char* WINAPI DXGetErrorString8A(HRESULT hr)
{
    for (const ResultName& n : k_names)
        if (n.hr == hr) return n.name;
    return "Unknown";
}

// Null strings print as empty ones, and the unnamed last argument is ignored. hr comes back
// unchanged, so a caller can trace and return in one statement; E_FAIL prints as "hr=E_FAIL
// (0x80004005)".
HRESULT WINAPI DXTraceA(const char* strFile, DWORD dwLine, HRESULT hr, const char* strMsg, BOOL)
{
    fprintf(stderr, "%s(%u): %s hr=%s (0x%08x)\n", strFile ? strFile : "", (unsigned)dwLine,
            strMsg ? strMsg : "", DXGetErrorString8A(hr), (unsigned)hr);
    return hr;
}

} // extern "C"
