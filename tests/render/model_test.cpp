// Models made from descriptions on the real device: shared meshes, mesh
// actions per instance on shared meshes, the caller's world transform kept,
// and models that cannot be made.
#include "render_fixture.h"

#include "m_matrix.h"

#include <string>
#include <vector>

namespace {

class ModelTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        UseDemoContent();
        m_shaders->LoadShaders("data\\shader.dat");
        m_models->LoadModels("data\\model.dat");
        ClearLog();
    }
    // The v coordinates of a mesh's vertices.
    std::vector<float> Vs(int meshId)
    {
        std::vector<float> vs;
        ID3DXMesh* mesh = static_cast<cDXMesh*>(m_meshes->GetMesh(meshId))->GetD3DXMesh();
        BYTE* data = nullptr;
        if (!mesh || FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data))) return vs;
        for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) vs.push_back(((const float*)data)[i * 8 + 7]);
        mesh->UnlockVertexBuffer();
        return vs;
    }
    int MeshIdOf(const char* path)
    {
        return m_meshes->LoadMesh(path);   // the used slot's id: nothing is read again
    }
    int UsedMeshSlots()
    {
        int used = 0;
        for (int id = 1; id <= MESH_POOL_SIZE; ++id) used += m_meshes->GetMesh(id)->IsActive() ? 1 : 0;
        return used;
    }
};

} // namespace

TEST_F(ModelTest, InstancesShareTheirMeshes)
{
    cModel first, second;
    ASSERT_TRUE(first.Create(m_models->GetModelDesc("ship_destroyer")));
    EXPECT_EQ(UsedMeshSlots(), 6);   // high, medium and low hulls, turret (twice named), radar, wake
    ASSERT_TRUE(second.Create(m_models->GetModelDesc("ship_destroyer")));
    EXPECT_EQ(UsedMeshSlots(), 6);
    EXPECT_EQ(Log(), "");
}

// A scroll changes the shared mesh once per updated instance; turning an
// action off is per instance, and a name no action has changes nothing.
TEST_F(ModelTest, ScrollsAccumulateOnTheSharedMesh)
{
    cModel first, second;
    first.Create(m_models->GetModelDesc("ship_destroyer"));
    second.Create(m_models->GetModelDesc("ship_destroyer"));
    int wake = MeshIdOf("resource\\models\\ship_wake.x");
    std::vector<float> start = Vs(wake);
    ASSERT_FALSE(start.empty());

    first.Update();
    second.Update();
    std::vector<float> now = Vs(wake);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(now[i], start[i] + 0.02f, 1e-5f);

    second.SetMeshActionActive("wake_scroll", 0);
    first.SetMeshActionActive("no_such_action", 0);
    first.Update();
    second.Update();
    std::vector<float> later = Vs(wake);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(later[i], start[i] + 0.03f, 1e-5f);
}

TEST_F(ModelTest, RenderingKeepsTheCallersWorldTransform)
{
    cModel model;
    ASSERT_TRUE(model.Create(m_models->GetModelDesc("gun_emplacement")));
    cMatrix world;
    world.Translate(5, -2, 40);
    world.RotateY(20);
    m_renderer->SetWorldXForm(world);
    m_renderer->StartScene();
    for (int lod : {(int)MODEL_LOD_HIGH, (int)MODEL_LOD_MEDIUM, (int)MODEL_LOD_LOW, 7}) model.Render(m_renderer.get(), lod);
    m_renderer->EndScene();
    cMatrix after;
    m_renderer->GetWorldXForm(after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after(i / 4, i % 4), world(i / 4, i % 4)) << i;
    EXPECT_EQ(Log(), "");
}

TEST_F(ModelTest, ModelsThatCannotBeMadeDrawNothing)
{
    cModel none;
    EXPECT_FALSE(none.Create(m_models->GetModelDesc("no_such_model")));
    EXPECT_NE(Log().find("\n<< cModelManager::GetModelDesc() - Can't Find <no_such_model> >>\n"), std::string::npos);
    none.Update();
    none.Render(m_renderer.get(), MODEL_LOD_HIGH);
    none.SetMeshVisible("hull", 1);

    // Missing meshes and shaders: their lines; the rest of the model is made.
    WriteFile("resource/data/odd.dat",
              "struct model = { string name = \"odd\";\n"
              " struct mesh = { string name = \"a\"; string mesh_lod_high = \"resource\\models\\gone.x\"; "
              "string shader = \"no_shader\"; int visible = 1; }\n"
              " struct mesh = { string name = \"b\"; int visible = 1; }\n"
              " struct mesh = { string name = \"c\"; string mesh_lod_high = \"resource\\models\\gun_base.x\"; "
              "string mesh_lod_medium = \"none\"; string mesh_lod_low = \"none\"; string shader = \"none\"; "
              "int visible = 1; }\n"
              "}\n");
    m_models->LoadModels("data\\odd.dat");
    ClearLog();
    cModel odd;
    ASSERT_TRUE(odd.Create(m_models->GetModelDesc("odd")));
    std::string log = Log();
    EXPECT_NE(log.find("Model Load Failed: resource\\models\\gone.x"), std::string::npos) << log;
    EXPECT_NE(log.find("Can't Find <no_shader>"), std::string::npos) << log;
    EXPECT_NE(log.find("Model Load Failed:  >>"), std::string::npos) << log;   // an absent name is an empty path
    EXPECT_EQ(log.find("<none>"), std::string::npos) << log;
    m_renderer->StartScene();
    odd.Render(m_renderer.get(), MODEL_LOD_HIGH);
    odd.Render(m_renderer.get(), MODEL_LOD_LOW);
    m_renderer->EndScene();
}
