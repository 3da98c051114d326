// The game object's battle fields that the game world reads, put back to a
// known state around each test: the camera at the origin, no zoom, high
// detail, a flat ground at height 0, no pending requests.
#pragma once

#include "g_game.h"
#include "test_interface.h"

#include <gtest/gtest.h>

template <class Base = ::testing::Test>
class GameStateTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Taking a member's address links the unit that holds the static game
        // object, which nothing else of these tests calls into.
        volatile auto linkGame = &cGame::PreInit;
        (void)linkGame;
        ASSERT_NE(Game(), nullptr) << "no game object";
        Reset();
    }
    void TearDown() override
    {
        Reset();
        Base::TearDown();
    }

    static void Reset()
    {
        cGame* game          = Game();
        game->m_cameraPos    = cVector3(0.0f);
        game->m_zoomed       = false;
        TestInterface().m_lod = INTERFACE_LOD_HIGH;
        for (auto& row : game->m_heightGrid)
            for (int& cell : row) cell = 0;
        game->m_pPlayer        = nullptr;
        game->m_pendingRequest = game->m_killRequest = game->m_repairRequest = false;
        game->m_gunPosRequest  = -1;
        game->m_nextTracer     = 0;
        game->m_tracerLight[0] = game->m_tracerLight[1] = false;
        for (cGunPos& gun : game->m_gunPos) gun.m_health = 0.0f;
    }
};
