// Materials: the four colours and the power of a Direct3D material, kept in a
// fixed pool of 128 slots handed out as ids 1 to 128 (0 is none).
#pragma once

#include "eng_pool.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8types.h>

#include <string>

class cRenderer;

#define MATERIAL_POOL_SIZE 128

struct cMaterialBlock {
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    float         power;
};

class cMaterial : public cBaseObject {
public:
    cMaterial();

    virtual void Set(const cMaterialBlock& block);
    virtual void SetAmbient(float r, float g, float b, float a);
    virtual void SetAmbientFromColor(D3DCOLORVALUE colour);
    virtual void SetDiffuse(float r, float g, float b, float a);
    virtual void SetDiffuseFromColor(D3DCOLORVALUE colour);
    virtual void SetSpecular(float r, float g, float b, float a);
    virtual void SetSpecularFromColor(D3DCOLORVALUE colour);
    virtual void SetEmissive(float r, float g, float b, float a);
    virtual void SetEmissiveFromColor(D3DCOLORVALUE colour);
    virtual D3DCOLORVALUE GetAmbient() { return m_ambient; }
    virtual D3DCOLORVALUE GetDiffuse() { return m_diffuse; }
    virtual D3DCOLORVALUE GetSpecular() { return m_specular; }
    virtual void  SetPower(float power) { m_power = power; }
    virtual float GetPower() { return m_power; }
    // Sets the material on the device, always with power 0.
    virtual bool Apply(cRenderer* renderer) = 0;

    bool Activate(std::string name);
    void Deactivate() { m_active = 0; }

protected:
    std::string   m_name;
    D3DCOLORVALUE m_ambient;
    D3DCOLORVALUE m_diffuse;
    D3DCOLORVALUE m_specular;
    D3DCOLORVALUE m_emissive;
    float         m_power;
};

class cDXMaterial : public cMaterial {
public:
    void Set(const cMaterialBlock& block) override;
    bool Apply(cRenderer* renderer) override;

private:
    D3DMATERIAL8 m_material = {};
};

class cMaterialManager : public cSingleton<cMaterialManager> {
public:
    cMaterialManager();
    virtual ~cMaterialManager();

    bool InitSystem();
    void Shutdown();

    // The id of the first free slot, marked used; 0 with a log line when all
    // are used. The slot keeps the colours it last held.
    int        CreateMaterial();
    // The slot of id 1 to 128, used or not; null with a log line otherwise.
    cMaterial* GetMaterial(int id);
    void       ReleaseMaterial(int id);
    void       ReleaseAllMaterials();

private:
    cIdPool<cDXMaterial, &cDXMaterial::IsActive> m_pool;
};

inline cMaterialManager* MaterialManager() { return cMaterialManager::m_singleton; }
