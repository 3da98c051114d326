// The model file: descriptions with their mesh entries and actions, absent
// keys left zero, exact-name lookups, and truncated or hostile files read
// without harm.
#include "render_fixture.h"

#include <string>

namespace {

// The same file that LoadModels is given as data\model.dat: the manager's path leaves out the
// resource folder and uses backslashes.
const char k_filePath[] = "resource/data/model.dat";

// A raw string, so each backslash reaches the parser as written. The stray scale, colour and
// unknown entries have to be skipped, and the second "boat" has no meshes so that a lookup can
// tell the two apart.
const char k_models[] = R"(** two models
float scale = 2.0;
struct model = {
    string name = "boat";
    string colour = "grey";
    struct mesh = {
        string name = "hull";
        string mesh_lod_high = "resource\models\hi.x";
        string mesh_lod_medium = "resource\models\med.x";
        string mesh_lod_low = "none";
        string shader = "ship_hull";
        vec3 pos = (0.0, 10.0, -2.5);
        vec3 ang = (0.1, 3.14159, -0.2);
        int lod = 1;
        int visible = 1;
        struct mesh_action = {
            string name = "scroll";
            string type = "MESH_ACTION_UV_SCROLL";
            int active = 257;
            uv uv1 = (0.01, -0.02);
            uv uv2 = (0.5, 0.25);
            vec3 vec1 = (1, 2, 3);
            vec3 vec2 = (4, 5, 6);
        }
        struct mesh_action = { string name = "spin"; string type = "MESH_ACTION_ANG_OFFSET"; }
        struct unknown = { string name = "not an entry"; }
    }
    struct mesh = {
        string name = "mast";
    }
}
struct model = { string name = "empty"; }
struct model = { string name = "boat"; }
)";

class ModelFileTest : public DataFilesTest {
protected:
    void SetUp() override
    {
        DataFilesTest::SetUp();
        m_models.InitSystem();
    }
    // Replaces whatever was loaded before. The log is cleared last before loading, so afterwards
    // it holds only what this load wrote.
    void Load(const std::string& text)
    {
        WriteFile(k_filePath, text);
        m_models.DeleteAllModels();
        ClearLog();
        m_models.LoadModels("data\\model.dat");
    }
    cModelManager m_models;
};

} // namespace

TEST_F(ModelFileTest, ReadsEntriesAndActions)
{
    Load(k_models);
    cModelDesc* boat = m_models.GetModelDesc("boat");
    ASSERT_TRUE(boat);
    ASSERT_EQ(boat->meshes.size(), 2u);
    const cModelMesh& hull = boat->meshes[0];
    EXPECT_EQ(hull.name, "hull");
    EXPECT_EQ(hull.meshHigh, "resource\\models\\hi.x");
    EXPECT_EQ(hull.meshMedium, "resource\\models\\med.x");
    EXPECT_EQ(hull.meshLow, "none");
    EXPECT_EQ(hull.shaderName, "ship_hull");
    EXPECT_EQ(hull.pos, cVector3(0.0f, 10.0f, -2.5f));
    EXPECT_EQ(hull.ang, cVector3(0.1f, 3.14159f, -0.2f));
    EXPECT_EQ(hull.lod, 1);
    EXPECT_EQ(hull.visible, 1);
    // Reading a description records mesh paths only; no mesh is loaded and the id stays 0.
    EXPECT_EQ(hull.meshHighId, 0);
    // Two, not three: the unknown struct inside the mesh is not taken for an action.
    ASSERT_EQ(hull.actions.size(), 2u);
    const cMeshAction& scroll = hull.actions[0];
    EXPECT_EQ(scroll.name, "scroll");
    EXPECT_EQ(scroll.type, "MESH_ACTION_UV_SCROLL");
    // 257 does not fit in a byte and would come back as 1 if it were narrowed to one.
    EXPECT_EQ(scroll.active, 257);
    EXPECT_FLOAT_EQ(scroll.uv1[0], 0.01f);
    EXPECT_FLOAT_EQ(scroll.uv1[1], -0.02f);
    EXPECT_FLOAT_EQ(scroll.uv2[0], 0.5f);
    EXPECT_EQ(scroll.vec1, cVector3(1, 2, 3));
    EXPECT_EQ(scroll.vec2, cVector3(4, 5, 6));
    EXPECT_EQ(hull.actions[1].name, "spin");
    EXPECT_EQ(hull.actions[1].active, 0);
    EXPECT_EQ(hull.actions[1].vec1, cVector3(0.0f));

    // Absent keys: never drawn, always the high mesh, an empty path.
    const cModelMesh& mast = boat->meshes[1];
    EXPECT_EQ(mast.visible, 0);
    EXPECT_EQ(mast.lod, 0);
    EXPECT_EQ(mast.meshHigh, "");
    EXPECT_EQ(mast.shaderName, "");
    EXPECT_EQ(mast.pos, cVector3(0.0f));
    EXPECT_TRUE(mast.actions.empty());
    // Unknown keys and absent ones are both accepted without a log line.
    EXPECT_EQ(Log(), "");
}

