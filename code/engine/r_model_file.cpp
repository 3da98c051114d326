// The model manager and the model file: "model" structs of the typed data
// file. Every record starts zeroed, so an absent key leaves 0, an empty name
// or a zero vector; unknown members are skipped.
#include "r_model.h"

#include "dat_walk.h"
#include "dbg_win.h"

namespace {

// If a member is repeated, the later value replaces the earlier one.
cMeshAction ReadAction(const cDataFile& file, int at)
{
    cMeshAction action;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        if (member == "name") action.name = DataString(file, i);
        else if (member == "type") action.type = DataString(file, i);
        else if (member == "active") action.active = DataInt(file, i);
        else if (member == "uv1") DataUV(file, i, action.uv1);
        else if (member == "uv2") DataUV(file, i, action.uv2);
        else if (member == "vec1") action.vec1 = DataVec3(file, i);
        else if (member == "vec2") action.vec2 = DataVec3(file, i);
    });
    return action;
}

// Mesh ids and the shader stay unset here; cModel::Create fills them in its own copy, so reading a
// model file loads no meshes. Actions are appended as the walk meets them, and cModel::Update runs
// them in that order.
cModelMesh ReadMesh(const cDataFile& file, int at)
{
    cModelMesh entry;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        if (member == "name") entry.name = DataString(file, i);
        else if (member == "mesh_lod_high") entry.meshHigh = DataString(file, i);
        else if (member == "mesh_lod_medium") entry.meshMedium = DataString(file, i);
        else if (member == "mesh_lod_low") entry.meshLow = DataString(file, i);
        else if (member == "shader") entry.shaderName = DataString(file, i);
        else if (member == "pos") entry.pos = DataVec3(file, i);
        else if (member == "ang") entry.ang = DataVec3(file, i);
        else if (member == "lod") entry.lod = DataInt(file, i);
        else if (member == "visible") entry.visible = DataInt(file, i);
        else if (IsStructEntry(file, i, "mesh_action")) entry.actions.push_back(ReadAction(file, i));
    });
    return entry;
}

// The walk starts at entry 0 for the model itself, while each nested mesh is read from its own
// index.
cModelDesc ReadModel(const cDataFile& file)
{
    cModelDesc desc;
    ForEachMember(file, 0, [&](int i, const std::string& member) {
        if (member == "name") desc.name = DataString(file, i);
        else if (IsStructEntry(file, i, "mesh")) desc.meshes.push_back(ReadMesh(file, i));
    });
    return desc;
}

} // namespace

cModelManager::~cModelManager() = default;

bool cModelManager::InitSystem()
{
    m_initialised = true;
    return true;
}

void cModelManager::Shutdown()
{
    if (!m_initialised) return;
    // Has to run before the flag is cleared, because DeleteAllModels does nothing once
    // m_initialised is false.
    DeleteAllModels();
    m_initialised = false;
}

// Pointers from GetModelDesc dangle after this; a cModel already created keeps working from its
// own copy.
void cModelManager::DeleteAllModels()
{
    if (m_initialised) m_descs.clear();
}

bool cModelManager::LoadModels(const char* fileName)
{
    // Appending to a deque leaves references to its existing elements valid, which GetModelDesc's
    // callers rely on. The result is true whatever the walk finds.
    ForEachStruct(fileName, "model", [&](const cDataFile& file) { m_descs.push_back(ReadModel(file)); });
    return true;
}

cModelDesc* cModelManager::GetModelDesc(const std::string& name)
{
    if (!m_initialised) return nullptr;
    // Searches in load order, so a later description with the same name stays hidden behind the
    // earlier one.
    for (cModelDesc& desc : m_descs)
        if (desc.name == name) return &desc;
    if (Debug()) Debug()->Printf("\n<< cModelManager::GetModelDesc() - Can't Find <%s> >>\n", name.c_str());
    return nullptr;
}
