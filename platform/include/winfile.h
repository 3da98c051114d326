// Content file names are Windows paths: backslashes, any case, relative to the
// working folder, sometimes with the CR of the text line they came from. The C
// run time of this layer maps every name given to fopen through the resolver,
// as the Windows run time accepts such names.
#pragma once

#include <string>

// The host path for a Windows file name: '\' becomes '/', a trailing CR or LF
// is dropped, and each component that does not exist as written is matched
// without regard to case. Components that match nothing are kept as written.
// A name that starts with the working folder (the game builds names as the
// working folder, a '\' and a content name) keeps that host part as it is:
// only what follows it is resolved.
std::string ResolveFileName(const char* name);

// Whether a name taken from a file or script stays below the folder it is
// relative to: not absolute, no drive, no ".." component. It judges the name
// the resolver would open (trailing CR or LF dropped, either separator).
bool IsContainedFileName(const char* name);
