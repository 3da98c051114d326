// Draws 300 demo ships a frame through the engine's renderer and the
// Direct3D stand-in, then 300 lit 512-triangle indexed grids straight through
// the device, each scene also straight through OpenGL in the same context.
// The sides of a scene take turns run by run, so a change in the machine's
// load falls on all of them; the figures are medians over the runs of the
// time a frame by the clock and in CPU time, with the minor page faults a
// frame beside them.
//
//   render_bench [game folder]     (the built game folder by default)
#include "bench_util.h"
#include "grid_scene.h"
#include "raw_gl_scene.h"

#include "arc_main.h"
#include "fs_main.h"
#include "m_matrix.h"
#include "r_maindx.h"
#include "r_model.h"
#include "r_shader.h"
#include "rndr_light.h"
#include "rndr_material.h"
#include "rndr_mesh.h"
#include "rndr_texture.h"
#include <win32_hwnd.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const int  k_models       = 300;
const int  k_grids        = 300;
const int  k_warmUpFrames = 10;
const int  k_frames       = 20;
const int  k_rounds       = 15;
const char k_model[]      = "ship_destroyer";

// A grid of ships in front of the camera, turned a little each.
std::vector<cMatrix> ShipPlaces()
{
    std::vector<cMatrix> places(k_models);
    for (int i = 0; i < k_models; ++i) {
        places[i].RotateY((float)(i * 37 % 360));
        places[i].Translate((float)(i % 20 - 10) * 45.0f, 0.0f, (float)(i / 20) * 60.0f);
    }
    return places;
}

// The drawable mesh's vertices, indices and subsets as the raw path wants them.
RawMesh CopyMesh(cDXMesh* mesh)
{
    RawMesh raw;
    ID3DXMesh* d3dx = mesh->GetD3DXMesh();
    BYTE*      data = nullptr;
    if (!d3dx || FAILED(d3dx->LockVertexBuffer(D3DLOCK_READONLY, &data))) return raw;
    raw.vertices.assign((const float*)data, (const float*)data + d3dx->GetNumVertices() * 8);
    d3dx->UnlockVertexBuffer();
    if (SUCCEEDED(d3dx->LockIndexBuffer(D3DLOCK_READONLY, &data))) {
        bool wide = d3dx->GetOptions() & D3DXMESH_32BIT;
        for (DWORD i = 0; i < d3dx->GetNumFaces() * 3; ++i)
            raw.indices.push_back(wide ? ((const uint32_t*)data)[i] : ((const uint16_t*)data)[i]);
        d3dx->UnlockIndexBuffer();
    }
    DWORD count = 0;
    d3dx->GetAttributeTable(nullptr, &count);
    std::vector<D3DXATTRIBUTERANGE> table(count);
    if (count) d3dx->GetAttributeTable(table.data(), &count);
    for (const D3DXATTRIBUTERANGE& range : table) {
        raw.subsets.push_back(range.FaceStart * 3);
        raw.subsets.push_back(range.FaceCount * 3);
    }
    if (table.empty()) raw.subsets = {0, (uint32_t)raw.indices.size()};
    return raw;
}

// The raw path's look for a shader of the demo.
RawLook LookOf(const cShaderDesc* shader)
{
    RawLook look = RawLook::Lit;
    for (const cShaderRenderState& state : shader ? shader->renderStates : std::vector<cShaderRenderState>()) {
        if (state.type == "LIGHTING" && state.value == 0) return RawLook::Unlit;
        if (state.type == "SPECULARENABLE" && state.value != 0) look = RawLook::Specular;
    }
    return look;
}

// The process's CPU time in milliseconds (the driver's threads too) and its
// minor page faults so far.
struct Usage {
    double cpu;
    long   faults;
};

Usage UsageNow()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt};
}

struct Side {
    Side(const char* sideName, std::function<void()> sideFrame) : name(sideName), frame(std::move(sideFrame)) {}

    const char*           name;
    std::function<void()> frame;
    std::vector<double>   milliseconds;   // a frame, by run
    std::vector<double>   cpu;            // CPU milliseconds a frame, by run
    long                  faults = 0;     // over all runs
};

// k_rounds runs of k_frames each for every side, the sides in turn (and in
// the other order every second round).
void Measure(std::vector<Side>& sides)
{
    for (Side& side : sides) {
        for (int i = 0; i < k_warmUpFrames; ++i) side.frame();
        RawGlScene::Finish();
    }
    for (int r = 0; r < k_rounds; ++r) {
        for (size_t k = 0; k < sides.size(); ++k) {
            Side& side   = sides[r % 2 ? sides.size() - 1 - k : k];
            Usage before = UsageNow();
            auto  start  = std::chrono::steady_clock::now();
            for (int i = 0; i < k_frames; ++i) side.frame();
            RawGlScene::Finish();
            std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            Usage after = UsageNow();
            side.milliseconds.push_back(spent.count() / k_frames);
            side.cpu.push_back((after.cpu - before.cpu) / k_frames);
            side.faults += after.faults - before.faults;
        }
    }
}

