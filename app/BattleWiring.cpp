#include "BattleWiring.h"

#include <vector>

#include "battle/ai/BattleAIInstall.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleFieldServices.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/BattleStorySpeech.h"
#include "battle/field/BattleTutorialDriver.h"
#include "battle/field/MultiBattleServices.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "battle/field/roots/BattleFieldComponents.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battle/ui/BattleFieldWidgets.h"
#include "battle/ui/BattleInterfaceComponents.h"
#include "battle/ui/InGameUIDirectionController.h"
#include "battle/ui/UserHand.h"
#include "engine/Engine.h"
#include "events/quests/SingleQuestTracker.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/MatchEnums.h"
#include "net/socket/SocketGameServices.h"
#include "replay/ReplayBattleManager.h"
#include "replay/ReplayInterfaceComponents.h"
#include "story/speech/InGameStorySpeechProcess.h"
#include "story/tutorial/TutorialLinks.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

namespace {

class StorySpeechOfBattle : public BattleStorySpeech {
public:
    explicit StorySpeechOfBattle(const TableSubStoryData* subStoryRow) : _process(subStoryRow) {}
    void CheckTrigger(WorldStoryTriggerType triggerType) override { _process.CheckTrigger(triggerType); }

private:
    InGameStorySpeechProcess _process;
};

// The single battle's tutorial steps, played by the story area's tutorial.
class TutorialOfBattle : public BattleTutorialDriver {
public:
    bool isPlayTutorial() const override {
        const TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        return tutorial && tutorial->isPlayTutorial();
    }
    int GetNormalTypeCurrentTutorialTableNo() const override {
        const TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        return tutorial ? tutorial->GetNormalTypeCurrentTutorialTableNo() : TutorialProcessInfo::NO_TUTORIAL;
    }
    bool IsNormalTypeTutorialInclusiveValue(int maxValue, int minValue) const override {
        const TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        return tutorial && tutorial->IsNormalTypeTutorialInclusiveValue(maxValue, minValue);
    }
    void StartTutorial(int tutorialTableNo, AdditionalAction additionalAction,
                       SectionEndAction sectionEndAction) override {
        if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance())
            tutorial->StartTutorial(tutorialTableNo, std::move(additionalAction), std::move(sectionEndAction));
    }
};

// Ends the clock of the running battle; false when none runs.
bool EndRunningBattleTimer() {
    BattleController* controller = BattleController::instance();
    BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
    if (!manager) return false;
    manager->battleTimer().EndTimer();
    return true;
}

// The battle scene's tile views of a lane and tile type, numbered first..last.
std::vector<engine::GameObject*> FindBattleTiles(LineType lineType, int tileType, int firstTileNo, int lastTileNo) {
    std::vector<engine::GameObject*> tiles;
    const auto* root = engine::Engine::Current().FindObjectOfType<BattleFieldRootBase>();
    if (!root) return tiles;
    auto line = root->tileListInLine().find(lineType);
    if (line == root->tileListInLine().end()) return tiles;
    for (const auto& entry : line->second) {
        const InGameTile* tile = entry.get();
        if (tile && static_cast<int>(tile->tileType()) == tileType && tile->tileNo() >= firstTileNo &&
            tile->tileNo() <= lastTileNo)
            tiles.push_back(&tile->gameObject());
    }
    return tiles;
}

// The object of the battle scene's hand, none outside a battle.
engine::GameObject* FindBattleHandView() {
    auto* hand = engine::Engine::Current().FindObjectOfType<NormalInGameUIUserHand>();
    return hand ? &hand->gameObject() : nullptr;
}

}  // namespace

void InstallBattleLinks() {
    InstallBattleFieldFrameworkService();
    RegisterBattleViewComponents();
    RegisterBattleFieldComponents();
    RegisterBattleInterfaceComponents();
    RegisterReplayInterfaceComponents();
    RegisterSingleBattleManager();
    RegisterReplayBattleManager();
    RegisterWorldRaidBattleManager();
    InstallMultiBattleServices();
    InstallBattleAIProcesses();
    BattleTutorialDriver::Install(std::make_shared<TutorialOfBattle>());
    BattleFieldInterface::Install(std::make_shared<BattleFieldWidgets>());
    BattleAllyAlert::Install(std::make_shared<InGameUIDirectionAlert>());
    SocketGameServices::instance().endBattleTimer = EndRunningBattleTimer;
    TutorialLinks::Get().findTiles = FindBattleTiles;
    TutorialLinks::Get().findHandView = FindBattleHandView;
    BattleStorySpeech::InstallMaker([](const TableSubStoryData* subStoryRow) -> std::unique_ptr<BattleStorySpeech> {
        return std::make_unique<StorySpeechOfBattle>(subStoryRow);
    });
    SingleQuestProcess::InstallMaker([](BattleModeType battleMode) -> std::unique_ptr<SingleQuestProcess> {
        return std::make_unique<SingleQuestTracker>(battleMode);
    });
}

}  // namespace krov
