/*
 * Records shader descriptions into Direct3D state blocks and applies them through the renderer's
 * device. The first GetShaderDesc for a name calls Init, which issues the material, texture and
 * state calls between BeginStateBlock and EndStateBlock. A cShader then copies the description
 * with its block handle, and Set applies that block. The manager's descriptions own the blocks, so
 * handles held by cShader objects are good only until DeleteAllShaders.
 */
#include "r_shader.h"

#include "dbg_win.h"
#include "r_maindx.h"
#include "rndr_material.h"
#include "rndr_texture.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\r_shader";

IDirect3DDevice8* Device()
{
    return Renderer() ? Renderer()->GetDevice() : nullptr;
}

// The description's material, created and applied inside the recording.
void RecordMaterial(cShaderDesc& desc)
{
    desc.materialId = MaterialManager() ? MaterialManager()->CreateMaterial() : 0;
    if (!desc.materialId) return;
    cMaterial* material = MaterialManager()->GetMaterial(desc.materialId);
    const cShaderMaterial& m = desc.material;
    material->SetAmbient(m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a);
    material->SetDiffuse(m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a);
    material->SetSpecular(m.specular.r, m.specular.g, m.specular.b, m.specular.a);
    material->SetEmissive(m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a);
    material->SetPower(m.power);
    material->Apply(Renderer());
}

// A texture that fails to load leaves its stage unset in the block.
void RecordTexture(IDirect3DDevice8* device, cShaderTexture& entry)
{
    // Records an explicit null texture, so applying the block clears the stage instead of keeping
    // whatever the previous shader left there.
    if (entry.texture == "none") {
        device->SetTexture(entry.stage, nullptr);
        return;
    }
    int flags   = entry.type == "BUMPMAP" ? TEXTURE_FLAG_NORMAL : 1;
    entry.texId = TextureManager() ? TextureManager()->LoadTexture(entry.texture, flags) : 0;
    if (!entry.texId) return;
    cTexture* texture = TextureManager()->GetTexture(entry.texId);
    texture->SetStage(entry.stage);
    texture->Set(Renderer(), TEXTURE_OWN_STAGE);
}

} // namespace

cShader::~cShader()
{
    // The state block is not deleted here, because the manager's description and other shaders
    // made from it share the handle.
    m_valid = false;
}

bool cShader::Create(const cShaderDesc* desc)
{
    if (!desc) return false;
    m_desc       = *desc;
    m_stateBlock = desc->stateBlock;
    // Valid means a description was given; the handle may still be 0 if its recording failed.
    m_valid      = true;
    return true;
}

bool cShader::Set()
{
    if (!m_valid) return false;
    IDirect3DDevice8* device = Device();
    if (!device || FAILED(device->ApplyStateBlock(m_stateBlock))) {
        ErrorBanner("cShader::Set()", "Error setting state block.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}

void cShader::Capture()
{
    // Capturing refreshes the states the block already records with the device's current values.
    // The block is shared, so every shader made from the same description changes with it.
    if (!m_valid) return;
    IDirect3DDevice8* device = Device();
    if (!device || FAILED(device->CaptureStateBlock(m_stateBlock)))
        ErrorBanner("cShader::Set()", "Error capturing state block.", k_sourceFile, __LINE__);
}

cShaderManager::~cShaderManager() = default;

bool cShaderManager::InitSystem()
{
    m_initialised = true;
    return true;
}

void cShaderManager::Shutdown()
{
    if (!m_initialised) return;
    DeleteAllShaders();
    m_initialised = false;
}

void cShaderManager::DeleteAllShaders()
{
    if (!m_initialised) return;
    // Call this while the device still exists: without one the descriptions are forgotten but no
    // block is deleted. Descriptions never looked up have handle 0 and are skipped.
    IDirect3DDevice8* device = Device();
    for (const cShaderDesc& desc : m_descs)
        if (desc.stateBlock && device) device->DeleteStateBlock(desc.stateBlock);
    m_descs.clear();
}

bool cShaderManager::LoadShaders(const char* fileName)
{
    ReadShaderFile(fileName, m_descs);
    return true;
}

cShaderDesc* cShaderManager::GetShaderDesc(const std::string& name)
{
    if (!m_initialised) return nullptr;
    for (cShaderDesc& desc : m_descs) {
        if (desc.name != name) continue;
        // The result is not checked: after a failed recording the caller still gets the
        // description, with stateBlock 0.
        if (!desc.stateBlock) Init(&desc);
        return &desc;
    }
    if (Debug()) Debug()->Printf("\n<< cShaderManager::GetShaderDesc() - Can't Find <%s> >>\n", name.c_str());
    return nullptr;
}

bool cShaderManager::Init(cShaderDesc* desc)
{
    IDirect3DDevice8* device = Device();
    // From here until EndStateBlock the device stores state calls instead of applying them, so
    // recording does not disturb what is currently set.
    if (!device || FAILED(device->BeginStateBlock())) {
        ErrorBanner("cShader::Init()", "Error starting state block.", k_sourceFile, __LINE__);
        return false;
    }
    if (desc->hasMaterial) RecordMaterial(*desc);
    for (cShaderTexture& texture : desc->textures) RecordTexture(device, texture);
    // These come last, so a state named in the file would win over the same state set by the
    // material or texture calls.
    for (const cShaderRenderState& state : desc->renderStates) SetShaderRenderState(state);
    for (const cShaderTextureState& state : desc->textureStates) SetShaderTextureState(state);

    if (FAILED(device->EndStateBlock(&desc->stateBlock))) {
        // A zero handle is what makes GetShaderDesc record again.
        desc->stateBlock = 0;
        // The next lookup records again and creates its own material.
        if (desc->materialId && MaterialManager()) MaterialManager()->ReleaseMaterial(desc->materialId);
        desc->materialId = 0;
        ErrorBanner("cShader::Init()", "Error starting state block.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}
