// Lights: cLight keeps a light's colours and geometry, CDXLight mirrors them
// into a Direct3D light and sets it on the device, and cLightManager keeps
// the program's named lights in a list whose position is each light's
// Direct3D light index.
#pragma once

#include "m_vector.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8types.h>

#include <string>
#include <vector>

class cRenderer;

enum {
    LIGHT_TYPE_NONE        = 0,   // not yet created
    LIGHT_TYPE_POINT       = 1,
    LIGHT_TYPE_SPOT        = 2,
    LIGHT_TYPE_DIRECTIONAL = 3,
    LIGHT_TYPE_AMBIENT     = 4,   // never applied to the device
};

class cLight : public cBaseObject {
public:
    cLight();
    explicit cLight(std::string name);
    ~cLight() override;

    virtual void CreateAmbient(float r, float g, float b, float a);
    virtual void CreateAmbientFromColor(D3DCOLORVALUE colour);
    virtual void CreateDirectional(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular,
                                   cVector3 direction);
    virtual void CreatePoint(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular,
                             cVector3 position, float attenuation, float range);
    virtual void CreateSpot(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular,
                            cVector3 position, cVector3 direction, float attenuation, float range);
    virtual void SetAmbient(float r, float g, float b, float a);
    virtual void SetAmbientFromColor(D3DCOLORVALUE colour);
    virtual void SetDiffuse(float r, float g, float b, float a);
    virtual void SetDiffuseFromColor(D3DCOLORVALUE colour);
    virtual void SetSpecular(float r, float g, float b, float a);
    virtual void SetSpecularFromColor(D3DCOLORVALUE colour);
    virtual D3DCOLORVALUE GetAmbient() { return m_ambient; }
    virtual D3DCOLORVALUE GetDiffuse() { return m_diffuse; }
    virtual D3DCOLORVALUE GetSpecular() { return m_specular; }
    virtual void SetPosition(cVector3 position);
    virtual void SetDirection(cVector3 direction);
    virtual cVector3 GetPosition() { return m_position; }
    virtual cVector3 GetDirection() { return m_direction; }
    virtual void SetRange(float range);
    virtual float GetRange() { return m_range; }
    virtual void SetAttenuation(float attenuation);
    virtual float GetAttenuation() { return m_attenuation; }
    // Sets the light on the device at its index.
    virtual bool Apply(cRenderer* renderer) = 0;

    int         GetType() const { return m_type; }
    void        SetIndex(int index) { m_index = index; }
    std::string GetName() const { return m_name; }
    bool        Activate();
    bool        Activate(std::string name);
    void        Deactivate() { m_active = 0; }

protected:
    std::string   m_name;
    int           m_type = LIGHT_TYPE_NONE;
    D3DCOLORVALUE m_ambient;
    D3DCOLORVALUE m_diffuse;
    D3DCOLORVALUE m_specular;
    cVector3      m_position;
    cVector3      m_direction;
    float         m_range;
    float         m_attenuation;
    int           m_index;   // in the light manager's list = Direct3D light index
};

class CDXLight : public cLight {
public:
    CDXLight();
    explicit CDXLight(std::string name);

    void CreateDirectional(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular,
                           cVector3 direction) override;
    void CreatePoint(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 position,
                     float attenuation, float range) override;
    void CreateSpot(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 position,
                    cVector3 direction, float attenuation, float range) override;
    void SetAmbientFromColor(D3DCOLORVALUE colour) override;
    void SetDiffuseFromColor(D3DCOLORVALUE colour) override;
    void SetSpecularFromColor(D3DCOLORVALUE colour) override;
    void SetPosition(cVector3 position) override;
    void SetDirection(cVector3 direction) override;
    void SetRange(float range) override;
    void SetAttenuation(float attenuation) override;
    // The device always gets range 1000 and Attenuation0 = the attenuation;
    // the other terms stay as the create and set operations left them.
    bool Apply(cRenderer* renderer) override;

private:
    D3DLIGHT8 m_light = {};   // zero until created: a light applied before creation is black
};

class cLightManager : public cSingleton<cLightManager> {
public:
    virtual ~cLightManager();

    bool InitSystem();
    void Shutdown();

    // The manager owns the light from here; its index is its list position.
    void    AddLight(cLight* light);
    // The first light of that exact name, or null with a log line.
    cLight* GetLight(std::string name);
    bool    RemoveLight(std::string name);
    void    DeleteAllLights();
    // Every light but the ambient ones, in list order.
    void    ApplyLights(cRenderer* renderer);

private:
    bool                 m_initialised = false;
    std::vector<cLight*> m_lights;
};

inline cLightManager* LightManager() { return cLightManager::m_singleton; }
