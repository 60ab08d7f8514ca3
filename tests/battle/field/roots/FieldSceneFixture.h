/*
 * Sets up a test scene from copied layouts and sheets, and gives tests the means to drive it and
 * look inside. SetUp resets state that outlives a single test, copies the data and registers the
 * component types; LoadBattleScene then builds a field root under the given scene name. The root
 * and manager lookups depend on that load, while tests of a lone prefab can do without it.
 * TearDown releases the battle before the shared object lists and the base fixture's data go.
 */
#pragma once

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <algorithm>
#include <sstream>
#include <vector>
#include <string>

#include "battle/field/BattleController.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/roots/BattleFieldComponents.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "framework/enums/LineType.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/records/battlefield/StageManager.h"
#include "support/ShippedData.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/effects/EffectWidgets.h"

namespace testsupport {

// A battle scene loaded from the repository's layouts and sample tables, as
// the client registers it: its battle interface root and its field root.
class FieldSceneFixture : public IndexedTableFixture {
protected:
    void SetUp() override {
        krov::StorageUnit::instance().ClearData();
        krov::ObjectPoolingManager::instance().ResetIngameAllObjectList();
        CopyRepositorySheets();
        for (const char* folder : {"scenes", "InGameBG", "InGameTile", "InGameUI", "ingameunit",
                                   "Directing", "FX_Prefab"})
            CopyRepositoryFolder(folder);
        krov::RegisterEffectWidgetComponents();
        krov::RegisterBattleViewComponents();
        krov::RegisterBattleFieldComponents();
    }
    void TearDown() override {
        // The manager goes first, while the summoned objects and pooled lists it may refer to
        // still exist. A test that never made a controller skips this step.
        if (krov::BattleController* controller = krov::BattleController::instance()) controller->ReleaseBattleManager();
        krov::FieldSummonObjManager::instance()->DestroyAllSummonObj();
        krov::ObjectPoolingManager::instance().ResetIngameAllObjectList();
        TableFixture::TearDown();
    }

    void CopyRepositoryFolder(const std::string& folder) { CopyShippedData(dataDir(), folder); }

    // Loads the battle scene as the client's scene list does.
    void LoadBattleScene(int buildIndex, const std::string& name) {
        // The builder captures the name by value, because it runs from the engine's scene list and
        // must not depend on the caller's string.
        engine().RegisterScene({buildIndex, name, {}, [name](engine::Scene&) { krov::BuildBattleFieldRoot(name); }});
        engine().LoadScene(buildIndex);
        Step();
    }

    template <class Root>
    Root* FieldRoot() const {
        return engine::Engine::Current().FindObjectOfType<Root>();
    }
    // Gives null when no controller exists, so a test can ask before a scene is loaded.
    krov::BattleManagerBase* Manager() const {
        krov::BattleController* controller = krov::BattleController::instance();
        return controller ? controller->battleManager() : nullptr;
    }

    // The screen pixel above a unit tile, through the map's main camera.
    engine::Vec2 ScreenPointOf(const krov::BattleFieldRootBase& root, krov::LineType line, int tileNo) const {
        const krov::InGameTile* tile = root.GetTile(line, tileNo);
        EXPECT_TRUE(tile);
        const engine::Camera* camera = root.mapMainCamera();
        const engine::Screen& screen = engine::Engine::Current().screen();
        // The orthographic size is half the view's height in world units. With a screen height of
        // 720 and a size of 5 this gives 360 / 5 = 72 pixels per unit, so a tile 2 units right of
        // the camera lies 144 pixels right of the screen's centre.
        const float pixelsPerUnit = (screen.height() / 2.0f) / camera->orthographicSize;
        const engine::Vec3 offset = tile->gameObject().position() - camera->gameObject().position();
        return {screen.width() / 2.0f + offset.x * pixelsPerUnit, screen.height() / 2.0f + offset.y * pixelsPerUnit};
    }
    // A finger that touches `from`, drags for a frame and lifts at `to`.
    void Drag(engine::Vec2 to) {
        // Every phase gets a frame of its own, so the game sees the press, the move and the lift
        // one after another.
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended}) {
            engine().input().InjectTouch({0, to, phase});
            Step();
        }
    }
    engine::LogCapture log;
};

}  // namespace testsupport
