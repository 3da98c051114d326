// The DirectX error-trace routine: a failed call is written to the debugger
// output (the standard error stream here) with its source file, line, call
// name and the symbolic name of its result. No message box is ever shown: a
// box behind a full-screen game would hang it unseen; the argument is kept
// for the published signature.
#pragma once

#include <objbase.h>

#ifdef __cplusplus
extern "C" {
#endif

// The symbolic name of hr ("DSERR_BUFFERLOST"), or "Unknown" for a code this
// platform does not name.
const char* WINAPI DXGetErrorString8A(HRESULT hr);
// Writes "file(line): message hr=NAME (0x........)" and returns hr.
HRESULT WINAPI DXTraceA(const char* strFile, DWORD dwLine, HRESULT hr, const char* strMsg, BOOL bPopMsgBox);

#ifdef __cplusplus
}
#endif

#define DXGetErrorString8 DXGetErrorString8A
#define DXTRACE_MSG(str)              DXTraceA(__FILE__, (DWORD)__LINE__, 0, str, FALSE)
#define DXTRACE_ERR(str, hr)          DXTraceA(__FILE__, (DWORD)__LINE__, hr, str, TRUE)
#define DXTRACE_ERR_NOMSGBOX(str, hr) DXTraceA(__FILE__, (DWORD)__LINE__, hr, str, FALSE)
