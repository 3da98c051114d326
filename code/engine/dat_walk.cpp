/*
 * Steps through the flat entry list of one parsed statement and fetches single values from it.
 * Each fetch zeroes its result first and drops the conversion's verdict, so a caller cannot tell a
 * stored zero from a failed read.
 */
#include "dat_walk.h"

int SkipEntry(const cDataFile& file, int i)
{
    // Counts the entries still to pass. A struct of two members, the second a struct of one, takes
    // it 1, 2, 1, 1, 0 and moves i on by 4.
    int pending = 1;
    // An index past the last entry also reads as DATA_TYPE_NONE, which ends the walk.
    while (pending > 0 && file.GetEntryType(i) != DATA_TYPE_NONE) {
        --pending;
        if (file.GetEntryType(i) == DATA_TYPE_STRUCT) {
            int members = 0;
            file.GetValue(i, &members, sizeof(members), nullptr);
            if (members > 0) pending += members;
        }
        ++i;
    }
    return i;
}

bool IsStructEntry(const cDataFile& file, int i, const char* name)
{
    return file.GetEntryType(i) == DATA_TYPE_STRUCT && std::string(file.GetEntryName(i)) == name;
}

std::string DataString(const cDataFile& file, int i)
{
    char text[DATA_TEXT_SIZE] = {};
    file.GetValueAs(i, DATA_TYPE_STRING, text, sizeof(text), nullptr);
    return text;
}

int DataInt(const cDataFile& file, int i)
{
    int value = 0;
    file.GetValueAs(i, DATA_TYPE_INT, &value, sizeof(value), nullptr);
    return value;
}

float DataFloat(const cDataFile& file, int i)
{
    float value = 0.0f;
    file.GetValueAs(i, DATA_TYPE_FLOAT, &value, sizeof(value), nullptr);
    return value;
}

cVector3 DataVec3(const cDataFile& file, int i)
{
    float v[3] = {};
    file.GetValueAs(i, DATA_TYPE_VEC3, v, sizeof(v), nullptr);
    return cVector3(v[0], v[1], v[2]);
}

void DataUV(const cDataFile& file, int i, float out[2])
{
    out[0] = out[1] = 0.0f;
    file.GetValueAs(i, DATA_TYPE_UV, out, 2 * sizeof(float), nullptr);
}
