/*
 * Holds a light's settings twice, in the engine's own members and in a Direct3D structure, and
 * sends them to the device on request. The directional, point and spot create calls fill both
 * copies; some setters change both, while the float colour setters change the engine's copy alone.
 * Apply evens this out by copying the engine's members over the structure before sending it. The
 * manager owns the lights, finds them by name and applies them in list order.
 */
#include "rndr_light.h"

#include "dbg_win.h"
#include "r_maindx.h"

namespace {

D3DCOLORVALUE Colour(float r, float g, float b, float a)
{
    return D3DCOLORVALUE{r, g, b, a};
}

D3DVECTOR ToD3D(const cVector3& v)
{
    return D3DVECTOR{v.x, v.y, v.z};
}

} // namespace

cLight::cLight() : cLight(std::string())
{
}

// Colours, vectors and numbers start at zero and the type stays LIGHT_TYPE_NONE, so a name alone
// does not make a usable light: a create call must follow.
cLight::cLight(std::string name)
    : m_name(std::move(name)), m_ambient(), m_diffuse(), m_specular(), m_position(0.0f), m_direction(0.0f),
      m_range(0.0f), m_attenuation(0.0f), m_index(0)
{
    m_kind = BASE_OBJECT_LIGHT;
}

cLight::~cLight()
{
    m_active = 0;
}

// CDXLight does not override the ambient create calls, so its Direct3D structure is left
// untouched. That is enough because ApplyLights passes over this type.
void cLight::CreateAmbient(float r, float g, float b, float a)
{
    m_type    = LIGHT_TYPE_AMBIENT;
    m_ambient = Colour(r, g, b, a);
}

void cLight::CreateAmbientFromColor(D3DCOLORVALUE colour)
{
    m_type    = LIGHT_TYPE_AMBIENT;
    m_ambient = colour;
}

// Members this kind does not use, such as position and range, keep what an earlier create call or
// setter gave them.
void cLight::CreateDirectional(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular,
                               cVector3 direction)
{
    m_type      = LIGHT_TYPE_DIRECTIONAL;
    m_ambient   = ambient;
    m_diffuse   = diffuse;
    m_specular  = specular;
    m_direction = direction;
}

void cLight::CreatePoint(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 position,
                         float attenuation, float range)
{
    m_type        = LIGHT_TYPE_POINT;
    m_ambient     = ambient;
    m_diffuse     = diffuse;
    m_specular    = specular;
    m_position    = position;
    m_attenuation = attenuation;
    m_range       = range;
}

void cLight::CreateSpot(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 position,
                        cVector3 direction, float attenuation, float range)
{
    m_type        = LIGHT_TYPE_SPOT;
    m_ambient     = ambient;
    m_diffuse     = diffuse;
    m_specular    = specular;
    m_position    = position;
    m_direction   = direction;
    m_attenuation = attenuation;
    m_range       = range;
}

// The float setters write the engine's copy only, and CDXLight overrides just the FromColor forms.
// A colour set here therefore reaches the Direct3D structure at the next Apply.
void cLight::SetAmbient(float r, float g, float b, float a) { m_ambient = Colour(r, g, b, a); }
void cLight::SetAmbientFromColor(D3DCOLORVALUE colour) { m_ambient = colour; }
void cLight::SetDiffuse(float r, float g, float b, float a) { m_diffuse = Colour(r, g, b, a); }
void cLight::SetDiffuseFromColor(D3DCOLORVALUE colour) { m_diffuse = colour; }
void cLight::SetSpecular(float r, float g, float b, float a) { m_specular = Colour(r, g, b, a); }
void cLight::SetSpecularFromColor(D3DCOLORVALUE colour) { m_specular = colour; }
void cLight::SetPosition(cVector3 position) { m_position = position; }
void cLight::SetDirection(cVector3 direction) { m_direction = direction; }
void cLight::SetRange(float range) { m_range = range; }
void cLight::SetAttenuation(float attenuation) { m_attenuation = attenuation; }

bool cLight::Activate()
{
    m_active = 1;
    return true;
}

// Renames the light as well, which changes the key that GetLight and RemoveLight search by.
bool cLight::Activate(std::string name)
{
    m_name = std::move(name);
    return Activate();
}

CDXLight::CDXLight() = default;

CDXLight::CDXLight(std::string name) : cLight(std::move(name))
{
}

void CDXLight::CreateDirectional(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular,
                                 cVector3 direction)
{
    cLight::CreateDirectional(ambient, diffuse, specular, direction);
    // Cleared first so that nothing from a former kind survives, for example the cone angles of a
    // light that was a spot before.
    m_light           = {};
    m_light.Type      = D3DLIGHT_DIRECTIONAL;
    m_light.Ambient   = ambient;
    m_light.Diffuse   = diffuse;
    m_light.Specular  = specular;
    m_light.Direction = ToD3D(direction);
}

void CDXLight::CreatePoint(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 position,
                           float attenuation, float range)
{
    cLight::CreatePoint(ambient, diffuse, specular, position, attenuation, range);
    m_light              = {};
    m_light.Type         = D3DLIGHT_POINT;
    m_light.Ambient      = ambient;
    m_light.Diffuse      = diffuse;
    m_light.Specular     = specular;
    m_light.Position     = ToD3D(position);
    // Attenuation1 is the factor of distance. Apply later puts the same value in the constant
    // term, so a point light created with 0.5 is scaled at distance 3 by 1 / (0.5 + 0.5 * 3) =
    // 0.5.
    m_light.Attenuation1 = attenuation;
    m_light.Range        = range;
}

