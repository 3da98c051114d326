// Lights, materials, textures and meshes on the real device: what reaches the
// device, the pools' ids and limits, normal maps, and meshes read from X files.
#include "render_fixture.h"

#include <math.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises the managers through small inputs built in code, then judges them by returned ids and
// flags, by log text and by state read back from the Direct3D 8 device. Files are written with
// forward slashes and mostly loaded with backslashes, and the loaded spelling is the name a
// manager compares. Ids are handed out in order from 1, so the ids a test expects depend on the
// loads made before in that test. The log accumulates, so ClearLog() comes before a comparison
// with the whole log text.
D3DCOLORVALUE Colour(float r, float g, float b, float a)
{
    return D3DCOLORVALUE{r, g, b, a};
}

// An uncompressed 32-bit TGA, rows top-down; pixel(x, y) gives 0xAARRGGBB.
std::string Tga(int width, int height, const std::function<DWORD(int, int)>& pixel)
{
    // An initialiser list is used because the header is full of zero bytes, which would end a
    // plain string literal. The 2 in the third byte marks uncompressed true colour.
    std::string out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Sizes go low byte first, so a width of 4 becomes 4, 0. The 32 is bits per pixel; 0x28 is 8
    // alpha bits plus the 0x20 bit for a top-left origin, without which row 0 would be the bottom
    // row.
    out += {(char)(width & 255), (char)(width >> 8), (char)(height & 255), (char)(height >> 8), 32, 0x28};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            DWORD p = pixel(x, y);
            // The bytes of a pixel go out as blue, green, red, alpha: 0xFF336699 is stored as 99
            // 66 33 FF.
            out += {(char)(p & 255), (char)((p >> 8) & 255), (char)((p >> 16) & 255), (char)(p >> 24)};
        }
    }
    return out;
}

// A unit quad facing -z, without normals, its corners' u 0 or 1.
const char k_quadFile[] = "xof 0302txt 0032\n"
                          "Mesh Quad {\n 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;;\n 1; 4;0,1,2,3;;\n"
                          " MeshTextureCoords { 4; 0;1;, 0;0;, 1;0;, 1;1;; }\n}\n";

// The alpha byte of a height: trunc(red / 255 x 255) in single precision.
DWORD Alpha(int red)
{
    // The division and multiplication stay in float and are not cancelled out, so that any
    // rounding loss before the truncation appears in the expected value too.
    return (DWORD)((float)red / 255.0f * 255.0f);
}

// Adds read-back helpers to the renderer fixture. Both return an empty vector when the data can't
// be reached, so a caller has to check the size before indexing, and both need a valid id because
// the looked-up object is used without a null test.
class ResourcesTest : public RendererTest {
protected:
    // Level 0 of a loaded texture, read through the device's stage 0.
    std::vector<DWORD> TexturePixels(int id, UINT& width)
    {
        std::vector<DWORD> pixels;
        // Binding through the texture's own Set() and asking the device for it back gives the
        // Direct3D object. Stage 0 keeps this texture afterwards.
        m_textures->GetTexture(id)->Set(m_renderer.get(), 0);
        IDirect3DBaseTexture8* base = nullptr;
        Device()->GetTexture(0, &base);
        if (!base) return pixels;
        IDirect3DTexture8* texture = static_cast<IDirect3DTexture8*>(base);
        D3DSURFACE_DESC desc = {};
        texture->GetLevelDesc(0, &desc);
        D3DLOCKED_RECT locked = {};
        if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
            // A row in memory may be longer than width x 4 bytes, so each row's start is worked
            // out from Pitch. The DWORD cast makes this valid for 32-bit formats only.
            for (UINT y = 0; y < desc.Height; ++y)
                for (UINT x = 0; x < desc.Width; ++x)
                    pixels.push_back(((const DWORD*)((const BYTE*)locked.pBits + y * locked.Pitch))[x]);
            texture->UnlockRect(0);
        }
        width = desc.Width;
        // The device's GetTexture() added a reference; without this release the texture would stay
        // alive after its manager let go of it.
        base->Release();
        return pixels;
    }
    // The drawable mesh's vertices: 8 floats each.
    std::vector<float> MeshVertices(int id)
    {
        std::vector<float> floats;
        ID3DXMesh* mesh = static_cast<cDXMesh*>(m_meshes->GetMesh(id))->GetD3DXMesh();
        BYTE* data = nullptr;
        if (!mesh || FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data))) return floats;
        // The factor 8 holds for a 32-byte vertex: floats 0 to 2 are the position, 3 to 5 the
        // normal, 6 and 7 the texture coordinates.
        floats.assign((const float*)data, (const float*)data + mesh->GetNumVertices() * 8);
        mesh->UnlockVertexBuffer();
        return floats;
    }
};

} // namespace

