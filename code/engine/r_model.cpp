/*
 * Turns a copied description into loaded meshes and recorded shaders, then animates and draws its
 * entries. Create has to succeed first, since Update, Render and the two setters return at once
 * while m_created is false. Update accumulates offsets in the copy's pos and ang, and RenderEntry
 * builds each entry's transform from them. The setters write the flags that Update and Render
 * test.
 */
#include "r_model.h"

#include "../game/g_game.h"
#include "dbg_win.h"
#include "r_maindx.h"
#include "rndr_mesh.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\r_model";

// The light direction of "DOTPRODUCT3" bump shaders: (200, 200, 200)
// normalised, each component packed as trunc(c x 127 + 128), alpha 0.
D3DCOLOR BumpLightFactor()
{
    // Each normalised component is about 0.577, so 0.577 x 127 + 128 = 201.3 and every colour
    // channel becomes 201.
    cVector3 d = VectorNormalize(cVector3(200.0f, 200.0f, 200.0f));
    return D3DCOLOR_ARGB(0, (DWORD)(d.x * 127.0f + 128.0f), (DWORD)(d.y * 127.0f + 128.0f),
                         (DWORD)(d.z * 127.0f + 128.0f));
}

int LoadUnlessNone(const std::string& meshName)
{
    // A name left empty is not "none" and still goes to LoadMesh.
    if (meshName == "none" || !MeshManager()) return 0;
    return MeshManager()->LoadMesh(meshName);
}

// The entry's mesh id at a level; 0 for none.
int MeshIdAt(const cModelMesh& entry, int lod)
{
    // There is no fallback between levels: an entry that follows the caller and has no medium mesh
    // is not drawn at the medium level.
    int level = entry.lod ? lod : MODEL_LOD_HIGH;
    switch (level) {
    case MODEL_LOD_HIGH:   return entry.meshHighId;
    case MODEL_LOD_MEDIUM: return entry.meshMediumId;
    case MODEL_LOD_LOW:    return entry.meshLowId;
    default:               return 0;
    }
}

// Flags count by their low byte alone: 1 and 0x101 are on, 2 and 0x100 are off.
bool IsOn(int flag)
{
    return (flag & 0xFF) == 1;
}

} // namespace

cModel::~cModel() = default;

bool cModel::Create(const cModelDesc* desc)
{
    if (!desc) {
        m_created = false;
        return false;
    }
    // Replaces the whole earlier copy, so a second Create also drops accumulated offsets and flags
    // changed by the setters.
    m_desc = *desc;
    for (cModelMesh& entry : m_desc.meshes) {
        entry.meshHighId   = LoadUnlessNone(entry.meshHigh);
        entry.meshMediumId = LoadUnlessNone(entry.meshMedium);
        entry.meshLowId    = LoadUnlessNone(entry.meshLow);
        if (entry.shaderName != "none" && ShaderManager())
            entry.shader.Create(ShaderManager()->GetShaderDesc(entry.shaderName));
    }
    m_created = true;
    return true;
}

void cModel::Update()
{
    if (!m_created) return;
    for (cModelMesh& entry : m_desc.meshes) {
        for (const cMeshAction& action : entry.actions) {
            if (!IsOn(action.active)) continue;
            if (action.type == "MESH_ACTION_UV_SCROLL") {
                if (entry.meshHighId && MeshManager())
                    MeshManager()->GetMesh(entry.meshHighId)->ScrollUV(action.uv1[0], action.uv1[1]);
            } else if (action.type == "MESH_ACTION_ANG_OFFSET") {
                // Added once per Update with no elapsed time, so speed follows the step rate: a
                // yaw of 0.01 reaches 1 radian after 100 updates.
                entry.ang += action.vec1;
            } else if (action.type == "MESH_ACTION_POS_OFFSET") {
                entry.pos += action.vec1;
            }
        }
    }
}

void cModel::Render(cRenderer* renderer, int lod)
{
    if (!m_created || !renderer || !MeshManager()) return;
    for (cModelMesh& entry : m_desc.meshes) {
        if (!IsOn(entry.visible)) continue;
        int meshId = MeshIdAt(entry, lod);
        if (meshId) RenderEntry(renderer, entry, meshId);
    }
}

void cModel::RenderEntry(cRenderer* renderer, cModelMesh& entry, int meshId)
{
    IDirect3DDevice8* device = renderer->GetDevice();
    cMatrix           saved;
    if (!device || FAILED(device->GetTransform(D3DTS_WORLD, saved)))
        ErrorBanner("cModel::Render()", "Error getting world transform.", k_sourceFile, __LINE__);

    // Rotated by ang, moved by pos, then placed by the caller's world transform.
    m_xform.Identity();
    m_xform.Translate(entry.pos);
    m_xform.Rotate(entry.ang);
    cMatrix drawn = saved;
    drawn.PreMultiply(m_xform);
    if (!device || FAILED(device->SetTransform(D3DTS_WORLD, drawn)))
        ErrorBanner("cModel::Render()", "Error setting world transform.", k_sourceFile, __LINE__);

    // The shader file has no keyword for the two states set after this. Stage 1 reads texture
    // coordinate set 0, and the texture factor carries the light direction to stages with a
    // TFACTOR argument.
    entry.shader.Set();
    renderer->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    renderer->SetRenderState(D3DRS_TEXTUREFACTOR, BumpLightFactor());
    MeshManager()->GetMesh(meshId)->Render(renderer, 1);
    if (Game()) Game()->SetDefaultShader();

    if (!device || FAILED(device->SetTransform(D3DTS_WORLD, saved)))
        ErrorBanner("cModel::Render()", "Error restoring world transform.", k_sourceFile, __LINE__);
}

void cModel::SetMeshVisible(const std::string& name, int flag)
{
    if (!m_created) return;
    for (cModelMesh& entry : m_desc.meshes)
        if (entry.name == name) entry.visible = flag;
}

// Matches action names across all entries, so one call can switch several actions.
void cModel::SetMeshActionActive(const std::string& name, int flag)
{
    if (!m_created) return;
    for (cModelMesh& entry : m_desc.meshes)
        for (cMeshAction& action : entry.actions)
            if (action.name == name) action.active = flag;
}
