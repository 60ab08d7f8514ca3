/*
 * Checks the three list popups of the options, for sounds, languages and locations: which rows
 * they list, how they mark the current one and when a pick reaches the opener. The fixture writes
 * sheets and cell templates, signs in a player and builds the popups closed; a test opens one and
 * then hands it the current value or an action. Taps run on the cells, while the order and the
 * marks are mostly read from the rows behind them. The sound popup waits for a confirmation,
 * whereas the other two hand over a tapped row at once and close.
 */
#include <gmock/gmock.h>
#include "support/SourcePaths.h"

#include <memory>

#include "../topbar/TopBarFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/enums/LadderTier.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/options/SelectListPopups.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/StringTableLoader.h"
#include "widgets/ToastMessage.h"

namespace {

using namespace krov;

// Extra is placed straight after the last child, so unless it is empty it must begin with a comma.
// ListPopup is the reverse: there extra stands before the cells and must end with one.
std::string CellJson(const std::string& type, const std::string& extra = "") {
    return R"({"name":"Cell","components":[{"type":"UIWidget","width":600,"height":65},{"type":"UIButton"},{"type":")" + type +
           R"("}],"children":[{"name":"0_Back","components":[{"type":"UISprite"}]},{"name":"1_Name","components":[{"type":"UILabel"}]})" +
           extra + "]}";
}

std::string ListPopup(const std::string& number, const std::string& type, const std::string& extra = "") {
    return R"({"name":")" + number + "_" + type + R"(","components":[{"type":"UIPanel"},{"type":")" + type + R"("}],"children":[)" +
           extra + R"({"name":"999_Cells","components":[{"type":"UIPanel","clipping":"SoftClip","viewSize":[600,700]},
             {"type":"UIScrollView","restrictWithinPanel":false,"dragEffect":"None"}]}]})";
}

class SelectListPopupsTest : public testsupport::TopBarFixture {
protected:
    SelectListPopupsTest() {
        RegisterOptionComponents();
        CopyRepositorySheet("tabledata/1401_Sound");
        CopyRepositorySheet("tabledata/1002_CounntyCodeString");
        CopyRepositorySheet("tabledata/903_SettingLocalizing");
        for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"}) {
            std::string text;
            engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + sheet + ".txt", text);
            // The English language's name, in place of the sample's own.
            const size_t row = text.find("\n654\t");
            // The newline in the search text ties the match to a row's first column. The erase
            // starts after that newline and takes in the one ending the row: with the match at 10
            // and the next newline at 30, characters 11 to 30 go and the neighbouring rows stay
            // whole. The row added below needs the text to end in a newline.
            if (row != std::string::npos) text.erase(row + 1, text.find('\n', row + 1) - row);
            WriteSheet(sheet, text + "654\tEnglish\n");
        }
        WriteTemplate("SimpleInfo/SoundSimpleInfo",
                      CellJson("SoundSimpleInfo", R"(,{"name":"2_Unlock","components":[{"type":"UILabel"}]})"));
        WriteTemplate("SimpleInfo/LanguageSimpleInfo", CellJson("LanguageSimpleInfo"));
        WriteTemplate("SimpleInfo/LocationSimpleInfo", CellJson("LocationSimpleInfo"));
        // The signed-in player has to be in the pool under number 7 with tier Show1, because the
        // sound list decides its locks by this record.
        auto user = std::make_shared<UserData>(7, "Hero", "hero", 1, 0, LadderTier::Show1, 0, LadderTier::Show1, 0);
        UserDataPoolManager::instance().AddUserData(user);
        StorageUser::instance().SetUserNo(7);
        PopupBase::InitializePopupBase(Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[)" +
                                             ListPopup("63", "SoundSelectPopup", R"({"name":"1_Confirm","components":[{"type":"UIButton"}]},)") + "," +
                                             ListPopup("62", "LanguageSelectPopup") + "," + ListPopup("61", "LocationSelectPopup") + "]}"));
    }

    // Returns the first active cell of the wanted type that matches, or null. Inactive cells are
    // passed over, so a hidden one that still holds a matching value is not taken for a row on
    // display.
    template <class Cell, class Popup>
    Cell* CellWhere(Popup& popup, std::function<bool(Cell&)> match) {
        for (const auto& cell : popup.simpleInfoList())
            if (auto* typed = dynamic_cast<Cell*>(cell.get()); typed && typed->gameObject().activeSelf() && match(*typed)) return typed;
        return nullptr;
    }
    static void Tap(SimpleInfoBase& cell) { cell.gameObject().GetComponent<engine::UIButton>()->onClick.Execute(); }
    // Part 0 is the sprite 0_Back. In these lists btn_5 marks the chosen row and btn_6 the others.
    static std::string Background(SimpleInfoBase& cell) { return cell.GetPart<engine::UISprite>(0)->spriteName; }
};

