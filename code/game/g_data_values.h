// Numbers of the world's description records. A value that is not finite
// ("nan" or "inf" in a file) would never compare as a timer or a speed must,
// so it is read as 0 with a log line naming the record and the member.
#pragma once

#include "../engine/dat_file.h"
#include "../engine/m_vector.h"

#include <string>

float    FiniteFloat(const cDataFile& file, int i, const std::string& record);
cVector3 FiniteVec3(const cDataFile& file, int i, const std::string& record);
