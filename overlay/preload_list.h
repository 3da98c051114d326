// The launcher's LD_PRELOAD, less the overlay's own entry, so that programs
// the game starts run without a second copy.
#pragma once

#include <string>

// The list (entries separated by blanks or colons) without the entries whose
// file name is library's; entries kept are joined by blanks.
std::string PreloadWithout(const std::string& list, const std::string& library);
