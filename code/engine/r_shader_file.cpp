// The shader file: "shader" structs of the typed data file, each member
// optional, nested structs possibly repeated, unknown members skipped.
#include "r_shader.h"

#include "dat_walk.h"

namespace {

// A vec3 member into red, green and blue; its "_a" float into alpha.
bool ReadColour(const cDataFile& file, int i, const std::string& member, const char* colour, D3DCOLORVALUE& out)
{
    // True means the member was consumed. For "ambient", the vector's x, y and z become red, green
    // and blue, and "ambient_a" supplies alpha; if that member is absent, alpha stays 0, not 1.
    if (member == colour) {
        cVector3 v = DataVec3(file, i);
        out.r = v.x;
        out.g = v.y;
        out.b = v.z;
        return true;
    }
    if (member == std::string(colour) + "_a") {
        out.a = DataFloat(file, i);
        return true;
    }
    return false;
}

// A second "material" overwrites the first member by member.
void ReadMaterial(const cDataFile& file, int at, cShaderDesc& desc)
{
    // Set even when the struct is empty, so such a shader still gets a material, with all its
    // values 0.
    desc.hasMaterial   = 1;
    cShaderMaterial& m = desc.material;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        // The chain stops at the first colour that takes the member; a member that none of them
        // takes is then compared with "power".
        if (ReadColour(file, i, member, "ambient", m.ambient) || ReadColour(file, i, member, "diffuse", m.diffuse) ||
            ReadColour(file, i, member, "emissive", m.emissive) ||
            ReadColour(file, i, member, "specular", m.specular))
            return;
        if (member == "power") m.power = DataFloat(file, i);
    });
}

// Without a "stage" member the texture goes on stage 0, and without a "type" it is loaded as an
// ordinary texture. texId stays 0 until the shader is recorded.
cShaderTexture ReadTexture(const cDataFile& file, int at)
{
    cShaderTexture entry;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        if (member == "texture") entry.texture = DataString(file, i);
        else if (member == "type") entry.type = DataString(file, i);
        else if (member == "stage") entry.stage = DataInt(file, i);
    });
    return entry;
}

// Both value forms are kept, because which one counts depends on the keyword: CULLMODE is looked
// up by strvalue, ZENABLE takes value. Keywords are not checked here but when the state is
// recorded.
cShaderRenderState ReadRenderState(const cDataFile& file, int at)
{
    cShaderRenderState entry;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        if (member == "type") entry.type = DataString(file, i);
        else if (member == "strvalue") entry.strvalue = DataString(file, i);
        else if (member == "value") entry.value = DataInt(file, i);
    });
    return entry;
}

// A missing "stage" means stage 0, so states meant for a second stage have to name it.
cShaderTextureState ReadTextureState(const cDataFile& file, int at)
{
    cShaderTextureState entry;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        if (member == "stage") entry.stage = DataInt(file, i);
        else if (member == "type") entry.type = DataString(file, i);
        else if (member == "strvalue") entry.strvalue = DataString(file, i);
        else if (member == "val") entry.val = DataInt(file, i);
    });
    return entry;
}

// Textures and states are appended as they are met and later recorded in that order, so if two
// entries set the same state, the later one takes effect. Repeated materials merge into one
// instead. The state block handle stays 0, which marks the description as not yet recorded.
cShaderDesc ReadShader(const cDataFile& file)
{
    cShaderDesc desc;
    ForEachMember(file, 0, [&](int i, const std::string& member) {
        if (member == "name") desc.name = DataString(file, i);
        else if (member == "type") desc.type = DataString(file, i);
        else if (IsStructEntry(file, i, "material")) ReadMaterial(file, i, desc);
        else if (IsStructEntry(file, i, "texture")) desc.textures.push_back(ReadTexture(file, i));
        else if (IsStructEntry(file, i, "renderstate")) desc.renderStates.push_back(ReadRenderState(file, i));
        else if (IsStructEntry(file, i, "texturestate")) desc.textureStates.push_back(ReadTextureState(file, i));
    });
    return desc;
}

} // namespace

// Appends without looking for duplicates; GetShaderDesc returns the first match, so a repeated
// name does not replace the earlier shader.
void ReadShaderFile(const char* fileName, std::deque<cShaderDesc>& descs)
{
    ForEachStruct(fileName, "shader", [&](const cDataFile& file) { descs.push_back(ReadShader(file)); });
}
