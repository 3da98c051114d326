/*
 * Keeps material colours in pooled slots and hands them to the Direct3D device. CreateMaterial
 * marks a slot used and returns its id, GetMaterial turns the id into the object, and the setters
 * change the engine's members. Apply copies those members into a Direct3D structure and sends it,
 * so a change shows only after the next Apply. The pool must be allocated by InitSystem first.
 */
#include "rndr_material.h"

#include "dbg_win.h"
#include "r_maindx.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\rndr_material";

} // namespace

cMaterial::cMaterial() : m_ambient(), m_diffuse(), m_specular(), m_emissive(), m_power(0.0f)
{
    m_kind = BASE_OBJECT_MATERIAL;
}

void cMaterial::Set(const cMaterialBlock& block)
{
    m_ambient  = block.ambient;
    m_diffuse  = block.diffuse;
    m_specular = block.specular;
    m_emissive = block.emissive;
    m_power    = block.power;
}

void cMaterial::SetAmbient(float r, float g, float b, float a) { m_ambient = {r, g, b, a}; }
void cMaterial::SetAmbientFromColor(D3DCOLORVALUE colour) { m_ambient = colour; }
void cMaterial::SetDiffuse(float r, float g, float b, float a) { m_diffuse = {r, g, b, a}; }
void cMaterial::SetDiffuseFromColor(D3DCOLORVALUE colour) { m_diffuse = colour; }
void cMaterial::SetSpecular(float r, float g, float b, float a) { m_specular = {r, g, b, a}; }
void cMaterial::SetSpecularFromColor(D3DCOLORVALUE colour) { m_specular = colour; }
void cMaterial::SetEmissive(float r, float g, float b, float a) { m_emissive = {r, g, b, a}; }
void cMaterial::SetEmissiveFromColor(D3DCOLORVALUE colour) { m_emissive = colour; }

// CreateMaterial marks its slot used without naming it; this call gives the name.
bool cMaterial::Activate(std::string name)
{
    m_active = 1;
    m_name   = std::move(name);
    return true;
}

void cDXMaterial::Set(const cMaterialBlock& block)
{
    cMaterial::Set(block);
    m_material.Ambient  = block.ambient;
    m_material.Diffuse  = block.diffuse;
    m_material.Specular = block.specular;
    m_material.Emissive = block.emissive;
    m_material.Power    = block.power;
}

bool cDXMaterial::Apply(cRenderer* renderer)
{
    if (!renderer) return false;
    // The single-colour setters are not overridden, so the structure may be stale until this copy.
    m_material.Ambient  = m_ambient;
    m_material.Diffuse  = m_diffuse;
    m_material.Specular = m_specular;
    m_material.Emissive = m_emissive;
    // The stored power remains readable through GetPower but is not sent.
    m_material.Power    = 0.0f;
    return DXRenderer(renderer)->SetMaterial(&m_material);
}

cMaterialManager::cMaterialManager()
    : m_pool(MATERIAL_POOL_SIZE, "\n<< cMaterialManager::GetMaterial() - mtrlId not valid. >>\n")
{
}

cMaterialManager::~cMaterialManager() = default;

bool cMaterialManager::InitSystem()
{
    if (!m_pool.Allocate()) {
        ErrorBanner("cMaterialManager::InitSystem", "Error creating memory for material pool.", k_sourceFile,
                    __LINE__);
        return false;
    }
    return true;
}

void cMaterialManager::Shutdown()
{
    m_pool.ForEach([](cDXMaterial& material) { material.Deactivate(); });
    m_pool.Free();
}

int cMaterialManager::CreateMaterial()
{
    if (!m_pool.IsAllocated()) return 0;
    int id = m_pool.FirstFree();
    if (id) {
        // The pool tells used slots by this flag, so without it the next call would hand out the
        // same id. With slots 1 and 2 used, this call gives 3 and the next gives 4.
        m_pool.Slot(id)->SetActive(1);
        return id;
    }
    if (Debug()) Debug()->Printf("\n<< cMaterialManager::CreateMaterial() - No more available materials >>\n");
    return 0;
}

cMaterial* cMaterialManager::GetMaterial(int id)
{
    return m_pool.Get(id);
}

void cMaterialManager::ReleaseMaterial(int id)
{
    // Releasing clears the flag and nothing else, so a pointer got earlier still refers to the
    // slot and will see its next user's colours. An id without a slot is ignored.
    if (cDXMaterial* material = m_pool.Slot(id)) material->Deactivate();
}

void cMaterialManager::ReleaseAllMaterials()
{
    m_pool.ForEachUsed([](cDXMaterial& material) { material.Deactivate(); });
}
