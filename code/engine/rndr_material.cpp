#include "rndr_material.h"

#include "dbg_win.h"
#include "r_maindx.h"

#include <new>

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
    m_material.Ambient  = m_ambient;
    m_material.Diffuse  = m_diffuse;
    m_material.Specular = m_specular;
    m_material.Emissive = m_emissive;
    m_material.Power    = 0.0f;
    return DXRenderer(renderer)->SetMaterial(&m_material);
}

cMaterialManager::~cMaterialManager()
{
    delete[] m_pool;
}

bool cMaterialManager::InitSystem()
{
    m_pool = new (std::nothrow) cDXMaterial[MATERIAL_POOL_SIZE];
    if (!m_pool) {
        ErrorBanner("cMaterialManager::InitSystem", "Error creating memory for material pool.", k_sourceFile,
                    __LINE__);
        return false;
    }
    m_initialised = true;
    return true;
}

void cMaterialManager::Shutdown()
{
    if (!m_pool) return;
    for (int i = 0; i < MATERIAL_POOL_SIZE; ++i) m_pool[i].Deactivate();
    delete[] m_pool;
    m_pool        = nullptr;
    m_initialised = false;
}

int cMaterialManager::CreateMaterial()
{
    if (!m_initialised) return 0;
    for (int i = 0; i < MATERIAL_POOL_SIZE; ++i) {
        if (!m_pool[i].IsActive()) {
            m_pool[i].SetActive(1);
            return i + 1;
        }
    }
    if (Debug()) Debug()->Printf("\n<< cMaterialManager::CreateMaterial() - No more available materials >>\n");
    return 0;
}

cMaterial* cMaterialManager::GetMaterial(int id)
{
    if (!m_initialised) return nullptr;
    if (id < 1 || id > MATERIAL_POOL_SIZE) {
        if (Debug()) Debug()->Printf("\n<< cMaterialManager::GetMaterial() - mtrlId not valid. >>\n");
        return nullptr;
    }
    return &m_pool[id - 1];
}

void cMaterialManager::ReleaseMaterial(int id)
{
    if (m_initialised && id >= 1 && id <= MATERIAL_POOL_SIZE) m_pool[id - 1].Deactivate();
}

void cMaterialManager::ReleaseAllMaterials()
{
    if (!m_initialised) return;
    for (int i = 0; i < MATERIAL_POOL_SIZE; ++i)
        if (m_pool[i].IsActive()) m_pool[i].Deactivate();
}