TEST_F(ModelFileTest, LookupsTakeTheFirstExactName)
{
    Load(k_models);
    EXPECT_EQ(m_models.GetModelDesc("boat")->meshes.size(), 2u);   // not the later, empty "boat"
    ASSERT_TRUE(m_models.GetModelDesc("empty"));
    EXPECT_TRUE(m_models.GetModelDesc("empty")->meshes.empty());
    // Names are case-sensitive, and a miss returns null as well as logging the name that was asked
    // for.
    EXPECT_EQ(m_models.GetModelDesc("Boat"), nullptr);
    EXPECT_NE(Log().find("\n<< cModelManager::GetModelDesc() - Can't Find <Boat> >>\n"), std::string::npos) << Log();
}

TEST_F(ModelFileTest, LoadsAppendAndDeleteEmpties)
{
    Load(k_models);
    // Written and loaded directly because Load would delete the models already there, and this
    // test needs both files' models at once.
    WriteFile("resource/data/more.dat", "struct model = { string name = \"extra\"; }\n");
    m_models.LoadModels("data\\more.dat");
    EXPECT_TRUE(m_models.GetModelDesc("boat"));
    EXPECT_TRUE(m_models.GetModelDesc("extra"));
    m_models.DeleteAllModels();
    EXPECT_EQ(m_models.GetModelDesc("boat"), nullptr);
    m_models.Shutdown();
    // The failed lookup before Shutdown may log a line, so the log is emptied to show that the
    // next lookup adds none.
    ClearLog();
    EXPECT_EQ(m_models.GetModelDesc("boat"), nullptr);
    EXPECT_EQ(Log(), "");   // not initialised: no line
}

TEST_F(ModelFileTest, TruncatedAndHostileFilesReadWithoutHarm)
{
    const std::string full = k_models;
    // Tries every prefix, from the empty file at cut 0 to the whole text, so the file ends once
    // inside each token, string and struct.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        Load(full.substr(0, cut));
        // Short prefixes end before the name is complete, so finding no "boat" is a valid result.
        if (cModelDesc* boat = m_models.GetModelDesc("boat")) {
            // Only upper bounds can be checked: a cut file may hold fewer entries than the full
            // one but must not gain any.
            ASSERT_LE(boat->meshes.size(), 2u) << "cut at " << cut;
            if (!boat->meshes.empty()) {
                EXPECT_LE(boat->meshes[0].actions.size(), 2u);
            }
        }
    }
    std::string deep = "struct model = { string name = \"deep\";\n";
    // Each round opens two structs and closes none, so with the model around them the nesting is
    // 40001 deep. A parser that recursed without a limit could run out of stack here.
    for (int i = 0; i < 20000; ++i) deep += "struct mesh = { struct mesh_action = {\n";
    std::string many = "struct model = { string name = \"many\";\n";
    for (int i = 0; i < 5000; ++i) many += "struct mesh = { string name = \"m\"; int visible = 1; }\n";
    // Gives known keys values of another type, such as an int for name and a vec3 for visible.
    std::string wrongTypes = "struct model = { int name = 5; struct mesh = { float lod = 2.5; string pos = \"x\"; "
                             "uv ang = (1, 2); vec3 visible = (1, 1, 1); } }\n";
    // Nothing is expected of the results; the check is that each load returns.
    for (const std::string& text : {deep, many, wrongTypes, std::string("struct model = { struct mesh = {")})
        Load(text);
    // Loaded again because every Load deletes the previous models, and the last text in the loop
    // was the unfinished one. All 5000 meshes must be kept, so no fixed limit below that may
    // apply.
    Load(many);
    ASSERT_TRUE(m_models.GetModelDesc("many"));
    EXPECT_EQ(m_models.GetModelDesc("many")->meshes.size(), 5000u);
}
