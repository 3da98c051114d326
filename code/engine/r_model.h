// Models: what an entity draws. A description is a named list of mesh
// entries, each with up to three meshes for the levels of detail, its own
// shader, a placement in the model and mesh actions that animate it. An
// entity embeds a cModel, creates it from a description, updates it every
// step and renders it at the world transform it set on the device.
#pragma once

#include "m_matrix.h"
#include "m_vector.h"
#include "r_shader.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <deque>
#include <string>
#include <vector>

class cRenderer;

// Levels of detail of Render.
enum {
    MODEL_LOD_LOW    = 0,
    MODEL_LOD_MEDIUM = 1,
    MODEL_LOD_HIGH   = 2,
};

struct cMeshAction {
    std::string name;
    std::string type;                 // "MESH_ACTION_UV_SCROLL", "MESH_ACTION_ANG_OFFSET", "MESH_ACTION_POS_OFFSET"
    int         active  = 0;          // runs when its low byte is 1
    float       uv1[2]  = {};
    float       uv2[2]  = {};         // kept, used by nothing
    cVector3    vec1    = cVector3(0.0f);
    cVector3    vec2    = cVector3(0.0f);   // kept, used by nothing
};

struct cModelMesh {
    std::string              name;
    std::string              meshHigh;     // X-file paths, or "none"
    int                      meshHighId   = 0;
    std::string              meshMedium;
    int                      meshMediumId = 0;
    std::string              meshLow;
    int                      meshLowId    = 0;
    std::string              shaderName;   // or "none"
    cShader                  shader;
    int                      visible = 0;  // drawn when its low byte is 1
    int                      lod     = 0;  // nonzero: follows the caller's level; zero: always the high mesh
    cVector3                 pos     = cVector3(0.0f);
    cVector3                 ang     = cVector3(0.0f);   // radians: x pitch, y yaw, z roll
    std::vector<cMeshAction> actions;
};

struct cModelDesc {
    std::string             name;
    std::vector<cModelMesh> meshes;
};

class cModel : public cBaseObject {
public:
    ~cModel() override;

    // A copy of the description with its meshes loaded and shaders made; a
    // null description leaves the model uncreated, drawing nothing. May be
    // called again to change the model.
    bool Create(const cModelDesc* desc);
    // Runs the active mesh actions once. Texture scrolls change the shared
    // high-detail mesh, so every model that uses it shows them.
    void Update();
    // Draws the visible entries at level lod (MODEL_LOD_*), each placed in the
    // world transform the caller set, which is restored afterwards.
    void Render(cRenderer* renderer, int lod);
    void SetMeshVisible(const std::string& name, int flag);
    void SetMeshActionActive(const std::string& name, int flag);

private:
    void RenderEntry(cRenderer* renderer, cModelMesh& entry, int meshId);

    cModelDesc m_desc;
    cMatrix    m_xform;            // the transform of the entry being drawn
    bool       m_created = false;
};

class cModelManager : public cSingleton<cModelManager> {
public:
    virtual ~cModelManager();

    bool InitSystem();
    void Shutdown();
    void DeleteAllModels();
    // Appends the file's descriptions.
    bool LoadModels(const char* fileName);
    // The first description of that exact name; null with a log line when
    // there is none. Descriptions stay where they are while more are loaded.
    cModelDesc* GetModelDesc(const std::string& name);

private:
    bool                   m_initialised = false;
    std::deque<cModelDesc> m_descs;
};

inline cModelManager* ModelManager() { return cModelManager::m_singleton; }
