/*
 * Enters the lobby and checks what the player sees there: touch feedback, the kingdom emblem, the
 * flight of a gold gain and the buff display. Each test calls EnterLobby first, because the bar
 * and the touch effect are looked up among the engine's live objects. It then injects touches or
 * changes user state through the state singletons, lets the bar refresh the parts it names, and
 * reads the resulting scene objects. The kingdom and buff tests empty the singletons they filled
 * before they end.
 */
#include <gtest/gtest.h>

#include "LobbyRoadFixture.h"
#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "shop/BuffDisplay.h"
#include "state/BuffDataManager.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "widgets/GainWealthUIDirecting.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/WealthInfoBar.h"
#include "widgets/effects/EffectComponents.h"

namespace {

using InfoType = krov::FixedUI::InfoType;

class TopBarRoadTest : public testsupport::LobbyRoadFixture {
protected:
    // Looks the bar up anew on each call and dereferences the result unchecked, so the lobby must
    // have been entered first.
    krov::FixedUI& TopBar() { return *engine().FindObjectOfType<krov::FixedUI>(); }
    krov::KingdomMarkItem& Mark() {
        return *engine().FindObject("UI Root/0_FixedUI/100_Anchor/2_Kingdom/3_Mark")->GetComponent<krov::KingdomMarkItem>();
    }
    // Replaces the user's kingdom link with a record parsed from JSON: 3 gives a body whose
    // kingdomNo is 3, and 0 stands for no kingdom. The tests refresh the bar afterwards to have it
    // read the new link.
    static void JoinKingdom(uint64_t kingdomNo) {
        krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(
            krov::HTTPResponse::Parse(R"({"kingdomNo": )" + std::to_string(kingdomNo) + "}")));
    }
};

TEST_F(TopBarRoadTest, APressInTheLobbyShowsTheShippedTouchFeedback) {
    EnterLobby();
    auto* touch = engine().FindObjectOfType<krov::TouchEffect>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(touch->effect(0), nullptr) << "the tap effect template";
    ASSERT_NE(touch->effect(1), nullptr) << "the press effect template";
    // The same touch begins, moves and ends with a Step after each injection, so each phase gets a
    // frame of its own. The press effect is checked while the touch is still down, the tap effect
    // once it has ended.
    engine().input().InjectTouch({0, {200, 200}, engine::TouchPhase::Began});
    Step();
    engine().input().InjectTouch({0, {220, 210}, engine::TouchPhase::Moved});
    Step();
    EXPECT_TRUE(touch->effect(1)->activeSelf());
    engine().input().InjectTouch({0, {220, 210}, engine::TouchPhase::Ended});
    Step();
    EXPECT_TRUE(touch->effect(0)->activeSelf());
}

TEST_F(TopBarRoadTest, TheKingdomAreaDrawsThePooledKingdomsEmblemElseThePlaceholder) {
    EnterLobby();
    JoinKingdom(3);
    TopBar().UpdateUIData({InfoType::kKingdomInfo});
    EXPECT_TRUE(Mark().isNoKingdomMarkShown()) << "the kingdom is not pooled yet";

    // The record carries one used mark for each type from 1 to 5. The user's link stays as it was,
    // so the emblem after the next refresh is owed to the pooled record alone.
    krov::KingdomDataPoolManager::instance().AddKingdomData(
        krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 3, "kingdomName": "Oak", "marks": [
            {"type": 1, "tableNo": 1, "used": true}, {"type": 2, "tableNo": 1, "used": true},
            {"type": 3, "tableNo": 1, "used": true}, {"type": 4, "tableNo": 1, "used": true},
            {"type": 5, "tableNo": 1, "used": true}]})"),
                                         nullptr));
    TopBar().UpdateUIData({InfoType::kKingdomInfo});
    EXPECT_FALSE(Mark().isNoKingdomMarkShown());
    EXPECT_FALSE(Mark().patternSpriteName().empty());

    // Kingdom 3 is still pooled here, so the placeholder must follow from the user's link and not
    // from a missing record.
    JoinKingdom(0);
    TopBar().UpdateUIData({InfoType::kKingdomInfo});
    EXPECT_TRUE(Mark().isNoKingdomMarkShown()) << "the player left the kingdom";
    krov::KingdomDataPoolManager::instance().ClearAllData();
}

