/*
 * Steps, fires and draws a gun on behalf of its carrier. Init copies the description and builds
 * the parts, UpdateWeapon runs the timers and places the parts, and Fire launches a shell from the
 * current barrel as last placed. UpdateWeapon therefore has to run before the first Fire, or the
 * muzzle is taken from an identity transform. Fire starts the flash, recoil and ammunition belt,
 * and later UpdateWeapon calls let them die down.
 */
#include "g_weapon.h"

#include "../engine/snd_main.h"
#include "g_ammo.h"
#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_model_draw.h"

#include <d3dx8.h>

namespace {

const char  k_sourceFile[] = "CODE\\GAME\\g_weapon";
const float k_step         = 1.0f / 60.0f;
const float k_flashTime    = 0.04f;   // seconds a muzzle flash shows
const char  k_beltAction[] = "ammo_scroll";

// The muzzle-flash sprite of a kind; null for kinds that show none.
const char* FlashSpriteName(uint16_t kind)
{
    switch (kind) {
    case WEAPON_KIND_30CA: return "muzzle_flash_30ca";
    case WEAPON_KIND_50CA: return "muzzle_flash_50ca";
    case WEAPON_KIND_20MM:
    case WEAPON_KIND_40MM:
    case WEAPON_KIND_3IN:
    case WEAPON_KIND_155MM: return "muzzle_flash";
    default: return nullptr;
    }
}

bool HasBelt(uint16_t kind)
{
    return kind == WEAPON_KIND_30CA || kind == WEAPON_KIND_50CA;
}

// Applies the translation as well and divides by w, so it suits points such as a muzzle, not
// directions.
cVector3 TransformPoint(const cVector3& p, const cMatrix& m)
{
    D3DXVECTOR3 in(p.x, p.y, p.z), out;
    D3DXVec3TransformCoord(&out, &in, m);
    return cVector3(out.x, out.y, out.z);
}

// The barrels' orientation along the aim; an aim along the vertical keeps
// the forward axis it gives with z as the up direction instead.
cMatrix AimOrientation(const cVector3& aim)
{
    const cVector3 up(0.0f, 1.0f, 0.0f);
    cMatrix        orientation;
    // For a unit aim the squared cross product is the squared sine of its angle to the vertical;
    // near 0 the two vectors span no plane from which to take a side axis.
    const bool     vertical = VectorLengthSq(VectorCross(aim, up)) < 1e-12f;
    orientation.SetOrientation(aim, vertical ? cVector3(0.0f, 0.0f, 1.0f) : up);
    return orientation;
}

} // namespace

cWeapon::cWeapon() = default;

cWeapon::~cWeapon() = default;

void cWeapon::Init(const cWeaponDesc* desc)
{
    if (!desc) return;
    // A copy, so the pause and burst counted down through GetDesc belong to this weapon and leave
    // the manager's description alone.
    m_desc = *desc;
    StartActive(ENT_TYPE_WEAPON, m_desc.name);
    m_radius = m_life = m_damage = 0.0f;
    m_currentBarrel = 0;
    m_fireTimer = m_flashTimer = 0.0f;
    if (m_desc.type == "ENT_TYPE_PLAYER_WEAPON") m_type = ENT_TYPE_PLAYER_WEAPON;
    else if (m_desc.type == "ENT_TYPE_FRIEND_WEAPON") m_type = ENT_TYPE_FRIEND_WEAPON;
    else if (m_desc.type == "ENT_TYPE_ENEMY_WEAPON") m_type = ENT_TYPE_ENEMY_WEAPON;

    if (IsNameSet(m_desc.sound) && SoundPlayer()) m_desc.soundHandle = SoundPlayer()->LoadSound(m_desc.sound, 0, 0);

    // Decided before the parts are set up, because SetUpPart reads m_hasFlash to choose whether a
    // barrel gets a sprite.
    m_hasFlash = FlashSpriteName(m_desc.kind) != nullptr;
    for (uint32_t i = 0; i < m_desc.barrelCount; ++i) SetUpPart(m_barrels[i], m_desc.barrels[i], true);
    for (uint32_t i = 0; i < m_desc.baseCount; ++i) SetUpPart(m_bases[i], m_desc.bases[i], false);
}

void cWeapon::SetUpPart(cPart& part, const cBarrelDesc& desc, bool barrel)
{
    if (IsNameSet(desc.modelName) && ModelManager()) part.model.Create(ModelManager()->GetModelDesc(desc.modelName));
    if (barrel && m_hasFlash && SpriteManager()) {
        part.flash.Create(SpriteManager()->GetSpriteDesc(FlashSpriteName(m_desc.kind)), cVector3(0.0f));
        part.flash.SetVisible(false);
    }
    if (ShaderManager()) part.shader.Create(ShaderManager()->GetShaderDesc("lens_flare"));
    part.transform.Identity();
    part.recoilOffset = cVector3(0.0f);
}