TEST_F(ResourcesTest, LightsReachTheDeviceAtTheirIndex)
{
    auto* sun = new CDXLight("sun");
    sun->CreateDirectional(Colour(0.1f, 0.1f, 0.1f, 1), Colour(1, 1, 1, 1), Colour(0, 0, 0, 0), cVector3(0, -1, 0));
    auto* ambient = new CDXLight("ambient");
    ambient->CreateAmbient(0.5f, 0.5f, 0.5f, 1);
    auto* flash = new CDXLight("flash");
    flash->CreatePoint(Colour(0, 0, 0, 0), Colour(1, 1, 0.5f, 1), Colour(0.5f, 0.5f, 0.5f, 1), cVector3(1, 2, 3), 0.25f,
                       50);
    // A name already in use is accepted. Lookups answer with the light added first, and twin
    // becomes reachable by name once that one is removed.
    auto* twin = new CDXLight("sun");
    // The order of this list fixes the device indices: sun 0, ambient 1, flash 2, twin 3. The
    // casts give the list one element type.
    for (cLight* light : {(cLight*)sun, (cLight*)ambient, (cLight*)flash, (cLight*)twin}) m_lights->AddLight(light);
    EXPECT_EQ(m_lights->GetLight("sun"), sun);
    EXPECT_EQ(m_lights->GetLight("Sun"), nullptr);
    EXPECT_NE(Log().find("\n<< cLightManager::GetLight() - Unknown light <Sun> >>\n"), std::string::npos);

    // The range given here is not what the device shows: Range is expected to read 1000, with 0.25
    // as both constant and linear attenuation and 0 as quadratic.
    flash->SetRange(50);
    m_lights->ApplyLights(m_renderer.get());
    D3DLIGHT8 light = {};
    ASSERT_EQ(Device()->GetLight(2, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_POINT);
    EXPECT_FLOAT_EQ(light.Range, 1000.0f);
    EXPECT_FLOAT_EQ(light.Attenuation0, 0.25f);
    EXPECT_FLOAT_EQ(light.Attenuation1, 0.25f);
    EXPECT_FLOAT_EQ(light.Attenuation2, 0.0f);
    EXPECT_FLOAT_EQ(light.Position.z, 3.0f);
    EXPECT_FLOAT_EQ(light.Diffuse.b, 0.5f);
    BOOL on = FALSE;
    Device()->GetLightEnable(2, &on);
    EXPECT_TRUE(on);
    ASSERT_EQ(Device()->GetLight(0, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Direction.y, -1.0f);
    // The ambient light at index 1 never reaches the device.
    on = TRUE;
    // The device may refuse an index that was never set or report it as off, and both count.
    // Presetting the flag to TRUE keeps a successful call that wrote nothing from passing as off.
    EXPECT_TRUE(FAILED(Device()->GetLightEnable(1, &on)) || !on);

    EXPECT_TRUE(m_lights->RemoveLight("sun"));
    EXPECT_EQ(m_lights->GetLight("sun"), twin);
    EXPECT_FALSE(m_lights->RemoveLight("none"));
}

TEST_F(ResourcesTest, MaterialPoolAndPowerZeroOnTheDevice)
{
    // Takes every slot, so the next request must fail. Ids start at 1, which leaves 0 free to mean
    // failure.
    for (int i = 1; i <= MATERIAL_POOL_SIZE; ++i) ASSERT_EQ(m_materials->CreateMaterial(), i);
    ClearLog();
    EXPECT_EQ(m_materials->CreateMaterial(), 0);
    EXPECT_NE(Log().find("\n<< cMaterialManager::CreateMaterial() - No more available materials >>\n"),
              std::string::npos);
    // With the pool full, 5 is the only free slot, so the next material has to get exactly that
    // id.
    m_materials->ReleaseMaterial(5);
    EXPECT_EQ(m_materials->CreateMaterial(), 5);
    for (int bad : {0, 129, -1}) {
        ClearLog();
        EXPECT_EQ(m_materials->GetMaterial(bad), nullptr);
        EXPECT_EQ(Log(), "\n<< cMaterialManager::GetMaterial() - mtrlId not valid. >>\n");
    }

    cMaterial* m = m_materials->GetMaterial(5);
    m->SetDiffuse(0.5f, 0.25f, 1, 1);
    m->SetEmissive(0, 0.125f, 0, 1);
    m->SetPower(20);
    ASSERT_TRUE(m->Apply(m_renderer.get()));
    D3DMATERIAL8 onDevice = {};
    Device()->GetMaterial(&onDevice);
    EXPECT_FLOAT_EQ(onDevice.Diffuse.g, 0.25f);
    EXPECT_FLOAT_EQ(onDevice.Emissive.g, 0.125f);
    // The power of 20 stays in the material object, but the device receives 0. Both sides are
    // checked so that neither is changed unnoticed.
    EXPECT_FLOAT_EQ(onDevice.Power, 0.0f);
    EXPECT_FLOAT_EQ(m->GetPower(), 20.0f);
}

TEST_F(ResourcesTest, TexturesAreLoadedOncePerExactName)
{
    WriteFile("resource/textures/a.tga", Tga(8, 8, [](int, int) { return 0xFF336699u; }));
    int id = m_textures->LoadTexture("resource\\textures\\a.tga", 1);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(m_textures->LoadTexture("resource\\textures\\a.tga", 1), 1);
    // Windows opens the same file for either case, so the second id shows that the manager
    // compares names exactly.
    EXPECT_EQ(m_textures->LoadTexture("resource\\textures\\A.tga", 1), 2);   // another name, loaded again
    EXPECT_EQ(m_textures->GetTexture(1)->GetWidth(), 8u);

    ClearLog();
    EXPECT_EQ(m_textures->LoadTexture("resource\\textures\\missing.tga", 1), 0);
    EXPECT_EQ(Log(), "\n<< cTextureManager::LoadTexture. Texture Load Failed: resource\\textures\\missing.tga >>\n");
    EXPECT_FALSE(m_textures->GetTexture(3)->IsActive());   // the slot stays free
    ClearLog();
    // The path resolves to a.tga, which loads under its plain name, so the refusal comes from the
    // \"..\" in it.
    EXPECT_EQ(m_textures->LoadTexture("resource\\..\\resource\\textures\\a.tga", 1), 0);
    EXPECT_NE(Log().find("Texture Load Failed"), std::string::npos);
    for (int bad : {0, 257}) {
        ClearLog();
        EXPECT_EQ(m_textures->GetTexture(bad), nullptr);
        EXPECT_EQ(Log(), "\n<< cTextureManager::GetTexture() - texId [" + std::to_string(bad) + "/256] not valid. >>\n");
    }

    // Stage 255 is the texture's own stage.
    m_textures->GetTexture(1)->SetStage(2);
    ASSERT_TRUE(m_textures->GetTexture(1)->Set(m_renderer.get(), TEXTURE_OWN_STAGE));
    IDirect3DBaseTexture8* onStage = nullptr;
    Device()->GetTexture(2, &onStage);
    EXPECT_NE(onStage, nullptr);
    if (onStage) onStage->Release();

    m_textures->ReleaseTexture(1);
    EXPECT_FALSE(m_textures->GetTexture(1)->IsActive());
    // Slot 1 is free again, yet the answer is 2: releasing one texture neither moves nor forgets
    // the others.
    EXPECT_EQ(m_textures->LoadTexture("resource\\textures\\A.tga", 1), 2);
}

TEST_F(ResourcesTest, TheTexturePoolHolds256)
{
    // One file more than the pool holds, t0 to t256, so that the last load fails for want of a
    // slot and not for want of a file.
    for (int i = 0; i <= TEXTURE_POOL_SIZE; ++i)
        WriteFile("resource/textures/t" + std::to_string(i) + ".tga", Tga(2, 2, [](int, int) { return 0xFFFFFFFFu; }));
    for (int i = 0; i < TEXTURE_POOL_SIZE; ++i)
        ASSERT_EQ(m_textures->LoadTexture("resource\\textures\\t" + std::to_string(i) + ".tga", 1), i + 1);
    ClearLog();
    EXPECT_EQ(m_textures->LoadTexture("resource\\textures\\t256.tga", 1), 0);
    // A full pool is logged with the same text as a file that can't be loaded.
    EXPECT_EQ(Log(), "\n<< cTextureManager::LoadTexture. Texture Load Failed: resource\\textures\\t256.tga >>\n");
    EXPECT_EQ(m_textures->LoadTexture("resource\\textures\\t7.tga", 1), 8);   // loaded names still answer
}

// A height field in red becomes normals from the right and lower neighbours,
// the height in alpha; the last column and row use the pixel itself.
TEST_F(ResourcesTest, BumpMapsBecomeNormalMaps)
{
    // The expected pixels below and the DWORD reads in TexturePixels() assume this layout.
    ASSERT_EQ(m_renderer->GetTextureFormat(), D3DFMT_A8R8G8B8);
    WriteFile("resource/textures/ramp.tga", Tga(4, 4, [](int x, int) { return 0xFF000000u | (DWORD)(x * 50) << 16; }));
    WriteFile("resource/textures/flat.tga", Tga(4, 4, [](int, int) { return 0xFF640000u; }));
    int ramp = m_textures->LoadTexture("resource\\textures\\ramp.tga", TEXTURE_FLAG_NORMAL);
    int flat = m_textures->LoadTexture("resource\\textures\\flat.tga", TEXTURE_FLAG_NORMAL);
    // The capital letter keeps the lookup from matching the texture already converted, so the
    // image is loaded afresh without the flag.
    int plain = m_textures->LoadTexture("resource\\textures\\Ramp.tga", 1);   // the same file, another name
    ASSERT_TRUE(ramp && flat && plain);
    UINT width = 0;
    std::vector<DWORD> pixels = TexturePixels(flat, width);
    ASSERT_EQ(pixels.size(), 16u);
    // Equal neighbours give n = (0, 0, 1). Each component is stored as n x 127 + 128, so x and y
    // become 128 (0x80) and z becomes 255 (0xFF).
    for (DWORD p : pixels) EXPECT_EQ(p, Alpha(100) << 24 | 0x8080FFu);

    pixels = TexturePixels(ramp, width);
    ASSERT_EQ(pixels.size(), 16u);
    // Columns 0 to 2 rise by 50/255 to the right: n = (-50/255, 0, 1) normalised.
    float nx = -50.0f / 255.0f, nz = 1.0f, len = sqrtf(nx * nx + nz * nz);
    // Worked through, len is about 1.0190, red is -0.1924 x 127 + 128 = 103.56, cut to 103, and
    // blue is 0.9813 x 127 + 128 = 252.63, cut to 252. Green stays at 0x80 because the rows are
    // all alike.
    DWORD r = (DWORD)(nx / len * 127.0f + 128.0f), b = (DWORD)(nz / len * 127.0f + 128.0f);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(pixels[y * 4 + x], Alpha(x * 50) << 24 | r << 16 | 0x8000u | b) << x << "," << y;
        }
        // The last column is its own right neighbour, so the difference is 0 and the normal is
        // flat, while alpha still carries the height 3 x 50 = 150.
        EXPECT_EQ(pixels[y * 4 + 3], Alpha(150) << 24 | 0x8080FFu) << "last column, row " << y;
    }
    pixels = TexturePixels(plain, width);
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[1], 0xFF320000u);   // the image itself without the flag
}