// The sides' figures, each against the last side (raw GL). CPU time counts
// the work alone: a machine busy with other jobs stretches the wall clock.
void Report(const char* scene, const std::vector<Side>& sides, double target)
{
    printf("%s, medians of %d runs of %d frames each, the sides in turn:\n", scene, k_rounds, k_frames);
    double reference = Median(sides.back().milliseconds), referenceCpu = Median(sides.back().cpu);
    for (const Side& side : sides) {
        double ms = Median(side.milliseconds), cpu = Median(side.cpu);
        printf("  %-44s %8.3f ms a frame (ratio %.3f), %8.3f ms CPU (ratio %.3f), %7.1f minor page faults a frame\n",
               side.name, ms, ms / reference, cpu, cpu / referenceCpu, (double)side.faults / (k_rounds * k_frames));
    }
    printf("  ratio of the first to raw GL: %.3f by the clock, %.3f by CPU time (target at most %.1f)\n",
           Median(sides.front().milliseconds) / reference, Median(sides.front().cpu) / referenceCpu, target);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* folder = argc > 1 ? argv[1] : VORLANE_GAME_DIR_PATH;
    if (chdir(folder) != 0) {
        fprintf(stderr, "render_bench: no game folder %s\n", folder);
        return 1;
    }
    cArchiveManager archives;
    cFileSystem     files;
    archives.Init();
    HWND window = MakeBenchWindow("render_bench", WS_OVERLAPPEDWINDOW);
    auto renderer = std::make_unique<cDXRenderer>();
    if (!window || !renderer->InitSystem(window) || !renderer->Init(true, 800, 600, true, false)) {
        fprintf(stderr, "render_bench: no device (SDL offscreen with EGL is needed)\n");
        return 1;
    }
    auto lights    = std::make_unique<cLightManager>();
    auto textures  = std::make_unique<cTextureManager>();
    auto materials = std::make_unique<cMaterialManager>();
    auto shaders   = std::make_unique<cShaderManager>();
    auto meshes    = std::make_unique<cMeshManager>();
    auto models    = std::make_unique<cModelManager>();
    lights->InitSystem();
    textures->InitSystem();
    materials->InitSystem();
    shaders->InitSystem();
    meshes->InitSystem();
    models->InitSystem();
    shaders->LoadShaders("data\\shader.dat");
    models->LoadModels("data\\model.dat");
    const cModelDesc* desc = models->GetModelDesc(k_model);
    if (!desc) {
        fprintf(stderr, "render_bench: the demo content has no model %s\n", k_model);
        return 1;
    }

    cMatrix view, projection, viewProjection(false);
    view.LookAt(cVector3(0, 160, -160), cVector3(0, 0, 250), cVector3(0, 1, 0));
    projection.Perspective(0.9f, 0.75f, 1.0f, 2000.0f);
    D3DXMatrixMultiply(viewProjection, view, projection);
    renderer->SetViewXForm(view);
    renderer->SetProjectionXForm(projection);
    const cVector3 sun = VectorNormalize(cVector3(0.4f, -1.0f, 0.6f));
    auto* light = new CDXLight("sunlight");
    light->CreateDirectional(D3DCOLORVALUE{0, 0, 0, 0}, D3DCOLORVALUE{1, 1, 1, 1}, D3DCOLORVALUE{0, 0, 0, 0}, sun);
    lights->AddLight(light);
    renderer->SetAmbientLight(0.25f, 0.25f, 0.25f);
    cShader gameDefault;
    gameDefault.Create(shaders->GetShaderDesc("game_default"));

    std::vector<cMatrix> places = ShipPlaces();
    std::vector<cModel>  ships(k_models);
    for (cModel& ship : ships) ship.Create(desc);
    auto standIn = [&] {
        renderer->ClearScene(148, 179, 224);
        renderer->StartScene();
        lights->ApplyLights(renderer.get());
        for (int i = 0; i < k_models; ++i) {
            renderer->SetWorldXForm(places[i]);
            gameDefault.Set();
            ships[i].Render(renderer.get(), MODEL_LOD_HIGH);
        }
        renderer->EndScene();
        renderer->ShowScene();
    };
    // Every entry's draw of every ship, for the two paths below.
    struct EntryDraw {
        int         mesh;
        cMatrix     world;
        std::string shader;
    };
    std::vector<EntryDraw> entries;
    for (int i = 0; i < k_models; ++i) {
        for (const cModelMesh& entry : desc->meshes) {
            if ((entry.visible & 0xFF) != 1 || entry.meshHigh == "none") continue;
            int id = meshes->LoadMesh(entry.meshHigh);   // the loaded slot: nothing is read again
            if (!id) continue;
            cMatrix placed;
            placed.Translate(entry.pos);
            placed.Rotate(entry.ang);
            EntryDraw draw = {id, places[i], entry.shaderName};
            draw.world.PreMultiply(placed);
            entries.push_back(draw);
        }
    }

    // The same draws with one shader for all: what the per-entry state costs.
    auto drawsOnly = [&] {
        renderer->ClearScene(148, 179, 224);
        renderer->StartScene();
        lights->ApplyLights(renderer.get());
        gameDefault.Set();
        for (const EntryDraw& draw : entries) {
            renderer->SetWorldXForm(draw.world);
            meshes->GetMesh(draw.mesh)->Render(renderer.get(), 1);
        }
        renderer->EndScene();
        renderer->ShowScene();
    };

    // The same meshes, transforms and looks straight through OpenGL.
    std::vector<RawMesh>       rawMeshes;
    std::map<int, int>         rawIndex;    // mesh id -> raw mesh
    std::vector<uint32_t>      colours;
    std::map<std::string, int> textureOf;   // shader name -> raw texture
    std::vector<RawDraw>       draws;
    int drawCalls = 0;
    for (const EntryDraw& entry : entries) {
        if (!rawIndex.count(entry.mesh)) {
            rawIndex[entry.mesh] = (int)rawMeshes.size();
            rawMeshes.push_back(CopyMesh(static_cast<cDXMesh*>(meshes->GetMesh(entry.mesh))));
        }
        if (!textureOf.count(entry.shader)) {
            textureOf[entry.shader] = (int)colours.size();
            colours.push_back(0xFF808080u + (uint32_t)colours.size() * 0x101010u);
        }
        RawLook look = LookOf(shaders->GetShaderDesc(entry.shader));
        RawDraw draw = {rawIndex[entry.mesh], textureOf[entry.shader], look, {}};
        for (int k = 0; k < 16; ++k) draw.world[k] = entry.world(k / 4, k % 4);
        draws.push_back(draw);
        drawCalls += (int)rawMeshes[rawIndex[entry.mesh]].subsets.size() / 2;
    }
    RawGlScene raw;
    if (!raw.Init(rawMeshes, colours)) return 1;
    float viewProjectionRows[16], light3[3] = {sun.x, sun.y, sun.z};
    for (int k = 0; k < 16; ++k) viewProjectionRows[k] = viewProjection(k / 4, k % 4);
    SDL_Window* sdlWindow = Win32GetSDLWindow(window);
    auto rawFrame = [&](RawGlScene& scene, const std::vector<RawDraw>& sceneDraws) {
        scene.DrawFrame(sceneDraws, viewProjectionRows, light3);
        SDL_GL_SwapWindow(sdlWindow);
    };
    std::vector<Side> shipSides = {{"stand-in, the engine's models (a shader each)", standIn},
                                   {"stand-in, the same draws under one shader", drawsOnly},
                                   {"raw GL, the same draws", [&] { rawFrame(raw, draws); }}};
    Measure(shipSides);
    printf("%d models of \"%s\" a frame, %d draw calls\n", k_models, k_model, drawCalls);
    Report("the engine's scene", shipSides, 1.2);

    // The heavy scene: many vertices a draw, one draw a buffer.
    std::vector<RawMesh> gridMeshes;
    std::vector<RawDraw> gridDraws;
    for (int i = 0; i < k_grids; ++i) {
        gridMeshes.push_back(GridMesh(i));
        RawDraw draw = {i, 0, RawLook::Lit, {}};
        GridPlace(i, k_grids, draw.world);
        gridDraws.push_back(draw);
    }
    const uint32_t gridColour = 0xFF80A0C0u;
    GridScene  grids;
    RawGlScene rawGrids;
    if (!grids.Init(renderer->GetDevice(), gridMeshes, gridColour, D3DVECTOR{sun.x, sun.y, sun.z}) ||
        !rawGrids.Init(gridMeshes, {gridColour}))
        return 1;
    std::vector<Side> gridSides = {{"stand-in, the grids through the device", [&] {
                                        renderer->ClearScene(148, 179, 224);
                                        renderer->StartScene();
                                        grids.Draw(gridDraws);
                                        renderer->EndScene();
                                        renderer->ShowScene();
                                    }},
                                   {"raw GL, the same grids", [&] { rawFrame(rawGrids, gridDraws); }}};
    Measure(gridSides);
    printf("\n%d lit 512-triangle indexed grids a frame\n", k_grids);
    Report("the heavy scene", gridSides, 1.0);
    grids.Release();
    rawGrids.Release();
    raw.Release();

    ships.clear();
    models->Shutdown();
    meshes->Shutdown();
    lights->Shutdown();
    textures->Shutdown();
    materials->Shutdown();
    shaders->Shutdown();
    renderer->Shutdown();
    DestroyWindow(window);
    archives.Shutdown();
    return 0;
}