bool cWeapon::Fire(const cVector3& direction)
{
    if (m_state != ENT_STATE_ACTIVE || m_fireTimer > 0.0f || m_desc.barrelCount == 0) return false;
    m_fireTimer = m_desc.fireRate;
    cPart&         barrel = m_barrels[m_currentBarrel];
    const cVector3 muzzle = TransformPoint(m_desc.barrels[m_currentBarrel].ammoPos, barrel.transform);

    const cAmmoDesc* ammo = AmmoManager() ? AmmoManager()->GetAmmoDesc(m_desc.ammo) : nullptr;
    // With no ammunition description or entity manager no shell is made, yet the shot still
    // counts: timer, flash and recoil run and the result is true.
    if (ammo && EntityManager()) {
        cAmmo* shell = new cAmmo;
        shell->Init(ammo, muzzle, direction);
        EntityManager()->AddEntity(shell);
    }
    if (m_hasFlash) {
        barrel.flash.SetPosition(muzzle);
        barrel.flash.SetVisible(true);
    }
    m_flashTimer = k_flashTime;
    barrel.recoilOffset = m_desc.barrels[m_currentBarrel].recoil;
    // Two barrels take turns, 0, 1, 0; a single barrel wraps back to itself.
    if (++m_currentBarrel >= m_desc.barrelCount) m_currentBarrel = 0;
    if (HasBelt(m_desc.kind)) SetBeltRunning(true);
    return true;
}

void cWeapon::SetBeltRunning(bool running)
{
    for (uint32_t i = 0; i < m_desc.baseCount; ++i) m_bases[i].model.SetMeshActionActive(k_beltAction, running ? 1 : 0);
}

void cWeapon::ShowFlashes(bool shown)
{
    for (uint32_t i = 0; i < m_desc.barrelCount; ++i) m_barrels[i].flash.SetVisible(shown);
}

void cWeapon::UpdateWeapon(const cMatrix& frame, const cVector3& aim)
{
    if (m_state != ENT_STATE_ACTIVE) return;
    // With a fireRate of 0.04 the timer goes 0.023, 0.007, -0.01, so the gun is ready on the third
    // step. The step after that sets it to 0 and stops the belt, unless a new shot has restarted
    // the timer, which keeps the belt running through steady fire.
    if (m_fireTimer > 0.0f) {
        m_fireTimer -= k_step;
    } else if (m_fireTimer < 0.0f) {
        m_fireTimer = 0.0f;
        if (HasBelt(m_desc.kind)) SetBeltRunning(false);
    }
    if (m_flashTimer > 0.0f) m_flashTimer -= k_step;
    // One timer serves all barrels, so a new shot also prolongs a flash still showing on the other
    // barrel.
    if (m_hasFlash && m_flashTimer < 0.0f) ShowFlashes(false);

    const cMatrix orientation = AimOrientation(aim);
    for (uint32_t i = 0; i < m_desc.barrelCount; ++i) {
        cPart& barrel = m_barrels[i];
        // Scaled before the barrel is placed: a recoil of 2 with a rate of 0.5 shows as 1, then
        // 0.5, then 0.25.
        barrel.recoilOffset = barrel.recoilOffset * m_desc.barrels[i].recoilRate;
        PlacePart(barrel, m_desc.barrels[i], frame, orientation);
        if (m_hasFlash) barrel.flash.Update();
    }
    for (uint32_t i = 0; i < m_desc.baseCount; ++i) PlacePart(m_bases[i], m_desc.bases[i], frame, orientation);
}

void cWeapon::PlacePart(cPart& part, const cBarrelDesc& desc, const cMatrix& frame, const cMatrix& orientation)
{
    // The offset acts first on a point, the carrier's frame last.
    part.transform = frame;
    part.transform.PreMultiply(orientation);
    // Position and recoil are both given in the gun's frame, so they turn with the aim. Fire sets
    // recoil on barrels alone, which leaves the bases at their described position.
    part.transform.Translate(desc.pos + part.recoilOffset);
    part.model.Update();
}

void cWeapon::Render(cRenderer* renderer)
{
    if (m_state != ENT_STATE_ACTIVE) return;
    for (uint32_t i = 0; i < m_desc.barrelCount; ++i) {
        DrawModelAt(renderer, m_barrels[i].model, m_barrels[i].transform,
                    {"cWeapon::Render()", "Error setting world transform.", k_sourceFile, __LINE__});
        // Below medium detail the flashes are not drawn, though their timer and sprites are still
        // updated.
        if (Game()->GetLod() >= INTERFACE_LOD_MEDIUM && m_hasFlash) m_barrels[i].flash.Render(renderer);
    }
    for (uint32_t i = 0; i < m_desc.baseCount; ++i)
        DrawModelAt(renderer, m_bases[i].model, m_bases[i].transform,
                    {"cWeapon::Render()", "Error setting world transform.", k_sourceFile, __LINE__});
}
