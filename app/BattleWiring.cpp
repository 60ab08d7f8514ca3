/*
 * Connects the battle code to the areas it reaches only through interfaces, by handing each
 * interface an object or a maker that does the work. Two small adapters translate calls: one wraps
 * a story speech process, the other forwards tutorial questions to the current tutorial instance.
 * A single function installs them along with the other battle services and registrations.
 */
#include "BattleWiring.h"

#include <vector>

#include "battle/ai/BattleAIInstall.h"
#include "battle/field/BattleFieldServices.h"
#include "battle/field/BattleStorySpeech.h"
#include "battle/field/BattleTutorialDriver.h"
#include "battle/field/MultiBattleServices.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "battle/field/roots/BattleFieldComponents.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "battleui/BattleFieldWidgets.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/BattleSceneForTutorial.h"
#include "battleui/InGameUIDirectionController.h"
#include "replay/ReplayBattleManager.h"
#include "replay/ReplayInterfaceComponents.h"
#include "story/speech/InGameStorySpeechProcess.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

namespace {

// Owns its process by value, so whatever the process keeps between triggers lasts exactly as long
// as this speech.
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
        // The instance is looked up on every call and not kept, so this object can be installed
        // before a tutorial exists; without one, the answer is that none is playing.
        const TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        return tutorial && tutorial->isPlayTutorial();
    }
    int GetNormalTypeCurrentTutorialTableNo() const override {
        const TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        return tutorial ? tutorial->GetNormalTypeCurrentTutorialTableNo() : TutorialProcessInfo::NO_TUTORIAL;
    }
    // The upper bound comes first, and both are plain ints, so the compiler accepts swapped
    // arguments without complaint.
    bool IsNormalTypeTutorialInclusiveValue(int maxValue, int minValue) const override {
        const TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        return tutorial && tutorial->IsNormalTypeTutorialInclusiveValue(maxValue, minValue);
    }
    void StartTutorial(int tutorialTableNo, AdditionalAction additionalAction,
                       SectionEndAction sectionEndAction) override {
        // With no tutorial instance the request is dropped: neither action is called, so a caller
        // must not count on the section end arriving.
        if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance())
            tutorial->StartTutorial(tutorialTableNo, std::move(additionalAction), std::move(sectionEndAction));
    }
};

}  // namespace

void InstallBattleLinks() {
    BattleFieldRelease::Install(std::make_shared<BattleFieldReleaseOfField>());
    RegisterBattleViewComponents();
    RegisterBattleFieldComponents();
    RegisterBattleInterfaceComponents();
    RegisterReplayInterfaceComponents();
    RegisterSingleBattleManager();
    RegisterReplayBattleManager();
    RegisterWorldRaidBattleManager();
    InstallMultiBattleServices();
    RunningBattle::Install(std::make_shared<RunningBattleOfField>());
    InstallBattleAIProcesses();
    FieldViewPool::Install(std::make_shared<FieldViewPoolOfManager>());
    BattleTutorialDriver::Install(std::make_shared<TutorialOfBattle>());
    BattleFieldInterface::Install(std::make_shared<BattleFieldWidgets>());
    BattleAllyAlert::Install(std::make_shared<InGameUIDirectionAlert>());
    TutorialBattleScene::Install(std::make_shared<BattleSceneForTutorial>());
    // A maker is installed here, not one shared object as above, because each speech is bound to
    // its own sub-story row; every call builds a new one, which the caller owns.
    BattleStorySpeech::Maker::Install([](const TableSubStoryData* subStoryRow) -> std::unique_ptr<BattleStorySpeech> {
        return std::make_unique<StorySpeechOfBattle>(subStoryRow);
    });
}

}  // namespace krov
