// A training battle as krov plays it with the shipped scene and data, its
// interface watched after every frame: the hand shows the player's whole
// mana and fills its gauge with it, the timer counts the time left down a
// second at a time from its first refresh one second into the battle, the
// hand shows the doubling notice from the rule's burning second on, and the
// result ends on the outcome's direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"

namespace {

using namespace krov;

constexpr const char* kRoot = "UI Root/1_InGameUIRoot/";

class BattleInterfaceTest : public testsupport::HeadlessBattleFixture {
protected:
    BattleInterfaceTest() : HeadlessBattleFixture("krov-battle-interface") {}

    engine::GameObject* Find(const std::string& path) const { return engine->FindObject(kRoot + path); }
    std::string Text(const std::string& path) const {
        const engine::GameObject* object = Find(path);
        const auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : std::string();
    }
};

// "mm:ss" in seconds; -1 for any other text.
int Seconds(const std::string& text) {
    int minutes = 0, seconds = 0;
    char colon = 0;
    std::istringstream in(text);
    return in >> minutes >> colon >> seconds && colon == ':' ? minutes * 60 + seconds : -1;
}

// Seed 12 of the left seat runs to a castle win at 168 s of play: past the
// burning second and the red pulse, short of the count-down.
TEST_F(BattleInterfaceTest, TheHandAndTheTimerFollowTheBattleAndTheResultEndsOnItsDirection) {
    std::vector<std::string> timerTexts;
    int timerMisses = 0, manaFrames = 0, manaMisses = 0, gaugeMisses = 0;
    double burningFrom = -1, noticeFrom = -1;
    double lastLeft = -1;
    float lastMana = -1;
    const auto nextFrame = [&] {
        const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current());
        const UserData* me = StorageBattle::instance().FindMyUserData();
        // The hand is set up by the interface root once the battle plays.
        const bool handReady = Find("3_UserHand/100_HandPanel/1002_Cards/0_Slot/InGameHandCard") != nullptr;
        if (manager && manager->playState() == PlayState::PLAYING && me && me->inGameUserData() && handReady) {
            const double played = manager->battleTimer().playTimeSecond();
            const double left = std::max(manager->battleTimer().leftTimeSecond(), 0.0);
            // The views read the battle in their own updates, a frame behind it at most.
            const std::string time = Text("2_Timer/1_TopAnchor/100_Directing/2_TimeLabel");
            if (timerTexts.empty() || timerTexts.back() != time) {
                if (!timerTexts.empty())
                    timerMisses += Seconds(time) != static_cast<int>(left) && Seconds(time) != static_cast<int>(lastLeft);
                timerTexts.push_back(time);
            }
            lastLeft = left;
            const float mana = me->inGameUserData()->mana();
            const std::string shown = Text("3_UserHand/100_HandPanel/1001_ManaLabel");
            if (lastMana >= 0) {
                ++manaFrames;
                manaMisses += shown != std::to_string(static_cast<int>(mana)) &&
                              shown != std::to_string(static_cast<int>(lastMana));
                const engine::GameObject* gauge = Find("3_UserHand/100_HandPanel/3_ManaGauge");
                const float fill = gauge ? gauge->GetComponent<engine::UISprite>()->fillAmount : -1;
                gaugeMisses += std::abs(fill - mana / 10) > 1e-5f && std::abs(fill - lastMana / 10) > 1e-5f;
            }
            lastMana = mana;
            const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
            if (burningFrom < 0 && rule && static_cast<int>(left) <= rule->inGameBattleBurningTime()) burningFrom = played;
            const engine::GameObject* notice = Find("3_UserHand/100_HandPanel/1_ManaDouble");
            if (noticeFrom < 0 && notice && notice->activeSelf()) noticeFrom = played;
        }
        clock->Advance(1.0 / engine->targetFrameRate());
        return 0;
    };
    std::ostringstream out, err;
    double end = 0;
    ASSERT_EQ(RunBattle(*engine, nextFrame, {"training", 12, "", ""}, out, err, &end), 0) << err.str();
    ASSERT_GT(end, 160.0) << out.str();

    EXPECT_GT(manaFrames, 1000);
    EXPECT_EQ(manaMisses, 0) << "the label shows the whole mana";
    EXPECT_EQ(gaugeMisses, 0) << "the gauge fills to mana / 10";