TEST_F(SelectListPopupsTest, SoundsListInTierOrderLockAboveThePlayerAndOnlyAConfirmedPickCounts) {
    auto* popup = PopupBase::GetPopup<SoundSelectPopup>(UIPopupNo::kSoundSelectPopup);
    popup->OpenPopup(true, true, true);
    std::vector<int> chosen;
    popup->SetSoundPopup(1, [&](int bgm) { chosen.push_back(bgm); });
    std::vector<int> order;
    for (const auto& row : popup->rows()) order.push_back(row->soundNo);
    EXPECT_THAT(order, testing::ElementsAre(1, 2, 3)) << "the unused sound 4 never appears";

    // Looks the cell up anew at each call, so a background read after a tap comes from the cell
    // shown at that moment.
    auto sound = [&](int no) { return CellWhere<SoundSimpleInfo>(*popup, [no](SoundSimpleInfo& c) { return c.sound() == no; }); };
    ASSERT_NE(sound(3), nullptr);
    EXPECT_EQ(Background(*sound(1)), "btn_5");
    EXPECT_FALSE(sound(2)->isLock()) << "the player's own tier unlocks";
    EXPECT_TRUE(sound(3)->isLock());
    EXPECT_TRUE(sound(3)->unlockLabel()->gameObject().activeSelf());

    const size_t toasts = ToastMessage::requests().size();
    Tap(*sound(3));
    ASSERT_EQ(ToastMessage::requests().size(), toasts + 1) << "a locked pick is refused";
    const ToastMessage::Request& toast = ToastMessage::requests().back();
    const std::string tierName = sound(3)->unlockLabel()->text();
    ASSERT_FALSE(tierName.empty());
    EXPECT_NE(toast.message, tierName) << "the tier's name stands in the refusal's text";
    EXPECT_NE(toast.message.find(tierName), std::string::npos) << toast.message;
    EXPECT_FLOAT_EQ(toast.time, 0.75f);
    EXPECT_FLOAT_EQ(toast.delay, 0);
    EXPECT_EQ(popup->curBgm(), 1);
    // The locked tap left the selection at 1, so this one moves it from 1 to 2 and both
    // backgrounds have to change.
    Tap(*sound(2));
    EXPECT_EQ(popup->curBgm(), 2);
    EXPECT_EQ(Background(*sound(2)), "btn_5");
    EXPECT_EQ(Background(*sound(1)), "btn_6");

    // The pick of 2 is dropped, as closing does not run the callback. After the reopening the same
    // pick is confirmed, and the callback runs once, with 2.
    popup->ClosePopup();
    EXPECT_TRUE(chosen.empty()) << "closing stores nothing";
    popup->OpenPopup(true, true, true);
    popup->SetSoundPopup(1, [&](int bgm) { chosen.push_back(bgm); });
    Tap(*sound(2));
    popup->GetPart<engine::GameObject>(SoundSelectPopup::Parts::kConfirm)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_THAT(chosen, testing::ElementsAre(2));
    EXPECT_FALSE(popup->isOpen());
}

// With no account signed in every sound above the lowest tier is locked.
TEST_F(SelectListPopupsTest, SoundsAboveTheLowestTierAreLockedWithoutASignedInAccount) {
    // The fixture puts no player 4242 in the pool, so there is no tier to compare with; sound 3
    // must then count as locked.
    StorageUser::instance().SetUserNo(4242);
    auto* popup = PopupBase::GetPopup<SoundSelectPopup>(UIPopupNo::kSoundSelectPopup);
    popup->OpenPopup(true, true, true);
    auto* locked = CellWhere<SoundSimpleInfo>(*popup, [](SoundSimpleInfo& c) { return c.sound() == 3; });
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->isLock());
}

