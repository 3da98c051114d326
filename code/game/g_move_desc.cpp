// The move file and the move-path files: "move" structs of the typed data
// file, and plain-text path records of four ": " groups each.
#include "g_move_desc.h"

#include "g_move.h"
#include "g_text_file.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "../engine/mem_win.h"
#include "../engine/txt_scan.h"

#include <math.h>
#include <string.h>

namespace {

// A move-path file of a hundred records is a few kilobytes.
const int k_maxPathFileSize = 1024 * 1024;

// One record of a move-path file: three vectors and a number.
struct cPathRecord {
    cVector3 points[3];
    float    value;
};

// A zero-filled block of count elements, or null (the heap has logged).
template <class T>
T* NewArray(int count)
{
    T* block = (T*)SafeMalloc(count * (int)sizeof(T));
    if (block) memset((void*)block, 0, count * sizeof(T));
    return block;
}

template <class T>
void FreeArray(T*& block)
{
    if (!block) return;
    void* pointer = block;
    SafeFree(&pointer);
    block = nullptr;
}

void FreePathArrays(cMoveDesc* desc)
{
    FreeArray(desc->m_pathPoints);
    FreeArray(desc->m_turnAngles);
    FreeArray(desc->m_pathValues);
}

// The type word's code; point and float records get their two vectors.
void ReadType(const std::string& word, cMoveDesc* desc)
{
    desc->m_type = MOVE_TYPE_NONE;
    if (word == "path") desc->m_type = MOVE_TYPE_PATH;
    else if (word == "physics") desc->m_type = MOVE_TYPE_PHYSICS;
    else if (word == "point") desc->m_type = MOVE_TYPE_POINT;
    else if (word == "float") desc->m_type = MOVE_TYPE_FLOAT;
    if (desc->m_type != MOVE_TYPE_POINT && desc->m_type != MOVE_TYPE_FLOAT) return;
    desc->m_count = 2;
    if (!desc->m_points) desc->m_points = NewArray<cVector3>(2);
}

bool HasPoints(const cMoveDesc* desc)
{
    return (desc->m_type == MOVE_TYPE_POINT || desc->m_type == MOVE_TYPE_FLOAT) && desc->m_points;
}

// Reads the numbers behind the next ": "; null when there is no further one.
const char* ReadGroup(const char* text, float* out, int count)
{
    text = FindString(": ", text);
    if (!text) return nullptr;
    for (int i = 0; i < count; ++i) text = SkipWhiteSpace(ReadFloat(&out[i], text));
    return text;
}

// One record from text; null when the text holds no complete record.
const char* ReadRecord(const char* text, cPathRecord* record)
{
    for (cVector3& p : record->points)
        if (!(text = ReadGroup(text, &p.x, 3))) return nullptr;
    return ReadGroup(text, &record->value, 1);
}

// The turn at each inner record, in degrees: the angle of the next point seen
// from the previous one, in the frame of the previous leg.
void ComputeTurnAngles(const cPathRecord* records, int n, float* angles)
{
    for (int i = 1; i + 1 < n; ++i) {
        const cVector3 a = records[i].points[0] - records[i - 1].points[0];
        const cVector3 b = records[i + 1].points[0] - records[i - 1].points[0];
        const float    t = AngleFromXY(a.x, a.z);
        const float    u = cosf(-t) * b.x - sinf(-t) * b.z;
        const float    v = sinf(-t) * b.x + cosf(-t) * b.z;
        angles[i] = SlopeAngleXY(u, v) * MOVE_DEGREES_PER_RAD;
    }
}

} // namespace

cMoveManager::~cMoveManager()
{
    Shutdown();
}

bool cMoveManager::Startup()
{
    m_started = true;
    return true;
}

void cMoveManager::Shutdown()
{
    if (!m_started) return;
    DeleteAllMoves();
    m_started = false;
}

bool cMoveManager::LoadMoves(const std::string& fileName)
{
    ForEachStruct(fileName.c_str(), "move", [&](const cDataFile& file) {
        cMoveDesc* desc = new cMoveDesc;
        ForEachMember(file, 0, [&](int i, const std::string& member) {
            if (member == "name") desc->m_name = DataString(file, i);
            else if (member == "type") ReadType(DataString(file, i), desc);
            else if (member == "pos" && HasPoints(desc)) desc->m_points[0] = DataVec3(file, i);
            else if (member == "ang" && HasPoints(desc)) desc->m_points[1] = DataVec3(file, i);
            else if (member == "file" && desc->m_type == MOVE_TYPE_PATH) LoadMovePath(DataString(file, i), desc);
            // "gravity" is accepted without effect: a launch gives a shell its gravity.
        });
        m_moves.push_back(desc);
    });
    return true;
}

bool cMoveManager::LoadMovePath(const std::string& fileName, cMoveDesc* desc)
{
    const char* name = fileName.c_str();
    char*       text = LoadTextFile(fileName, "cMoveManager::LoadMovePath()", k_maxPathFileSize);
    if (!text) return false;
    const bool loaded = ReadMovePath(text, desc);
    if (!loaded && Debug())
        Debug()->Printf("\n<< cMoveManager::LoadMovePath() - File <%s> holds no path record >>\n", name);
    FreeTextFile(text);
    return loaded;
}

bool cMoveManager::ReadMovePath(const char* text, cMoveDesc* desc)
{
    cPathRecord records[MOVE_PATH_MAX_RECORDS];
    cPathRecord extra;
    int         n = 0;
    while (*text != '\0') {
        if (n == MOVE_PATH_MAX_RECORDS) {
            // Only a further complete record counts as one too many.
            if (ReadRecord(text, &extra) && Debug())
                Debug()->Printf("\n<< cMoveManager::ReadMovePath() - More than %d path records, the rest skipped >>\n",
                                MOVE_PATH_MAX_RECORDS);
            break;
        }
        text = ReadRecord(text, &records[n]);
        if (!text) break;   // text without a further record ends the file
        ++n;
    }
    if (n == 0) return false;

    FreePathArrays(desc);
    desc->m_pathPoints = NewArray<cVector3>(3 * n);
    desc->m_turnAngles = NewArray<float>(n);
    desc->m_pathValues = NewArray<float>(n);
    if (!desc->m_pathPoints || !desc->m_turnAngles || !desc->m_pathValues) {
        FreePathArrays(desc);
        desc->m_count = 0;
        return false;
    }
    desc->m_count = n;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) desc->m_pathPoints[3 * i + k] = records[i].points[k];
        desc->m_pathValues[i] = records[i].value;
    }
    ComputeTurnAngles(records, n, desc->m_turnAngles);
    return true;
}

cMoveDesc* cMoveManager::GetMoveDesc(const std::string& name)
{
    for (cMoveDesc* desc : m_moves)
        if (desc->m_name == name) return desc;
    if (Debug()) Debug()->Printf("\n<< cMoveManager::GetMoveDesc.  Can't Find MOVE [%s] >>\n", name.c_str());
    return nullptr;
}

void cMoveManager::DeleteAllMoves()
{
    if (!m_started) return;
    for (cMoveDesc* desc : m_moves) {
        FreeArray(desc->m_points);
        FreePathArrays(desc);
        delete desc;
    }
    m_moves.clear();
}
