// A front-end object holding a small campaign map made in memory: every
// location an unplayable enemy one with no routes until the test links it.
#pragma once

#include "g_game.h"
#include "g_interface.h"

#include <gtest/gtest.h>

#include <memory>

class MapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taking a member's address links the unit that holds the static
        // game object.
        volatile auto linkGame = &cGame::PreInit;
        (void)linkGame;
        ASSERT_NE(Game(), nullptr);
        Game()->m_hellMode = false;
        NewMap();
    }
    void TearDown() override { Game()->m_hellMode = false; }

    void NewMap()
    {
        m_ui.reset(new cInterface());
        for (cLocation& at : m_ui->location)
            for (int j = 0; j < LOCATION_ROUTES; ++j) at.route[j] = -1;
    }

    cLocation& At(int i) { return m_ui->location[i]; }
    void Side(bool friendly, std::initializer_list<int> locations)
    {
        for (int i : locations) At(i).friendly = friendly;
    }
    // Routes both ways, each with its weight, in the first free slots.
    void Link(int a, int b, float weight = 1.0f, float back = 1.0f)
    {
        AddRoute(a, b, weight);
        AddRoute(b, a, back);
    }
    void AddRoute(int from, int to, float weight)
    {
        cLocation& at = At(from);
        for (int j = 0; j < LOCATION_ROUTES; ++j) {
            if (at.route[j] != -1) continue;
            at.route[j]       = to;
            at.routeWeight[j] = weight;
            return;
        }
        ADD_FAILURE() << "location " << from << " has no free route slot";
    }
    // The slot of from's route to to, -1 if none.
    int Slot(int from, int to)
    {
        for (int j = 0; j < LOCATION_ROUTES; ++j)
            if (At(from).route[j] == to) return j;
        return -1;
    }
    void Won(std::initializer_list<int> locations)
    {
        for (int i : locations) At(i).won = 1;
    }

    std::unique_ptr<cInterface> m_ui;
};
