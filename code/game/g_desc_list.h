// The descriptions of one data file: a record per struct of one name, kept
// in file order at addresses that stay valid until Clear, found by exact
// name with the first match winning.
#pragma once

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"

#include <deque>
#include <string>

template <class Desc>
class cDescList {
public:
    // Appends read(file) for each struct named structName; a file without
    // one is logged under the loader's name.
    template <class Read>
    void Load(const char* fileName, const char* structName, const char* loader, Read read)
    {
        size_t before = m_descs.size();
        ForEachStruct(fileName, structName, [&](const cDataFile& file) { m_descs.push_back(read(file)); });
        if (m_descs.size() == before && Debug())
            Debug()->Printf("\n<< %s - No %s in <%s> >>\n", loader, structName, fileName ? fileName : "");
    }
    // Null when no record has the name; the caller logs the miss.
    Desc* Find(const std::string& name)
    {
        for (Desc& desc : m_descs)
            if (desc.name == name) return &desc;
        return nullptr;
    }
    void Clear() { m_descs.clear(); }

private:
    std::deque<Desc> m_descs;
};

// The part every description manager shares: descriptions kept only between
// Startup and Shutdown. The manager names the operations and their log lines.
template <class Desc>
class cDescManager {
public:
    ~cDescManager() { Shutdown(); }

    bool Startup()
    {
        m_started = true;
        return true;
    }
    void Shutdown()
    {
        if (!m_started) return;
        DeleteAll();
        m_started = false;
    }

protected:
    bool Started() const { return m_started; }

    // Appends a record per struct, each member handed to readMember(file,
    // index, name, desc); true in every case.
    template <class ReadMember>
    bool LoadMembers(const char* fileName, const char* structName, const char* loader, ReadMember readMember)
    {
        return Load(fileName, structName, loader, [&](const cDataFile& file) {
            Desc desc;
            ForEachMember(file, 0, [&](int i, const std::string& member) { readMember(file, i, member, desc); });
            return desc;
        });
    }
    template <class Read>
    bool Load(const char* fileName, const char* structName, const char* loader, Read read)
    {
        m_descs.Load(fileName, structName, loader, read);
        return true;
    }
    // A miss is logged with missFormat, which takes the name as its one %s.
    Desc* Find(const std::string& name, const char* missFormat)
    {
        Desc* desc = m_descs.Find(name);
        if (!desc && Debug()) Debug()->Printf(missFormat, name.c_str());
        return desc;
    }
    void DeleteAll()
    {
        if (m_started) m_descs.Clear();
    }

private:
    bool            m_started = false;
    cDescList<Desc> m_descs;
};
