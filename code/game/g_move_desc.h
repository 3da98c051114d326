// Move descriptions: how an entity moves, by name. The move manager reads the
// "move" records of the move file and the move-path files they name; entities
// copy a description into their movement controller.
#pragma once

#include "../engine/m_vector.h"
#include "../engine/vorlane.h"

#include <list>
#include <string>

#define MOVE_TYPE_NONE    0
#define MOVE_TYPE_PATH    1
#define MOVE_TYPE_POINT   2
#define MOVE_TYPE_PHYSICS 3
#define MOVE_TYPE_FLOAT   4
#define MOVE_TYPE_SINK    5
#define MOVE_TYPE_BEACHED 6

#define MOVE_PATH_MAX_RECORDS 100

// A plain record: copies share the arrays, which stay the manager's.
struct cMoveDesc {
    std::string m_name;
    int         m_type       = MOVE_TYPE_NONE;
    int         m_count      = 0;         // 2 for point and float moves; path records otherwise
    cVector3*   m_points     = nullptr;   // point and float: position, angles (degrees)
    cVector3*   m_pathPoints = nullptr;   // three vectors a path record
    float*      m_turnAngles = nullptr;   // degrees, one a path record
    float*      m_pathValues = nullptr;   // the fourth number of each path record
};

class cMoveManager : public cSingleton<cMoveManager> {
public:
    virtual ~cMoveManager();

    bool Startup();
    void Shutdown();
    // Appends one description for each "move" statement of the file.
    bool LoadMoves(const std::string& fileName);
    // Reads a move-path file into the description; false when the file cannot
    // be opened or holds no record.
    bool LoadMovePath(const std::string& fileName, cMoveDesc* desc);
    // The first description of that exact name; null with a log line.
    cMoveDesc* GetMoveDesc(const std::string& name);
    void DeleteAllMoves();

private:
    bool ReadMovePath(const char* text, cMoveDesc* desc);

    bool                   m_started = false;
    std::list<cMoveDesc*>  m_moves;
};

inline cMoveManager* MoveManager() { return cMoveManager::m_singleton; }