TEST_F(ResourcesTest, MeshesAreReadOnceAndNormalsComputed)
{
    WriteFile("resource/models/quad.x", k_quadFile);
    int id = m_meshes->LoadMesh("resource\\models\\quad.x");
    ASSERT_EQ(id, 1) << Log();
    EXPECT_EQ(m_meshes->LoadMesh("resource\\models\\quad.x"), 1);
    EXPECT_EQ(m_meshes->LoadMesh("resource/models/quad.x"), 2);   // written differently: a second slot
    cDXMesh* mesh = static_cast<cDXMesh*>(m_meshes->GetMesh(id));
    ASSERT_TRUE(mesh->GetD3DXMesh());
    EXPECT_EQ(mesh->GetD3DXMesh()->GetFVF(), (DWORD)MESH_FVF);
    EXPECT_EQ(mesh->GetSubsetCount(), 1);   // no material list: one subset
    std::vector<float> v = MeshVertices(id);
    ASSERT_EQ(v.size(), 4u * 8);
    // The file has no normals, so these were computed from the face: it lies in the plane z = 0
    // and faces -z, giving (0, 0, -1) at each corner.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i * 8 + 3], 0.0f, 1e-5f);
        EXPECT_NEAR(v[i * 8 + 5], -1.0f, 1e-5f) << "normal of vertex " << i;
    }
    EXPECT_TRUE(mesh->Render(m_renderer.get(), 1));
}

