// Numbers of the world's description records. A value that is not finite
// ("nan" or "inf" in a file) would never compare as a timer or a speed must,
// so it is read as 0 with a log line naming the record and the member.
#pragma once

#include "../engine/dat_file.h"
#include "../engine/dat_walk.h"
#include "../engine/m_vector.h"

#include <stdint.h>
#include <string>
#include <vector>

float    FiniteFloat(const cDataFile& file, int i, const std::string& record);
cVector3 FiniteVec3(const cDataFile& file, int i, const std::string& record);

// The plain members of a description record by key: strings, finite floats
// and integers, each written to its field.
template <class Desc>
struct cDescKeys {
    template <class T>
    struct cKey {
        const char* key;
        T Desc::*field;
    };
    std::vector<cKey<std::string>> strings;
    std::vector<cKey<float>>       floats;
    std::vector<cKey<int32_t>>     ints;

    // Reads member i into its field; false when its key is none of these.
    bool Read(const cDataFile& file, int i, const std::string& member, Desc& desc) const
    {
        for (const auto& k : strings)
            if (member == k.key) { desc.*k.field = DataString(file, i); return true; }
        for (const auto& k : floats)
            if (member == k.key) { desc.*k.field = FiniteFloat(file, i, desc.name); return true; }
        for (const auto& k : ints)
            if (member == k.key) { desc.*k.field = DataInt(file, i); return true; }
        return false;
    }
};