void CDXLight::CreateSpot(D3DCOLORVALUE ambient, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, cVector3 position,
                          cVector3 direction, float attenuation, float range)
{
    cLight::CreateSpot(ambient, diffuse, specular, position, direction, attenuation, range);
    m_light              = {};
    m_light.Type         = D3DLIGHT_SPOT;
    m_light.Ambient      = ambient;
    m_light.Diffuse      = diffuse;
    m_light.Specular     = specular;
    m_light.Position     = ToD3D(position);
    m_light.Direction    = ToD3D(direction);
    m_light.Attenuation0 = attenuation;
    m_light.Range        = range;
    // Every spot light gets the same cone. Theta and Phi are the inner and outer angles in
    // radians, and Direct3D needs Theta no larger than Phi. Apply leaves these three fields alone,
    // so they last until the next create call.
    m_light.Falloff      = 100.0f;
    m_light.Theta        = 0.8f;
    m_light.Phi          = 1.0f;
}

void CDXLight::SetAmbientFromColor(D3DCOLORVALUE colour)
{
    cLight::SetAmbientFromColor(colour);
    m_light.Ambient = colour;
}

void CDXLight::SetDiffuseFromColor(D3DCOLORVALUE colour)
{
    cLight::SetDiffuseFromColor(colour);
    m_light.Diffuse = colour;
}

void CDXLight::SetSpecularFromColor(D3DCOLORVALUE colour)
{
    cLight::SetSpecularFromColor(colour);
    m_light.Specular = colour;
}

void CDXLight::SetPosition(cVector3 position)
{
    cLight::SetPosition(position);
    m_light.Position = ToD3D(position);
}

void CDXLight::SetDirection(cVector3 direction)
{
    cLight::SetDirection(direction);
    m_light.Direction = ToD3D(direction);
}

void CDXLight::SetRange(float range)
{
    cLight::SetRange(range);
    m_light.Range = range;
}

void CDXLight::SetAttenuation(float attenuation)
{
    cLight::SetAttenuation(attenuation);
    m_light.Attenuation1 = attenuation;
}

// Returns false only for a null renderer; the outcome of the two device calls is not reported.
bool CDXLight::Apply(cRenderer* renderer)
{
    if (!renderer) return false;
    // The engine's members win over whatever the structure held. Type, Attenuation1 and the cone
    // are not copied, so they must already be right from the create call.
    m_light.Ambient      = m_ambient;
    m_light.Diffuse      = m_diffuse;
    m_light.Specular     = m_specular;
    m_light.Position     = ToD3D(m_position);
    m_light.Direction    = ToD3D(m_direction);
    m_light.Attenuation0 = m_attenuation;
    m_light.Range        = 1000.0f;
    DXRenderer(renderer)->EnableLight(m_index, true);
    DXRenderer(renderer)->SetLight(&m_light, m_index);
    return true;
}

// Does not look at m_initialised, so lights added without InitSystem are freed too. After Shutdown
// the list is empty and this does nothing.
cLightManager::~cLightManager()
{
    DeleteAllLights();
}

bool cLightManager::InitSystem()
{
    m_initialised = true;
    // Only sets memory aside: the size stays 0, so the first light still gets index 0, and the
    // list can grow past 8.
    m_lights.reserve(8);
    return true;
}

void cLightManager::Shutdown()
{
    if (!m_initialised) return;
    DeleteAllLights();
    m_initialised = false;
}

// The light must not be null, must come from new and must be added once only, since the manager
// deletes each entry. The index is the size before the push: with two lights present the new one
// gets 2.
void cLightManager::AddLight(cLight* light)
{
    light->SetIndex((int)m_lights.size());
    m_lights.push_back(light);
}

// With two lights of one name the later one cannot be reached here until the first is removed.
cLight* cLightManager::GetLight(std::string name)
{
    for (cLight* light : m_lights)
        if (light->GetName() == name) return light;
    if (Debug()) Debug()->Printf("\n<< cLightManager::GetLight() - Unknown light <%s> >>\n", name.c_str());
    return nullptr;
}

bool cLightManager::RemoveLight(std::string name)
{
    for (auto it = m_lights.begin(); it != m_lights.end(); ++it) {
        if ((*it)->GetName() == name) {
            // Deleted before the erase, which drops the manager's only pointer to it. The loop
            // must end at once because the erase invalidates the iterator.
            delete *it;
            m_lights.erase(it);
            return true;
        }
    }
    return false;
}

void cLightManager::DeleteAllLights()
{
    for (cLight* light : m_lights) {
        light->Deactivate();
        delete light;
    }
    // Without this the list would keep dangling pointers, and the destructor would delete them
    // again after a Shutdown.
    m_lights.clear();
}

void cLightManager::ApplyLights(cRenderer* renderer)
{
    // The type is the only test, so the active flag has no say in what is applied.
    for (cLight* light : m_lights)
        if (light->GetType() != LIGHT_TYPE_AMBIENT) light->Apply(renderer);
}