// The shipped lobby's icon pool: a gold gain flies gold icons from where it was shown, its label rises, and the bar
// counts up once they have left.
TEST_F(TopBarRoadTest, AGainFliesTheShippedIconsIntoTheLobbysBar) {
    EnterLobby();
    auto& store = krov::StorageUser::instance();
    // Taken relative to whatever gold the user already has. The gain of 11 decides both later
    // expectations, eleven icons and the label "+11".
    const uint64_t stock = store.gold() + 11;
    // The directed refresh is passed no amount, only a position and a kind, so the store must hold
    // the new total before it is called.
    store.SetUserWealth(krov::WealthType::Gold, stock);
    TopBar().UpdateUIDataWithDirection({40, 30, 0}, {InfoType::kGold});
    Step();
    std::vector<std::string> icons;
    for (auto* icon : TopBar().directingPool()->directionObjectList())
        if (icon->gameObject().activeSelf())
            icons.push_back(icon->gameObject().GetComponentInChildren<engine::UISprite>(true)->spriteName);
    EXPECT_EQ(icons, std::vector<std::string>(11, "gold_icon"));
    std::vector<std::string> labels;
    for (auto* label : TopBar().directingPool()->deltaValueDirectionObjectList())
        if (label->gameObject().activeSelf()) labels.push_back(label->gameObject().GetComponent<engine::UILabel>()->text());
    EXPECT_EQ(labels, std::vector<std::string>{"+11"});
    RunFor(2.0);
    EXPECT_EQ(TopBar().GetWealthInfoBar(InfoType::kGold)->currentValue(), stock);
    EXPECT_EQ(engine().FindObject("UI Root/0_FixedUI/100_Anchor/3_Bars/1_Gold/Bar/2_Value")->GetComponent<engine::UILabel>()->text(),
              krov::Util::GetPriceStringFromValue(stock));
}

TEST_F(TopBarRoadTest, TheBuffDisplayIsHiddenByADisplayModeAndRefreshedWhileShown) {
    EnterLobby();
    krov::BuffDisplayParent* buffs = TopBar().buffDisplayParent();
    ASSERT_NE(buffs, nullptr);
    EXPECT_FALSE(buffs->gameObject().activeSelf());
    buffs->gameObject().SetActive(true);
    krov::BuffDataManager::instance().AddBuffDataFromItemData(krov::ItemData(7, 16, 1, "4102444800000", ""));
    TopBar().UpdateUIData({InfoType::kGold});
    int shown = 0;
    // Adds 1 for each slot that is filled and active; the null test comes first because a slot may
    // be empty.
    for (const auto& icon : buffs->buffDisplayObjects()) shown += icon && icon->gameObject().activeSelf();
    EXPECT_EQ(shown, 1) << "the buff bought meanwhile";
    // Differs from the first buff in its leading numbers, 8 and 15 against 7 and 16, and must add
    // to the count instead of replacing that buff.
    krov::BuffDataManager::instance().AddBuffDataFromItemData(krov::ItemData(8, 15, 1, "4102444800000", ""));
    TopBar().UpdateUIDataWithDirection({}, {InfoType::kGold});
    shown = 0;
    for (const auto& icon : buffs->buffDisplayObjects()) shown += icon && icon->gameObject().activeSelf();
    EXPECT_EQ(shown, 2) << "a directed refresh shows the buffs too";

    TopBar().SetDisplayMode(krov::FixedUI::FixedUIDisplayMode::kNormal, krov::FixedUI::FixedUIUserInfoType::kUserArenaInfo);
    EXPECT_FALSE(buffs->gameObject().activeSelf());
    // The only ASSERT comes before the first buff is added, so a failed check cannot skip this
    // clean-up.
    krov::BuffDataManager::instance().ClearData();
}

}  // namespace
