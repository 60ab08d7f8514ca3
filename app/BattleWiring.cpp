#include "BattleWiring.h"

#include "battle/ai/BattleAIInstall.h"
#include "battle/field/BattleFieldServices.h"
#include "battle/field/BattleStorySpeech.h"
#include "battle/field/MultiBattleServices.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battle/ui/BattleInterfaceComponents.h"
#include "events/quests/SingleQuestTracker.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/MatchEnums.h"
#include "story/speech/InGameStorySpeechProcess.h"

namespace krov {

namespace {

class StorySpeechOfBattle : public BattleStorySpeech {
public:
    explicit StorySpeechOfBattle(const TableSubStoryData* subStoryRow) : _process(subStoryRow) {}
    void CheckTrigger(WorldStoryTriggerType triggerType) override { _process.CheckTrigger(triggerType); }

private:
    InGameStorySpeechProcess _process;
};

}  // namespace

void InstallBattleLinks() {
    InstallBattleFieldFrameworkService();
    RegisterBattleViewComponents();
    RegisterBattleInterfaceComponents();
    RegisterSingleBattleManager();
    InstallMultiBattleServices();
    InstallBattleAIProcesses();
    BattleStorySpeech::InstallMaker([](const TableSubStoryData* subStoryRow) -> std::unique_ptr<BattleStorySpeech> {
        return std::make_unique<StorySpeechOfBattle>(subStoryRow);
    });
    SingleQuestProcess::InstallMaker([](BattleModeType battleMode) -> std::unique_ptr<SingleQuestProcess> {
        return std::make_unique<SingleQuestTracker>(battleMode);
    });
}

}  // namespace krov
