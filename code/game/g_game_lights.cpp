// The scene's colours and lights: ambient, clear colour and sun, the blood
// mode of a lost gun position, and the short explosion and gun-flash lights.
#include "g_game.h"
#include "g_interface.h"

#include "../engine/r_maindx.h"
#include "../engine/rndr_light.h"

namespace {

// Drives the scene's named lights and keeps the values needed to put them back. SetAmbient,
// SetClearColor and SetSun store the level's colours as well as applying them; SetBloodMode
// overrides what is shown but leaves those stored values alone, and ClearBloodMode restores from
// them. The explosion and gun-flash lights are set at high detail only, and ResetLights turns them
// off together with the tracers.
const D3DCOLORVALUE k_black = {0.0f, 0.0f, 0.0f, 0.0f};
const D3DCOLORVALUE k_sunSpecular = {0.1f, 0.1f, 0.1f, 1.0f};

// Can be null, so callers test the result before using it.
cLight* Light(const char* name)
{
    return LightManager() ? LightManager()->GetLight(name) : nullptr;
}

void SetSunlight(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 direction)
{
    if (cLight* sun = Light("sunlight")) sun->CreateDirectional(ambient, diffuse, specular, direction);
}

void SetRendererAmbient(float r, float g, float b)
{
    if (Renderer()) Renderer()->SetAmbientLight(r, g, b);
}

} // namespace

// The light is only made black with no range, so a later call can find it by name and light it
// again.
void cGame::TurnOffLight(const char* name)
{
    if (cLight* light = Light(name)) light->CreatePoint(k_black, k_black, k_black, cVector3(0.0f), 0.0f, 0.0f);
}

void cGame::SetDefaultShader()
{
    m_defaultShader.Set();
}

int cGame::GetLod()
{
    return m_pInterface ? m_pInterface->GetLod() : INTERFACE_LOD_HIGH;
}

void cGame::SetAmbient(float r, float g, float b)
{
    m_ambient = cVector3(r, g, b);
    SetRendererAmbient(r, g, b);
}

void cGame::SetClearColor(float r, float g, float b)
{
    m_clearColor = cVector3(r, g, b);
    // This copy survives blood mode, which overwrites m_clearColor alone.
    m_levelClearColor = m_clearColor;
}

void cGame::SetSun(float r, float g, float b, cVector3 direction)
{
    m_sunColor = cVector3(r, g, b);
    // Kept at 1000 times the given length; the blood mode functions divide by 1000 to get the
    // direction back.
    m_sunDir = direction * 1000.0f;
    SetSunlight(k_black, {r, g, b, 1.0f}, k_sunSpecular, direction);
}

// The clear colour is all but black on its 0 to 255 scale: the red comes from
// the lights.
void cGame::SetBloodMode(float r, float g, float b)
{
    m_bloodMode = true;
    m_clearColor = cVector3(1.0f, 0.0f, 0.0f);
    SetRendererAmbient(1.0f, 0.0f, 0.0f);
    SetSunlight({1.0f, 0.0f, 0.0f, 1.0f}, {r, g, b, 1.0f}, {1.0f, 0.1f, 0.1f, 1.0f}, m_sunDir / 1000.0f);
}

void cGame::ClearBloodMode()
{
    m_bloodMode = false;
    m_clearColor = m_levelClearColor;
    SetRendererAmbient(m_ambient.x, m_ambient.y, m_ambient.z);
    SetSunlight(k_black, {m_sunColor.x, m_sunColor.y, m_sunColor.z, 1.0f}, k_sunSpecular, m_sunDir / 1000.0f);
}

void cGame::ResetLights()
{
    m_explosionPos = cVector3(0.0f);
    m_explosionLight = false;
    m_gunFlash = false;
    m_tracerLight[0] = m_tracerLight[1] = false;
    m_explosionIntensity = 0.0f;
    for (const char* name : {"gunflash", "tracer0", "tracer1", "explode"}) TurnOffLight(name);
}

void cGame::SetExplosionLight(cVector3 position)
{
    if (GetLod() != INTERFACE_LOD_HIGH) return;
    // Ground below 0 counts as 0. A point at y 5 over ground 12 is lifted to 12 and lit at 42; a
    // point at -5 over ground -20 is lit at 30.
    float ground = (float)GetHeight(position);
    if (ground < 0.0f) ground = 0.0f;
    if (position.y < ground) position.y = ground;
    position.y += 30.0f;
    // Only the position, flag and starting intensity are recorded here; the "explode" light itself
    // is not touched.
    m_explosionPos = position;
    m_explosionLight = true;
    m_explosionIntensity = 180.0f;
}

void cGame::SetGunFlash(cVector3 position)
{
    if (GetLod() != INTERFACE_LOD_HIGH) return;
    m_gunFlash = true;
    if (cLight* flash = Light("gunflash"))
        flash->CreatePoint(k_black, {1.0f, 1.0f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, position, 0.1f, 300.0f);
}

void cGame::ClearGunFlash()
{
    m_gunFlash = false;
    TurnOffLight("gunflash");
}
