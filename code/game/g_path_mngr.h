// Path picks and the height map: each level's two text files read straight
// into the game object's tables. The path-pick file gives the flight network
// (path targets and paths through them, m_pathTargets and m_paths); the
// height map gives m_heightGrid. Load the height map first: path targets are
// raised above the ground it holds.
#pragma once

#include "../engine/vorlane.h"

#include <list>
#include <string>

// The markers of m_paths: a path's end, a jump and a branch.
#define PATH_END    -3
#define PATH_JUMP   -2
#define PATH_BRANCH -1

// One block of a path-pick file, named by its first word.
struct cPathPick {
    std::string m_name;
};

class cPathManager : public cSingleton<cPathManager> {
public:
    virtual ~cPathManager();

    bool Startup();
    void Shutdown();
    // Read along the search path; a file that cannot be opened leaves the
    // tables as they were. Bad records are skipped with a log line.
    bool LoadPathPick(const std::string& fileName);
    bool LoadHeightMap(const std::string& fileName);
    // The first block of that name; null with a log line.
    cPathPick* GetPathPick(const std::string& name);
    // Only when started.
    void DeleteAllPathPick();

    // The parsers over NUL-terminated text, as the loaders call them.
    void ReadPathPick(const char* text);
    void ReadHeightMap(const char* text);

private:
    // The file's whole text handed to the parser; false, with a log line
    // naming the loader, when it cannot be read.
    bool LoadFile(const std::string& fileName, const char* loader, void (cPathManager::*read)(const char*));

    bool                   m_started = false;
    std::list<cPathPick*>  m_picks;
};

inline cPathManager* PathManager() { return cPathManager::m_singleton; }