// A pick plays its music from the bundles; closing plays the opening's sound
// again, and one without a row is logged by the sheet and leaves the music.
TEST_F(SelectListPopupsTest, APickPlaysItsMusicAndClosingOnASoundWithoutARowLogsTheKey) {
    auto* popup = PopupBase::GetPopup<SoundSelectPopup>(UIPopupNo::kSoundSelectPopup);
    popup->OpenPopup(true, true, true);
    popup->SetSoundPopup(99, nullptr);
    engine::LogCapture log;
    Tap(*CellWhere<SoundSimpleInfo>(*popup, [](SoundSimpleInfo& c) { return c.sound() == 2; }));
    Run(0.1);
    EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/bgm_lobby_02"));
    // Drops the transition logged for the pick; otherwise the last check would find it and fail
    // although closing changed no music.
    log.Clear();
    popup->ClosePopup();
    Run(0.1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 99"));
    EXPECT_FALSE(log.Contains("_transitioningBGM")) << "the music of the pick goes on";
}

TEST_F(SelectListPopupsTest, LanguageListMarksTheLanguageInUseAndHandsThePickBackAfterClosing) {
    auto* popup = PopupBase::GetPopup<LanguageSelectPopup>(UIPopupNo::kLanguageSelectPopup);
    popup->OpenPopup(true, true, true);
    std::vector<int> picked;
    // Starts as true so that the later check also fails if the action does not run. The action
    // asks the popup itself, which shows that it closes before handing the pick over.
    bool wasOpen = true;
    popup->SetLanguageSelectAction([&](int language) {
        picked.push_back(language);
        wasOpen = popup->isOpen();
    });
    ASSERT_EQ(popup->rows().size(), 2u);
    const int current = static_cast<int>(StringTableLoader::instance().localizing());
    auto* inUse = CellWhere<LanguageSimpleInfo>(*popup, [&](LanguageSimpleInfo& c) { return c.language() == current; });
    auto* other = CellWhere<LanguageSimpleInfo>(*popup, [&](LanguageSimpleInfo& c) { return c.language() != current; });
    ASSERT_NE(inUse, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Background(*inUse), "btn_5");
    EXPECT_EQ(Background(*other), "btn_6");
    Tap(*other);
    EXPECT_THAT(picked, testing::ElementsAre(other->language()));
    EXPECT_FALSE(wasOpen);

    // Each opening forgets the last opener's action: opened without one, a tap only closes.
    popup->OpenPopup(true, true, true);
    Tap(*CellWhere<LanguageSimpleInfo>(*popup, [&](LanguageSimpleInfo& c) { return c.language() != current; }));
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_FALSE(popup->isOpen());
}

// A language whose name the texts lack is still listed, unnamed; the texts
// log the missing name.
TEST_F(SelectListPopupsTest, ALanguageWithoutItsNameIsListedUnnamed) {
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/903_SettingLocalizing.txt", sheet));
    // Cuts the text from the English row to its end, without the newline before it. Dropping the
    // first three characters, 2, tab and 2, leaves the remaining columns with their leading tab,
    // so the new row gets key 3 and language 13 and otherwise copies English. This relies on the
    // row being the sheet's last and on the text ending in a newline.
    const std::string english = sheet.substr(sheet.find("\n2\t2\t") + 1);
    WriteSheet("tabledata/903_SettingLocalizing", sheet + "3\t13" + english.substr(3));
    auto* popup = PopupBase::GetPopup<LanguageSelectPopup>(UIPopupNo::kLanguageSelectPopup);
    // The rows are built during the opening, so the capture has to start before it.
    engine::LogCapture log;
    popup->OpenPopup(true, true, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 665"));
    ASSERT_EQ(popup->rows().size(), 3u);
    EXPECT_EQ(popup->rows()[2]->language, 13);
    EXPECT_EQ(popup->rows()[2]->displayText, "");
}

TEST_F(SelectListPopupsTest, LocationMarksOnlyTheOpenersValueUntilClosed) {
    auto* popup = PopupBase::GetPopup<LocationSelectPopup>(UIPopupNo::kLocationSelectPopup);
    popup->OpenPopup(true, true, true);
    popup->SetSelected(1);
    // Asks the rows rather than the cells, so a mark on a row that no visible cell shows would be
    // counted too.
    auto marked = [&] {
        std::vector<int> numbers;
        for (const auto& row : popup->rows())
            if (row->isSelected) numbers.push_back(row->tableNo);
        return numbers;
    };
    EXPECT_THAT(marked(), testing::ElementsAre(1));
    auto* one = CellWhere<LocationSimpleInfo>(*popup, [](LocationSimpleInfo& c) { return c.countryTableNo() == 1; });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Background(*one), "btn_5");
    std::vector<int> picked;
    popup->SetLocationSelectAction([&](int no) { picked.push_back(no); });
    // Tapping the row already marked still hands its number over and closes the popup. The rows
    // remain after closing, with their marks cleared.
    Tap(*one);
    EXPECT_THAT(picked, testing::ElementsAre(1));
    EXPECT_TRUE(marked().empty()) << "closing clears the mark";
}

}  // namespace
