// The campaign map's screen over the real renderer, surfaces and text,
// headless: an interface whose map pictures are the test's own, on a map of
// 35 enemy locations without routes until the test places and links them.
// The strings drawn are read back from the text draws, decoded from their
// glyphs' texture cells as the translation overlay reads them.
#pragma once

#include "drawn_text.h"
#include "text_fixture.h"

#include "file_bytes.h"
#include "image_files.h"

#include "g_game.h"
#include "g_interface.h"
#include "g_player.h"
#include "ui_surface.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The map's fonts by their glyph height on the 600-pixel screen.
inline const std::vector<FontHeight> k_mapFonts = {
    {"map_icons", 0.053333f * 600}, {"medals", 0.106667f * 600}, {"map_text", 0.0249f * 600}, {"game_score", 0.066f * 600}};

class MapScreenTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        if (HasFatalFailure()) return;
        // A "map_text" font of the test's, on the game text's page.
        std::ifstream in("resource/data/font01.dat");
        std::stringstream text;
        text << in.rdbuf();
        std::string font = text.str();
        for (size_t at = font.find("\"game_text\""); at != std::string::npos; at = font.find("\"game_text\""))
            font.replace(at, 11, "\"map_text\"");
        ASSERT_TRUE(WriteBytes("resource/data/font_map_text.dat", font));
        m_fonts.LoadFont("data\\font_map_text.dat");
        ASSERT_NE(m_fonts.GetFont("map_text"), nullptr) << Log();

        g_surfaceManager.Init();
        ASSERT_TRUE(WriteBmp("map.bmp", 800, 600, 0x305070));
        ASSERT_TRUE(WriteBmp("dim.bmp", 800, 600, k_dim));
        ASSERT_TRUE(WriteBmp("flag.bmp", 20, 20, 0x000000));
        ASSERT_EQ(g_surfaceManager.LoadSurface("flag.bmp", 0.5f, 0.5f), 0);   // slot 0: none for a widget
        m_map  = g_surfaceManager.LoadSurface("map.bmp", 0.5f, 0.5f);
        m_dim  = g_surfaceManager.LoadSurface("dim.bmp", 0.5f, 0.5f);
        m_flag = g_surfaceManager.LoadSurface("flag.bmp", 0.5f, 0.5f);
        volatile auto linkGame = &cGame::PreInit;
        (void)linkGame;
        NewMap();
    }
    // Every location an enemy one in the bottom-left corner, with no routes.
    void NewMap()
    {
        m_ui.reset(new cInterface());
        m_ui->m_surface[SURF_MAP]         = m_map;
        m_ui->m_surface[SURF_MAP_DIM]     = m_dim;
        m_ui->m_surface[SURF_MAP_FLAG_HL] = m_flag;
        for (cLocation& at : m_ui->location) {
            for (int j = 0; j < LOCATION_ROUTES; ++j) at.route[j] = -1;
            at.mapX = 10, at.mapY = 580;
        }
    }
    void TearDown() override
    {
        Game()->m_pPlayer = nullptr;   // a test's own player
        m_ui.reset();
        g_surfaceManager.Shutdown();
        g_surfaceManager = cSurfaceManager();
        TextTest::TearDown();
    }

    bool WriteBmp(const std::string& name, int width, int height, uint32_t rgb)
    {
        TestImage image;
        image.width  = width;
        image.height = height;
        for (int i = 0; i < width * height; ++i) {
            const uint8_t rgba[] = {(uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb, 0xFF};
            image.rgba.insert(image.rgba.end(), rgba, rgba + 4);
        }
        return WriteBytes(name, EncodeBmp(image));
    }

    // The strings the draws made, decoded through the font of their height.
    template <class Draws>
    std::vector<DrawnText> Strings(Draws draws)
    {
        DrawHooks hooks;
        EXPECT_TRUE(hooks.Install(Device()));
        m_screen = Frame(draws);
        hooks.Remove();
        return DrawnTexts(hooks.calls, m_fonts, k_mapFonts);
    }
    static std::string Texts(const std::vector<DrawnText>& strings)
    {
        std::string all;
        for (const DrawnText& s : strings) all += s.text + " ";
        return all;
    }

    void Place(int i, float x, float y, bool friendly)
    {
        m_ui->location[i].mapX     = x;
        m_ui->location[i].mapY     = y;
        m_ui->location[i].friendly = friendly;
    }
    void Line(int from, int to, int side, float weight)
    {
        cLocation& at = m_ui->location[from];
        for (int j = 0; j < LOCATION_ROUTES; ++j) {
            if (at.route[j] != -1) continue;
            at.route[j]       = to;
            at.routeWeight[j] = weight;
            at.supplyLine[j]  = 1;
            at.routeSide[j]   = (uint8_t)side;
            return;
        }
    }

    static constexpr uint32_t k_dim = 0x102030;

    int                         m_map = -1, m_dim = -1, m_flag = -1;
    std::unique_ptr<cInterface> m_ui;
    Screen                      m_screen;
};