TEST_F(ResourcesTest, ScrollingMovesEveryVertexForGood)
{
    WriteFile("resource/models/quad.x", k_quadFile);
    int id = m_meshes->LoadMesh("resource\\models\\quad.x");
    ASSERT_GT(id, 0);
    std::vector<float> before = MeshVertices(id);
    cMesh* mesh = m_meshes->GetMesh(id);
    ASSERT_TRUE(mesh->ScrollUV(0.01f, 0.0f));
    // The second call adds to the first: u moves by 0.01 + 0.01 = 0.02 and v by -0.5. A v of 0
    // ends at -0.5, so coordinates are not wrapped back into 0 to 1.
    ASSERT_TRUE(mesh->ScrollUV(0.01f, -0.5f));
    std::vector<float> after = MeshVertices(id);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); i += 8) {
        EXPECT_NEAR(after[i + 6], before[i + 6] + 0.02f, 1e-6f);
        EXPECT_NEAR(after[i + 7], before[i + 7] - 0.5f, 1e-6f);
        EXPECT_EQ(after[i], before[i]);
    }
}

TEST_F(ResourcesTest, FailedReadsKeepTheirSlotAndThePoolHolds128)
{
    WriteFile("resource/models/quad.x", k_quadFile);
    ClearLog();
    // Unlike a failed texture, a failed mesh keeps its slot and name. The first call returns 0,
    // and later calls with that name return the slot's id although it holds no geometry.
    EXPECT_EQ(m_meshes->LoadMesh("resource\\models\\absent.x"), 0);
    EXPECT_EQ(Log(), "\n<< cDXMesh::Load. Model Load Failed: resource\\models\\absent.x >>\n");
    ClearLog();
    EXPECT_EQ(m_meshes->LoadMesh("resource\\models\\absent.x"), 1);   // the used slot, no new attempt
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(m_meshes->GetMesh(1)->ScrollUV(1, 1));   // nothing to scroll
    EXPECT_FALSE(m_meshes->GetMesh(1)->Render(m_renderer.get(), 1));
    EXPECT_EQ(m_meshes->LoadMesh("resource\\models\\..\\models\\quad.x"), 0);   // leaves nothing, still refused
    EXPECT_EQ(m_meshes->LoadMesh(""), 0);

    // Slots 1 to 3 went to absent.x and the two refused names, so failed loads from 4 upwards fill
    // the rest of the pool.
    for (int i = 4; i <= MESH_POOL_SIZE; ++i) m_meshes->LoadMesh("resource\\models\\absent" + std::to_string(i) + ".x");
    ClearLog();
    // The file exists, so the 0 comes from the full pool, which has a log message of its own here.
    EXPECT_EQ(m_meshes->LoadMesh("resource\\models\\quad.x"), 0);
    EXPECT_EQ(Log(), "\n<< cMeshManager::LoadMesh - Too many meshes to add <resource\\models\\quad.x> >>\n");
    for (int bad : {0, 129}) {
        ClearLog();
        EXPECT_EQ(m_meshes->GetMesh(bad), nullptr);
        EXPECT_EQ(Log(), "\n<< cMeshManager::GetMesh() - meshID not valid. >>\n");
    }
    // The last slot holds a failed load, and still GetMesh() returns an object. A non-null mesh
    // therefore doesn't mean that there is something to draw.
    EXPECT_NE(m_meshes->GetMesh(128), nullptr);
    // Emptying the pool also forgets the failed names and starts the ids at 1 again.
    m_meshes->DeleteAllMeshes();
    EXPECT_EQ(m_meshes->LoadMesh("resource\\models\\quad.x"), 1);
}
