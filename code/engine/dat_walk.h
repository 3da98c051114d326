// Reading description records from cDataFile statements: walking a struct's
// members and fetching a member's value as the type the record wants (a value
// written with another type word is converted and logged by the reader).
#pragma once

#include "dat_file.h"
#include "m_vector.h"

#include <string>

// The index past entry i and everything nested in it. A struct's direct
// members are the entries i + 1, SkipEntry(i + 1), ... up to SkipEntry(i).
int SkipEntry(const cDataFile& file, int i);

// visit(index, name) for each direct member of the struct at entry at.
template <class Visit>
void ForEachMember(const cDataFile& file, int at, Visit visit)
{
    for (int i = at + 1, end = SkipEntry(file, at); i < end; i = SkipEntry(file, i))
        visit(i, std::string(file.GetEntryName(i)));
}

// Whether entry i is a struct of that name.
bool IsStructEntry(const cDataFile& file, int i, const char* name);

// read(file) for each top-level struct of that name in the file, in file
// order, its statement at entry 0; other statements are skipped.
template <class Read>
void ForEachStruct(const char* fileName, const char* structName, Read read)
{
    cDataFile file(fileName ? fileName : "");
    for (;;) {
        int result = file.ParseNext();
        if (result == DATA_PARSE_END || result == DATA_PARSE_NO_TEXT) break;
        if (result == DATA_PARSE_STATEMENT && IsStructEntry(file, 0, structName)) read(file);
    }
}

std::string DataString(const cDataFile& file, int i);
int         DataInt(const cDataFile& file, int i);
float       DataFloat(const cDataFile& file, int i);
cVector3    DataVec3(const cDataFile& file, int i);
// u and v into out[0] and out[1].
void        DataUV(const cDataFile& file, int i, float out[2]);
