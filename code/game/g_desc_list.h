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