    ASSERT_GE(timerTexts.size(), 100u);
    EXPECT_EQ(timerTexts[0], "03:00") << "the layout's text until the first refresh";
    EXPECT_EQ(timerTexts[1], "02:59");
    EXPECT_EQ(timerMisses, 0) << "each refresh shows the whole seconds left";
    for (size_t i = 2; i < timerTexts.size(); ++i)
        EXPECT_EQ(Seconds(timerTexts[i]), Seconds(timerTexts[i - 1]) - 1) << timerTexts[i - 1] << " then " << timerTexts[i];

    ASSERT_GT(burningFrom, 0);
    EXPECT_GE(noticeFrom, burningFrom) << "no notice before the burning second";
    EXPECT_LT(noticeFrom, burningFrom + 0.1) << "the notice in the burning second's first frames";

    // A training result stops on the outcome's direction, without result labels or rewards.
    EXPECT_TRUE(Find("12_BattleResult/111_WinDirection")->activeSelf());
    for (const char* part : {"101_Win", "102_Lose", "103_Draw", "104_ExceptionDraw", "121_WinReward", "122_LoseDrawReward"})
        EXPECT_FALSE(Find(std::string("12_BattleResult/") + part)->activeSelf()) << part;
    EXPECT_TRUE(Find("12_BattleResult/11_GoLobby")->activeSelf());
}

// Every object the training battle draws carries the bar of its kind: camps
// the camp bar, hidden until their camp is hit and then showing its hit
// points as a number; guardians the guardian bar and everything else (units
// here) the unit bar, shown from the start; training shows every level badge.
TEST_F(BattleInterfaceTest, EachFieldObjectCarriesTheBarOfItsKindAndACampsBarWaitsForItsFirstHit) {
    std::map<UnitSummonType, int> seen;
    std::map<const InGameUIProgressBase*, bool> firstSight;
    std::map<const InGameObjDataBase*, bool> campHit;
    int wrongKinds = 0, shownUnhitCamps = 0, hiddenNewBars = 0, hiddenBadges = 0, numbersChecked = 0,
        wrongNumbers = 0;
    const auto nextFrame = [&] {
        for (KrovObjControllerBase* view : engine->FindObjectsOfType<KrovObjControllerBase>(true)) {
            const InGameObjDataBase* model = view->objData();
            InGameUIProgressBase* bar = view->progressBar();
            if (!model || !bar || model->state() >= UnitState::Dead) continue;
            const engine::GameObject* barObject = bar->barObject();
            const UnitSummonType kind = model->summonType();
            const char* expected = kind == UnitSummonType::Camp       ? "HPProgressCamp"
                                   : kind == UnitSummonType::Guardian ? "HPProgressGuardian"
                                                                      : "HPProgress";
            if (barObject->name() != expected) ++wrongKinds;
            if (!firstSight.count(bar)) {
                firstSight[bar] = true;
                ++seen[kind];
                if (kind != UnitSummonType::Camp && !barObject->activeSelf()) ++hiddenNewBars;
                const engine::GameObject* level = barObject->Find("3_UnitLv");
                if (!level || level->localScale().x != 1) ++hiddenBadges;
            }
            if (kind != UnitSummonType::Camp) continue;
            bool& hit = campHit[model];
            if (!hit && model->curHP() < bar->maxHP()) hit = true;
            if (!hit && barObject->activeSelf()) ++shownUnhitCamps;
            if (hit && barObject->activeSelf() && bar->curHP() == model->curHP() && model->curHP() > 0) {
                ++numbersChecked;
                const auto* label = barObject->Find("11_HPValueText")->GetComponent<engine::UILabel>();
                if (label->text() != std::to_string((model->curHP() + 99) / 100)) ++wrongNumbers;
            }
        }
        clock->Advance(1.0 / engine->targetFrameRate());
        return 0;
    };
    std::ostringstream out, err;
    ASSERT_EQ(RunBattle(*engine, nextFrame, {"training", 12, "", ""}, out, err), 0) << err.str();

    EXPECT_EQ(seen[UnitSummonType::Camp], 2);
    EXPECT_GT(seen[UnitSummonType::Unit], 0);
    EXPECT_EQ(wrongKinds, 0);
    EXPECT_EQ(hiddenNewBars, 0) << "only a camp's bar starts hidden";
    EXPECT_EQ(hiddenBadges, 0) << "training shows the level badges";
    EXPECT_EQ(shownUnhitCamps, 0) << "a camp's bar shows once its camp is hit";
    EXPECT_GT(numbersChecked, 0) << "a camp is hit in this battle";
    EXPECT_EQ(wrongNumbers, 0) << "the number is the hit points rounded up";
}

}  // namespace
