/*
 * Reads floats and vectors of description records through one shared check that replaces NaN and
 * infinity with 0.
 */
#include "g_data_values.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"

#include <math.h>

namespace {

float Finite(float value, const cDataFile& file, int i, const std::string& record)
{
    if (isfinite(value)) return value;
    if (Debug())
        Debug()->Printf("Description %s: %s is not a finite number; 0 is used.\n", record.c_str(), file.GetEntryName(i));
    return 0.0f;
}

} // namespace

float FiniteFloat(const cDataFile& file, int i, const std::string& record)
{
    return Finite(DataFloat(file, i), file, i, record);
}

cVector3 FiniteVec3(const cDataFile& file, int i, const std::string& record)
{
    const cVector3 v = DataVec3(file, i);
    // Each component is checked alone: (1, nan, 3) becomes (1, 0, 3), with one log line per bad
    // component.
    return cVector3(Finite(v.x, file, i, record), Finite(v.y, file, i, record), Finite(v.z, file, i, record));
}
