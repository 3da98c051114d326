// The sprite manager and the sprite file: "sprite" structs of the typed data
// file, each record zeroed where the file says nothing, unknown members
// skipped.
#include "rndr_sprite.h"

#include "dat_walk.h"
#include "dbg_win.h"

#include <algorithm>

namespace {

// The "uv" list, at most ten pairs; the reader logs a longer one as cut.
int ReadPairs(const cDataFile& file, int i, cSpriteDesc& desc)
{
    int pairs = 0;
    file.GetValueAs(i, DATA_TYPE_UV_ARRAY, desc.uv, sizeof(desc.uv), &pairs);
    return pairs;
}

// Frames need two pairs each and there are at most five.
void ClampFrames(cSpriteDesc& desc, int pairs)
{
    int frames = std::max(1, std::min(desc.numFrames, std::min(SPRITE_MAX_FRAMES, pairs / 2)));
    if (frames != desc.numFrames && Debug())
        Debug()->Printf("\n<< cSpriteManager::LoadSprites() - Sprite <%s> has %d frames and %d uv pairs, shows %d >>\n",
                        desc.name.c_str(), desc.numFrames, pairs, frames);
    desc.numFrames = frames;
}

cSpriteDesc ReadSprite(const cDataFile& file)
{
    cSpriteDesc desc;
    int         pairs = 0;
    ForEachMember(file, 0, [&](int i, const std::string& member) {
        if (member == "name") desc.name = DataString(file, i);
        else if (member == "texture") desc.texture = DataString(file, i);
        else if (member == "num_frames") desc.numFrames = DataInt(file, i);
        else if (member == "anim_rate") desc.animRate = DataFloat(file, i);
        else if (member == "size") desc.size = DataVec3(file, i);
        else if (member == "uv") pairs = ReadPairs(file, i, desc);
    });
    ClampFrames(desc, pairs);
    return desc;
}

} // namespace

cSpriteManager::~cSpriteManager() = default;

bool cSpriteManager::InitSystem()
{
    m_initialised = true;
    return true;
}

void cSpriteManager::Shutdown()
{
    if (!m_initialised) return;
    DeleteAllSprites();
    m_initialised = false;
}

void cSpriteManager::DeleteAllSprites()
{
    if (m_initialised) m_descs.clear();
}

bool cSpriteManager::LoadSprites(const char* fileName)
{
    ForEachStruct(fileName, "sprite", [&](const cDataFile& file) { m_descs.push_back(ReadSprite(file)); });
    return true;
}

cSpriteDesc* cSpriteManager::GetSpriteDesc(const std::string& name)
{
    for (cSpriteDesc& desc : m_descs)
        if (desc.name == name) return &desc;
    if (Debug()) Debug()->Printf("\n<< cSpriteManager::GetSpriteDesc. Sprite Load Failed: %s >>\n", name.c_str());
    return nullptr;
}
