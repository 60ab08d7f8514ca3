/*
 * Builds the profile popup from JSON layouts and checks what its pages show, log and ask of the
 * screens around them. Each test starts from a fresh fixture with user 7 signed in, so profiles
 * for 7 are the viewer's own and those for 8 and 9 are somebody else's. Data flows one way: a test
 * makes a ProfileData, opens the popup, hands the data over with SetProfileData, and then reads
 * parts by panel and number. The opening comes first because it closes the pages, and the data is
 * what opens one again. Derived fixtures add officer buttons or a buff panel by rebuilding the
 * popup, or open the castle page on its own without a popup. Calls that leave the profile end in
 * recording objects, whose stored callbacks the tests run by hand.
 */
#include <gmock/gmock.h>
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "../topbar/TopBarFixture.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/profile/ProfileNeighbours.h"
#include "lobby/profile/ProfilePopup.h"
#include "lobby/profile/ProfileUserUI.h"
#include "state/ProfileData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "rules/SpriteNames.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/social/EmoticonData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StageTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/ViewComponents.h"
#include "framework/MessagePopup.h"
#include "framework/PlatformBridge.h"
#include "platform/NativePlugins.h"
#include "tables/economy/TableEmoticon.h"
#include "rules/DisplayNames.h"
#include "widgets/ToastMessage.h"

namespace {

using namespace krov;
using Page = ProfilePopup::EProfilePage;

// A page that only records its data.
class TestProfilePage : public ProfileBase {
protected:
    // Both overrides are empty, so the deck and castle pages of this popup draw nothing. Page
    // turning can be tested without the tables the real pages need.
    void Initialize() override {}
    void RefreshUI() override {}
};

// Stand-ins for the screens the profile opens by number.
class TestKingdomInfoView : public ContentsUIBase, public ContentsSetDataView {
public:
    // Opens the view and keeps the number it was opened with. The list shows a missing call, a
    // repeated call and a wrong kingdom number alike.
    void OpenViewWithSetData(int64_t record) override {
        OpenView();
        records.push_back(record);
    }
    std::vector<int64_t> records;

protected:
    void OnInitialize() override {}
};

// Has no behaviour of its own. The tests look only at whether it is open, which shows that the
// profile gave way to it.
class TestEmoticonPopup : public PopupBase {
protected:
    void OnInitialize() override {}
};

// The number before the underscore in a node's name is the number a test passes to panelPart:
// "4_Kingdom/3_Name" is read as part 3 of kKingdomInfo, "10_Story/5_Stars" as part 5 of
// kStoryInfoInfo. The streak's count is named by its path from the popup root, so the popup has to
// stay "13_Profile" and this page "1_User". The closing brackets matter too: UseOfficerButtons and
// OpenBuffPage search for them from the end to insert more nodes.
constexpr const char* kUserPage = R"({"name":"1_User","components":[{"type":"ProfileUserUI"}],"children":[
    {"name":"0_Info","children":[{"name":"1_Name","components":[{"type":"UILabel"}]},{"name":"2_ID","components":[{"type":"UILabel"}]},
        {"name":"5_Nick","components":[{"type":"UIButton"}]}]},
    {"name":"1_Level","children":[{"name":"1_Level","components":[{"type":"UILabel"}]},{"name":"2_Exp"}]},
    {"name":"2_WinCard","children":[{"name":"3_Streak","components":[{"type":"WinningStreakUIComponent",
        "winningStreakCount":"13_Profile/1_User/2_WinCard/3_Streak/1_Count"}],"children":[{"name":"1_Count","components":[{"type":"UILabel"}]}]},
        {"name":"10_ArenaGauge","children":[{"name":"Gauge","components":[{"type":"UIWidget"},{"type":"UserArenaLevelInfoGauge"}],
            "children":[{"name":"2_Value","components":[{"type":"UILabel"}]}]}]}]},
    {"name":"3_Emoticon","children":[{"name":"1_Image","components":[{"type":"UISprite"}]}]},
    {"name":"4_Kingdom","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},{"name":"2_Mark","children":[{"name":"Mark","layout":"ListItem/KingdomMarkItem"}]},{"name":"3_Name","components":[{"type":"UILabel"}]},
        {"name":"4_Grade","components":[{"type":"UILabel"}]},{"name":"5_Level","components":[{"type":"UILabel"}]},{"name":"10_NoKingdom"}]},
    {"name":"10_Story","children":[{"name":"2_Diorama","components":[{"type":"UITexture"}]},{"name":"3_IpLogo","components":[{"type":"UISprite"}]},
        {"name":"4_Stage","components":[{"type":"UILabel"}]},{"name":"5_Stars","components":[{"type":"UILabel"}]}]},
    {"name":"92_Arena","children":[{"name":"10_RankName","components":[{"type":"UILabel"}]},
        {"name":"11_RankImage","components":[{"type":"UITexture"}]}]},
    {"name":"20_KingdomButtons","children":[{"name":"1_Kingdom","components":[{"type":"UIButton"}]}]}]})";

// Derives the texts from the user number, so 8 gives "Player8" and "ID8", which later expectations
// spell out. The kingdom name is set even when kingdomNo is 0, so a page has to decide by number
// and member type whether to show it. The tier, the emoticons, the win-card record and the stories
// are left unset; a test that needs them adds them afterwards.
std::shared_ptr<ProfileData> Profile(uint64_t userNo, uint64_t kingdomNo, KingdomMemberType member) {
    auto profile = std::make_shared<ProfileData>();
    ProfileData::Identity identity;
    identity.userNo = userNo;
    identity.nickName = "Player" + std::to_string(userNo);
    identity.userID = "ID" + std::to_string(userNo);
    identity.level = 4;
    identity.kingdomNo = kingdomNo;
    identity.kingdomName = "North";
    identity.kingdomLevel = 3;
    identity.kingdomMemberType = member;
    profile->SetProfileData(identity);
    return profile;
}

// The profile's neighbours above the lobby, as the calls they heard; the
// emoticon choice opens the stand-in popup 15 on top.
struct RecordingNeighbours : ProfileNeighbours {
    // The popup is looked up on each call and may be absent, because the rebuilt popups of the
    // derived fixtures hold no popup 15. The end action is kept, not run, so the test chooses when
    // the choice is over.
    void OpenEmoticonChoice(std::function<void()> endAction) override {
        if (PopupBase* emoticons = PopupBase::FindPopup(UIPopupNo::kEmoticonSelectPopup)) emoticons->OpenSeparatePopup();
        emoticonEnd = std::move(endAction);
    }
    // Nothing opens here. The stored action stands for a save, which a test makes happen by
    // calling placementSaved.
    void OpenPlacementSetting(std::function<void()> onSaved) override { placementSaved = std::move(onSaved); }
    // Both are empty until the profile makes the matching call. A test asserts that one is set
    // before running it, since calling an empty std::function throws.
    std::function<void()> emoticonEnd, placementSaved;
};

// Base of the other fixtures in this document, which inherit the signed-in user, the recording
// neighbours and the component registrations even where they replace the popup.
class ProfilePopupTest : public testsupport::TopBarFixture {
protected:
    // The order matters: files and component types come first, because the layouts built below
    // name them by path and by type, and the popup is fetched last, once its tree exists.
    ProfilePopupTest() {
        // The neighbours member is declared further down, but its initializer has already run, as
        // member initializers run before the constructor body.
        ProfileNeighbours::Install(neighbours);
        // The user page includes this layout by name under "2_Mark", so the shipped file is copied
        // to where the fixture's data is read. The tests then find the real mark nodes, such as
        // "2_KingdomMark/1_Pattern".
        std::ifstream markLayout(std::string(KROV_SOURCE_DATA_DIR) + "/ListItem/KingdomMarkItem.json", std::ios::binary);
        dataDir().Write("ListItem/KingdomMarkItem.json", std::string(std::istreambuf_iterator<char>(markLayout), {}));
        CopyRepositorySheet("tabledata/518_KingdomLogo");
        CopyRepositorySheet("tabledata/820_Emoticon");
        RegisterProfileComponents();
        engine::ComponentRegistry::Global().Register<TestProfilePage>("TestProfilePage");
        engine::ComponentRegistry::Global().Register<TestKingdomInfoView>("TestKingdomInfoView");
        engine::ComponentRegistry::Global().Register<TestEmoticonPopup>("TestEmoticonPopup");
        ContentsUIBase::InitializeAllView(
            Build(R"({"name":"Views","children":[{"name":"20_KingdomInfo","components":[{"type":"TestKingdomInfoView"}]}]})"));
        // This number decides what counts as the own profile in these tests. It is also the 7 in
        // the preference key "newEmoticon7".
        StorageUser::instance().SetUserNo(7);
        // Popup 13 gets three pages, numbered 1 to 3, and the two turning buttons. Popup 15 stands
        // beside it under the same root, so that one can be open while the other is closed.
        PopupBase::InitializePopupBase(Build(std::string(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
          {"name":"13_Profile","components":[{"type":"UIPanel"},{"type":"ProfilePopup"}],"children":[)") + kUserPage + R"(,
            {"name":"2_Deck","components":[{"type":"TestProfilePage"}]},
            {"name":"3_Castle","components":[{"type":"TestProfilePage"}]},
            {"name":"51_Prev","components":[{"type":"UIButton"}]},{"name":"52_Next","components":[{"type":"UIButton"}]}]},
          {"name":"15_Emoticon","components":[{"type":"UIPanel"},{"type":"TestEmoticonPopup"}]}]})"));
        // A plain pointer into the tree just built. A fixture that builds another popup tree has
        // to fetch it again, as UseOfficerButtons and OpenBuffPage do.
        popup = PopupBase::GetPopup<ProfilePopup>(UIPopupNo::kProfilePopup);
    }

    // The cast result is dereferenced at once, so page 1 of the current popup has to be a
    // ProfileUserUI. Looking it up on each call keeps it right after the popup was rebuilt.
    ProfileUserUI& user() { return *dynamic_cast<ProfileUserUI*>(popup->page(Page::kUser)); }
    const std::shared_ptr<RecordingNeighbours> neighbours = std::make_shared<RecordingNeighbours>();
    // For parts that carry a UILabel themselves. A label deeper down, such as the streak's
    // "1_Count", has to be found from the part instead.
    std::string Text(ProfileUserUI::ProfileUserParts panel, int part) {
        return user().panelPart(panel, part)->GetComponent<engine::UILabel>()->text();
    }
    ProfilePopup* popup = nullptr;
};

// The three pages form a ring in the order user, deck, castle.
TEST_F(ProfilePopupTest, PagesCycleBothWaysAndEveryOpeningStartsOnTheUserPage) {
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    EXPECT_EQ(ProfileBase::currentProfile(), popup->page(Page::kUser));
    // Going back from the first page wraps round to the last one, the castle.
    popup->OnPrevPage();
    EXPECT_EQ(popup->currentPage(), Page::kCastle);
    EXPECT_TRUE(popup->page(Page::kCastle)->gameObject().activeSelf());
    EXPECT_FALSE(popup->page(Page::kUser)->gameObject().activeSelf()) << "one page at a time";
    // Two steps forward from the castle: the first wraps round to the user page, the second
    // reaches the deck.
    popup->OnNextPage();
    popup->OnNextPage();
    EXPECT_EQ(popup->currentPage(), Page::kDeck);
    // The deck was never given a profile directly. It has the one handed to the popup, so a page
    // turn passes the data on.
    EXPECT_EQ(popup->page(Page::kDeck)->profileData()->userNo(), 8u);

    // The deck is current at this point, so ending on the user page below is the work of the new
    // opening and not a leftover.
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(9, 0, KingdomMemberType::NONE), false, false);
    EXPECT_EQ(popup->currentPage(), Page::kUser);
    EXPECT_EQ(Text(ProfileUserUI::ProfileUserParts::kUserInfo, 1), "Player9");
}

// Closing a page does not clear the current page, so the same page is closed twice here: once by
// OpenPopup and once more when SetProfileData opens a page.
TEST_F(ProfilePopupTest, AClosedPageStaysCurrentAndTheNextOpeningClosesItAgain) {
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    int userPageClosed = 0;
    // Set after the first opening, so the closings done by that opening are not counted. The
    // action is also not used up by a run, as the count goes on to 2.
    popup->page(Page::kUser)->SetCloseAction([&userPageClosed] { ++userPageClosed; });
    popup->OpenPopup(false, true, true);
    EXPECT_EQ(userPageClosed, 1) << "opening the popup closes every page";
    EXPECT_EQ(ProfileBase::currentProfile(), popup->page(Page::kUser));
    popup->SetProfileData(Profile(9, 0, KingdomMemberType::NONE), false, false);
    EXPECT_EQ(userPageClosed, 2) << "the current page is closed before a page opens";
    EXPECT_TRUE(popup->page(Page::kUser)->gameObject().activeSelf());
}

// Presses the real buttons, which also covers their wiring to OnPrevPage and OnNextPage.
TEST_F(ProfilePopupTest, ThePreviousAndNextButtonsTurnThePagesAndTheMessageTabIsAToast) {
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    // Finds a button by node name under the popup and clicks it as a pointer would, so the names
    // have to match those in the fixture's layout.
    auto press = [&](const char* name) { popup->gameObject().Find(name)->GetComponent<engine::UIButton>()->OnPointerClick(); };
    press("51_Prev");
    EXPECT_EQ(ProfileBase::currentProfile(), popup->page(Page::kCastle));
    press("52_Next");
    press("52_Next");
    EXPECT_EQ(ProfileBase::currentProfile(), popup->page(Page::kDeck));

    // The request list is shared through ToastMessage and may already hold entries, so the check
    // is on growth by one and not on a fixed size.
    const size_t before = ToastMessage::requests().size();
    popup->OpenMessage();
    ASSERT_EQ(ToastMessage::requests().size(), before + 1);
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(16));
    EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
}

// The popup itself stays open on a null profile. Only the step that opens a page is left out,
// after an error line.
TEST_F(ProfilePopupTest, ANullProfileLeavesThePagesClosed) {
    popup->OpenPopup(false, true, true);
    // Has to exist before the call whose lines it should hold.
    engine::LogCapture log;
    popup->SetProfileData(nullptr, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ProfilePopup] SetData, _userData is null"));
    EXPECT_TRUE(popup->isOpen());
    // currentProfile is asked of the class and not of this popup, so the null also means that no
    // page of an earlier test is still current.
    EXPECT_EQ(ProfileBase::currentProfile(), nullptr);
}

TEST_F(ProfilePopupTest, AMemberInWaitIsShownWithoutKingdomAndOwnControlsShowOnlyOnTheOwnProfile) {
    popup->OpenPopup(false, true, true);
    // The profile has kingdom number 4, but the member type Wait outweighs it: the page shows part
    // 10, the no-kingdom look, and hides the name and the kingdom button.
    popup->SetProfileData(Profile(8, 4, KingdomMemberType::Wait), false, false);
    using Parts = ProfileUserUI::ProfileUserParts;
    EXPECT_TRUE(user().panelPart(Parts::kKingdomInfo, 10)->activeSelf());
    EXPECT_FALSE(user().panelPart(Parts::kKingdomInfo, 3)->activeSelf());
    EXPECT_FALSE(user().panelPart(Parts::kKingdomButtonPraent, 1)->activeSelf());
    EXPECT_FALSE(user().panelPart(Parts::kUserInfo, 5)->activeSelf()) << "another player's profile";

    // The same open popup gets a second profile, now user 7, so this also checks that parts hidden
    // for the first profile come back. The second argument is true here, the case in which the
    // kingdom button stays hidden even though the profile has a kingdom.
    popup->SetProfileData(Profile(7, 4, KingdomMemberType::Duke), true, false);
    EXPECT_TRUE(user().isMyProfile());
    EXPECT_TRUE(user().panelPart(Parts::kUserInfo, 5)->activeSelf());
    EXPECT_EQ(Text(Parts::kKingdomInfo, 3), "North");
    EXPECT_FALSE(user().panelPart(Parts::kKingdomButtonPraent, 1)->activeSelf()) << "hidden for kingdom views";
}

TEST_F(ProfilePopupTest, AProfileWithoutAKnownEmoticonIsLoggedAndStillDrawnWithoutTheLastProfilesEmoticon) {
    using Parts = ProfileUserUI::ProfileUserParts;
    // Looks the sprite up on each call, so every check reads the page as it is after the latest
    // profile.
    auto emoticonSprite = [&] { return user().panelPart(Parts::kEmoticonInfo, 1)->GetComponent<engine::UISprite>(); };
    popup->OpenPopup(false, true, true);
    auto withEmoticon = Profile(8, 0, KingdomMemberType::NONE);
    // Emoticon 2, marked as in use, gives the page a sprite that the next profile could wrongly
    // keep.
    withEmoticon->SetEmoticonData({std::make_shared<EmoticonData>(2, true)});
    popup->SetProfileData(withEmoticon, false, false);
    EXPECT_EQ(emoticonSprite()->spriteName, "emoticon_icon_knight");

    // Two ways to have no usable emoticon. For 0 no list is set at all, and the page ends up
    // looking for key 0; for 99 the list names an emoticon without a row. Both have to log the
    // key, clear the sprite and carry on with the other panels.
    for (int unknown : {0, 99}) {
        auto profile = Profile(7, 4, KingdomMemberType::Duke);
        if (unknown) profile->SetEmoticonData({std::make_shared<EmoticonData>(unknown, true)});
        engine::LogCapture log;
        popup->SetProfileData(profile, false, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + std::to_string(unknown)));
        EXPECT_EQ(emoticonSprite()->spriteName, "") << "not the emoticon of the profile shown before";
        EXPECT_EQ(Text(Parts::kKingdomInfo, 3), "North") << "the rest of the page is still drawn";
        EXPECT_TRUE(user().panelPart(Parts::kUserInfo, 5)->activeSelf()) << "the own profile's controls too";
        // The stars are 0 because the profile has no stories. The text is still written, which
        // shows that the drawing went past the emoticon to the story panel.
        EXPECT_EQ(Text(Parts::kStoryInfoInfo, 5), "0");
    }
}

// Going to another screen is not the same as closing: the function given to SetCloseAfterFunc has
// to be dropped. A confirmed banish in the officer tests does run it.
TEST_F(ProfilePopupTest, LeavingForAKingdomViewClosesWithoutTheOpenersCallback) {
    popup->OpenPopup(false, true, true);
    int closedAfter = 0;
    popup->SetCloseAfterFunc([&] { ++closedAfter; });
    popup->SetProfileData(Profile(8, 4, KingdomMemberType::Duke), false, false);
    user().KingdomButtonClick();
    auto* kingdomView = ContentsUIBase::GetView<TestKingdomInfoView>(UIViewNo::kKingdomInfoView);
    // The one entry is the kingdom number of the profile, so the view was opened exactly once and
    // for the right kingdom.
    EXPECT_THAT(kingdomView->records, testing::ElementsAre(4));
    EXPECT_FALSE(popup->isOpen());
    // Lets a second of time pass, so that a callback that is only delayed would be caught by the
    // count below.
    Run(1.0);
    EXPECT_EQ(closedAfter, 0);
}

// The flag belongs to the signed-in user 7, while the profile shown is that of user 8. Whose
// profile it is does not matter for the emoticon choice to come up first.
TEST_F(ProfilePopupTest, TheSignedInUsersNewEmoticonsComeFirst) {
    QVPlayerPrefs::SetBool("newEmoticon7", true);
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    // Popup 15 was opened by RecordingNeighbours, so its being open proves that the profile asked
    // for the choice.
    PopupBase* emoticons = PopupBase::GetPopup(UIPopupNo::kEmoticonSelectPopup);
    EXPECT_TRUE(emoticons->isOpen());
    EXPECT_FALSE(popup->isOpen());
    ASSERT_TRUE(neighbours->emoticonEnd);
    neighbours->emoticonEnd();  // another player's profile: logged, left as it is
    emoticons->ClosePopup();
    Run(1.0);
    EXPECT_FALSE(emoticons->isOpen());
}

TEST_F(ProfilePopupTest, TheStoryShowsTheTiersDioramaAndLogoAndTheWinCardItsBestStreak) {
    // Sheet and picture go in before the popup is given the profile: the story panel takes its
    // logo from the stage row and its diorama from the file.
    CopyRepositorySheet("tabledata/210_Stage");
    std::ifstream png(std::string(KROV_SOURCE_DATA_DIR) + "/Diorama/arena_1.png", std::ios::binary);
    dataDir().Write("Diorama/arena_1.png", std::string(std::istreambuf_iterator<char>(png), {}));
    auto profile = Profile(8, 4, KingdomMemberType::Duke);
    // Sets the identity a second time, because the helper leaves the tier and the mark unset. The
    // kingdom number and member type are given again along with them.
    ProfileData::Identity identity;
    identity.userNo = 8;
    identity.tier = LadderTier::Prologue;
    identity.kingdomNo = 4;
    identity.kingdomMemberType = KingdomMemberType::Duke;
    // With pattern and pattern colour both 1 the mark's sprite is "pattern_01color_01", each
    // number padded to two digits.
    identity.markPattern = identity.markPatternColor = identity.markSymbol = identity.markSymbolColor = identity.markBorder = 1;
    profile->SetProfileData(identity);
    // The 6 is the best streak, which the page has to show. The 2 before it would be the wrong
    // answer.
    profile->SetPlunderProfileData(std::make_shared<WinCardUserData>(3, 10, 2, 6));
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(profile, false, false);
    using Parts = ProfileUserUI::ProfileUserParts;
    // Follows the page's way to the logo: tier to stage number, stage row to type, type to sprite
    // name. The expectation then holds when the shipped tables change. The row is asserted first
    // because it is dereferenced next.
    const TableStageData* stage = TableStage::GetData(StageManager::GetTierStageTableNo(LadderTier::Prologue));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(user().panelPart(Parts::kStoryInfoInfo, 3)->GetComponent<engine::UISprite>()->spriteName,
              KROVUtil::GetIPTypeLogoSpriteName(stage->iPType()));
    auto* diorama = user().panelPart(Parts::kStoryInfoInfo, 2);
    EXPECT_TRUE(diorama->activeSelf());
    EXPECT_NE(diorama->GetComponent<engine::UITexture>()->mainTexture, nullptr);
    EXPECT_EQ(user().panelPart(Parts::kWinCardInfo, 3)->Find("1_Count")->GetComponent<engine::UILabel>()->text(), "6")
        << "the best streak, not the current one";
    // "Mark" is the node that takes in KingdomMarkItem, so the two looks checked below come from
    // the shipped layout.
    engine::GameObject* mark = user().panelPart(Parts::kKingdomInfo, 2)->Find("Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->Find("2_KingdomMark")->activeSelf());
    EXPECT_FALSE(mark->Find("1_NoKingdomMark")->activeSelf());
    EXPECT_EQ(mark->Find("2_KingdomMark/1_Pattern")->GetComponent<engine::UISprite>()->spriteName, "pattern_01color_01");

    // The mark and diorama pointers taken above are read again after this call, so the page has to
    // refill its objects and not replace them. The new profile has neither a kingdom nor a tier.
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    EXPECT_TRUE(mark->Find("1_NoKingdomMark")->activeSelf()) << "without a kingdom the no-kingdom look";
    EXPECT_FALSE(mark->Find("2_KingdomMark")->activeSelf());
    EXPECT_FALSE(diorama->activeSelf()) << "the tier NONE has no row to load from";
}

// A profile without a win-card record shows no streak and a fresh gauge,
// not the values of the profile shown before it.
TEST_F(ProfilePopupTest, AProfileWithoutAWinCardRecordShowsNoStreakAndTheFirstLevel) {
    using Parts = ProfileUserUI::ProfileUserParts;
    // Part 3 is the object that is shown or hidden, not the label with the count beneath it.
    auto streak = [&] { return user().panelPart(Parts::kWinCardInfo, 3); };
    auto gaugeText = [&] {
        return user().panelPart(Parts::kWinCardInfo, 10)->Find("Gauge/2_Value")->GetComponent<engine::UILabel>()->text();
    };
    popup->OpenPopup(false, true, true);
    auto withRecord = Profile(7, 0, KingdomMemberType::NONE);
    withRecord->SetPlunderProfileData(std::make_shared<WinCardUserData>(3, 10, 2, 6));
    popup->SetProfileData(withRecord, false, false);
    // These two are asserts because the checks further down mean something only if the first
    // profile really put a streak and "10/60" on the page.
    ASSERT_TRUE(streak()->activeSelf());
    ASSERT_EQ(gaugeText(), "10/60");

    // The same user, but without a record. The gauge falls back to 0 of the 10 that the first
    // level needs, where the 10 of 60 before came from the record.
    popup->SetProfileData(Profile(7, 0, KingdomMemberType::NONE), false, false);
    EXPECT_FALSE(streak()->activeSelf()) << "a streak of 0 is not shown";
    EXPECT_EQ(gaugeText(), "0/10") << "no experience at the first level";
}

// The experience gauge's object is shown on the player's own profile only,
// whether or not it carries a gauge to fill.
TEST_F(ProfilePopupTest, TheExperienceGaugeShowsOnlyOnTheOwnProfile) {
    popup->OpenPopup(false, true, true);
    // Starts and ends with another player, so the gauge has to go from hidden to shown and back to
    // hidden. A page that only ever switched it on would fail in the last round.
    for (auto [userNo, shown] : {std::pair<uint64_t, bool>{8, false}, {7, true}, {8, false}}) {
        popup->SetProfileData(Profile(userNo, 0, KingdomMemberType::NONE), false, false);
        EXPECT_EQ(user().panelPart(ProfileUserUI::ProfileUserParts::kUserLevelInfo, 2)->activeSelf(), shown) << userNo;
    }
}

// The arena fill gives the rank image its tier's diorama; one that does not
// load leaves the image empty, not hidden.
TEST_F(ProfilePopupTest, TheArenaFillLeavesARankImageThatDoesNotLoadShownAndEmpty) {
    using Parts = ProfileUserUI::ProfileUserParts;
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    // Called directly to fill the arena panel, after SetProfileData has given the page its
    // profile.
    user().SetAutoArenaInfoUI();
    EXPECT_EQ(Text(Parts::kArenaInfoInfo, 10), TableLadderTier::GetData(static_cast<int>(LadderTier::UnrankedLeague))->tierNameStringText())
        << "without a league record the unranked row";
    // Two separate checks: the object stays active while its texture is null. Hiding it would be
    // the behaviour of the story diorama, not of this image.
    engine::GameObject* image = user().panelPart(Parts::kArenaInfoInfo, 11);
    EXPECT_TRUE(image->activeSelf());
    EXPECT_EQ(image->GetComponent<engine::UITexture>()->mainTexture, nullptr) << "this fixture has no diorama files";
}

// The ID goes to the clipboard as the page shows it, on anyone's profile;
// the nickname change waits for the tutorial's naming step to be past.
TEST_F(ProfilePopupTest, TheIdIsCopiedAsShownAndTheNicknameChangeWaitsForTheTutorial) {
    // The clipboard goes through a native plugin. With the class added here, the calls made to it
    // are kept and can be counted and read back below.
    auto& plugins = platform::NativePlugins::Current();
    plugins.AddClass(PlatformBridge_Clone::kPluginClass);
    // Gives the toasts a display that ends in ToastMessage, where this test counts them.
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 0, KingdomMemberType::NONE), false, false);
    const size_t toasts = ToastMessage::requests().size();
    user().UserIdCopyButtonClick();
    ASSERT_EQ(ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(ToastMessage::requests().back().message, UIText(793));
    EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
    ASSERT_EQ(plugins.CallCount("copyToClipboard"), 1);
    // The last call carries one argument, "ID8", the text the helper built for user 8 and not the
    // number itself.
    EXPECT_THAT(plugins.calls().back().args, testing::ElementsAre(platform::NativeValue{std::string("ID8")}));

    // Captured by reference, so changing the variable later changes what the tutorial reports. 950
    // is the last step at which the nickname change is refused; 951 is the first that lets it
    // through.
    int step = 950;
    tutorial->step = [&] { return step; };
    user().UserNickNameChangeButtonClick();
    ASSERT_EQ(ToastMessage::requests().size(), toasts + 2);
    EXPECT_EQ(ToastMessage::requests().back().message, UIText(982));
    step = 951;
    // Starts before the second press to catch the line about the change-name popup. That line is
    // the proof that the press got past the tutorial check.
    engine::LogCapture log;
    user().UserNickNameChangeButtonClick();
    EXPECT_EQ(ToastMessage::requests().size(), toasts + 2) << "past the naming step no refusal";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the change-name popup is not registered"))
        << "it went for the change-name popup, which this fixture leaves out";
}

// A member-type change for somebody else is logged and changes nothing; the
// emoticon choice's end merges the signed-in user's emoticons into their own
// profile only.
TEST_F(ProfilePopupTest, UpdatesForAnotherUserAreLoggedAndLeaveTheProfile) {
    popup->OpenPopup(false, true, true);
    // Kept in a variable because the popup works on this same object: the test reads from it what
    // the page has changed or left alone.
    auto other = Profile(8, 4, KingdomMemberType::Duke);
    popup->SetProfileData(other, false, false);
    {
        engine::LogCapture log;
        // 9 is not the user on show, which is 8, so the call ends in a log line.
        user().UpdateUserMemberType(9, KingdomMemberType::King, true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[ProfilePopup] UpdateUserMemberType, _userData.userNo not equal to userNo. userNo= 9"));
        EXPECT_EQ(other->userKingdomMemberType(), KingdomMemberType::Duke);
        // Refused for the other reason: the profile on show belongs to 8, and emoticons are merged
        // only for the signed-in user 7.
        user().UpdateEmoticon();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[ProfilePopup] UpdateEmoticon, _profileData.userNo not equal to StorageUser.instance.userNo"));
    }
    // Now the number matches. The profile object changes and the grade label follows without a new
    // SetProfileData.
    user().UpdateUserMemberType(8, KingdomMemberType::Commander, false);
    EXPECT_EQ(other->userKingdomMemberType(), KingdomMemberType::Commander);
    EXPECT_EQ(Text(ProfileUserUI::ProfileUserParts::kKingdomInfo, 4), KROVUtil::GetKingdomUserMemberTypeName(KingdomMemberType::Commander))
        << "the page is drawn again";

    // The profile knows emoticon 1 as not in use. The account then gets 1 as in use and 2 as new,
    // so the merge has to change the first entry in place and append the second, giving two
    // entries and not three.
    auto mine = Profile(7, 0, KingdomMemberType::NONE);
    mine->SetEmoticonData({std::make_shared<EmoticonData>(1, false)});
    popup->SetProfileData(mine, false, false);
    StorageUser::instance().UpdateEmoticon(std::make_shared<EmoticonData>(1, true));
    StorageUser::instance().UpdateEmoticon(std::make_shared<EmoticonData>(2, false));
    user().UpdateEmoticon();
    ASSERT_EQ(mine->emoticonDataList().size(), 2u) << "one updated, one appended";
    EXPECT_TRUE(mine->emoticonDataList()[0]->isUsed());
    // Emoticon 1 is the one in use after the merge, so the sprite has to be that of its row. This
    // shows that the page was also redrawn.
    EXPECT_EQ(user().panelPart(ProfileUserUI::ProfileUserParts::kEmoticonInfo, 1)->GetComponent<engine::UISprite>()->spriteName,
              TableEmoticon::GetData(1)->titleEmotiocnResourceName());
}

TEST_F(ProfilePopupTest, StarsCountThreeForEachStoryBeforeTheLastAndItsClearedConditions) {
    auto profile = Profile(8, 0, KingdomMemberType::NONE);
    // Without stories the count is 0, so an empty list has no last story to look into.
    EXPECT_EQ(ProfileUserUI::StarCount(*profile), 0);
    ProfileData::SubStoryList stories;
    // Stories 1 to 3 come before the last and give 3 stars each, which makes 9. Story 4 is the
    // last and has two of its flags set, so the total is 9 + 2 = 11.
    for (int i = 1; i <= 3; ++i) stories.push_back(std::make_shared<SubStoryData>(8, i, true, true, true, true));
    stories.push_back(std::make_shared<SubStoryData>(8, 4, true, false, true, false));
    profile->SetStoryProfileData({}, stories);
    EXPECT_EQ(ProfileUserUI::StarCount(*profile), 11);
}

}  // namespace

namespace {

// Adds what the officer buttons depend on: a viewer with a rank in kingdom 4, the kingdom that the
// shown members belong to. The buttons themselves come only with UseOfficerButtons, which each
// test calls first.
class ProfileOfficerTest : public ProfilePopupTest {
protected:
    ProfileOfficerTest() {
        CopyRepositorySheet("tabledata/523_KingdomPosition");
        CopyRepositorySheet("tabledata/520_KingdomFilter");
        CopyRepositorySheet("tabledata/1002_CounntyCodeString");
        // The viewer is the signed-in user 7 and has to be in the user pool, since the rank is
        // looked up there.
        auto viewer = std::make_shared<UserData>(7, "Viewer", "viewer", 2, 0, LadderTier::Prologue, 0, LadderTier::Prologue, 0);
        viewer->SetKingdomBaseDataLink(KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 4})")));
        UserDataPoolManager::instance().AddUserData(viewer);
        // Type 6 makes user 7 the King of kingdom 4; the test on the viewer's rank reads it back
        // as KingdomMemberType::King.
        KingdomDataPoolManager::instance().AddKingdomData(KingdomData::ConvertToData(
            HTTPResponse::Parse(R"({"kingdomNo": 4, "members": [{"userNo": 7, "type": 6}]})"), nullptr));
    }
    // The officer parts are 2 to promote, 3 to demote and 4 to banish. Part 1 of the same panel is
    // the kingdom button.
    bool Shown(int button) { return user().panelPart(ProfileUserUI::ProfileUserParts::kKingdomButtonPraent, button)->activeSelf(); }
    // Rebuilds the popup with the officer buttons.
    void UseOfficerButtons() {
        // Begins with a comma because it is inserted after an existing sibling. Only the promote
        // button carries a label, as its text is checked for the step up to King.
        static constexpr const char* kOfficerButtons = R"(,{"name":"2_Elevate","components":[{"type":"UIButton"},{"type":"UILabel"}]},
            {"name":"3_Demote","components":[{"type":"UIButton"}]},{"name":"4_Banish","components":[{"type":"UIButton"}]})";
        std::string page = kUserPage;
        // The last "]}]}" of the page closes first the children of "20_KingdomButtons" and then
        // those of the page. Inserting in front of it puts the new nodes next to "1_Kingdom",
        // inside the button panel.
        page.insert(page.rfind("]}]}"), kOfficerButtons);
        // This tree holds popup 13 with its user page only: no deck, no castle, no turning buttons
        // and no popup 15. Tests that need those have to stay with the popup of the base fixture.
        PopupBase::InitializePopupBase(Build(std::string(R"({"name":"Popups2","components":[{"type":"UIPanel"}],"children":[
              {"name":"13_Profile","components":[{"type":"UIPanel"},{"type":"ProfilePopup"}],"children":[)") + page + R"(]}]})"));
        // From here on user() and popup mean the new tree.
        popup = PopupBase::GetPopup<ProfilePopup>(UIPopupNo::kProfilePopup);
    }
};

// Calls the request methods directly and expects the result at once. The question in between, with
// the shipped message popup, has its own test below.
TEST_F(ProfileOfficerTest, AKingPromotesToKingAndDemotesOrBanishesByTheRankBelow) {
    UseOfficerButtons();
    std::vector<std::pair<uint64_t, KingdomMemberType>> changes;
    std::vector<uint64_t> banished;
    popup->OpenPopup(false, true, true);
    // The third argument is true in the tests that expect officer buttons and false elsewhere.
    popup->SetProfileData(Profile(8, 4, KingdomMemberType::Duke), false, true);
    // The profile does not change the kingdom itself: it reports the member and the new rank to
    // these two functions. They are set once, and the banish further down still reaches them after
    // another SetProfileData.
    popup->SetKingdomLeaderAction([&](uint64_t no, KingdomMemberType type) { changes.emplace_back(no, type); },
                                  [&](uint64_t no) { banished.push_back(no); });
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(user().panelPart(ProfileUserUI::ProfileUserParts::kKingdomButtonPraent, 2)->GetComponent<engine::UILabel>()->text(),
              UIText(865));
    EXPECT_TRUE(Shown(3));
    // A Duke still has a rank below, so demoting is offered and banishing is not.
    EXPECT_FALSE(Shown(4));
    user().RequestKingdomElevate();
    EXPECT_THAT(changes, testing::ElementsAre(std::pair<uint64_t, KingdomMemberType>{8, KingdomMemberType::King}));

    popup->SetProfileData(Profile(8, 4, KingdomMemberType::ReserveKnight), false, true);
    const bool hasLower = Shown(3);
    // On two booleans this means that exactly one of the buttons is shown. The rank order comes
    // from the shipped sheet, so the test does not fix here which one it is.
    EXPECT_NE(Shown(4), hasLower) << "banish exactly when there is no rank below";

    int closedAfter = 0;
    // Set just before the banish, so the count covers only the closing that follows from it.
    popup->SetCloseAfterFunc([&] { ++closedAfter; });
    user().RequestKingdomBanish();
    Run(1.0);
    EXPECT_THAT(banished, testing::ElementsAre(8u));
    EXPECT_EQ(closedAfter, 1) << "a confirmed banish runs the opener's callback";

    // Opens again because the banish ended the previous showing. The viewer is a King here, yet
    // nobody can promote, demote or banish themselves.
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(7, 4, KingdomMemberType::King), false, true);
    EXPECT_FALSE(Shown(2) || Shown(3) || Shown(4)) << "none on the viewer's own profile";
}

// The viewer's rank is their own membership record's, also when their
// kingdom is not in the pool.
TEST_F(ProfileOfficerTest, TheViewersRankComesFromTheirOwnMembershipRecord) {
    UseOfficerButtons();
    // Takes away the kingdom that also lists the viewer as a member. A rank looked up through the
    // kingdom pool would now be missing and the buttons would be hidden.
    KingdomDataPoolManager::instance().RemoveKingdomData(4);
    // Checks the starting point: the viewer's own record still says King after the kingdom is
    // gone. Otherwise the expectations below would not show where the rank was read.
    ASSERT_EQ(UserDataPoolManager::instance().GetUserData(7)->kingdomUserData()->memberType(), KingdomMemberType::King);
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(Profile(8, 4, KingdomMemberType::Duke), false, true);
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(Shown(3));
}

// Each officer button asks first: a Yes/No popup with the member's nickname
// in its text, and OK does the change. The lowest rank is
// banished, not demoted; a higher one is demoted.
TEST_F(ProfileOfficerTest, EachOfficerActionAsksWithTheNicknameAndOkDoesIt) {
    UseOfficerButtons();
    // Uses the shipped layout, so the checks on title, text and buttons run against the real
    // popup. Layout, component types and the "Popup" layer all have to be in place before a button
    // asks for it.
    std::string shippedMessagePopup;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/MessagePopup.json", shippedMessagePopup));
    WriteTemplate("UIPrefab/MessagePopup", shippedMessagePopup);
    RegisterViewComponents();
    engine().layers().Define(8, "Popup");
    // The member's nickname in a UI text.
    auto asked = [](int textNo) {
        std::string text = UIText(textNo);
        if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "Player8");
        return text;
    };
    std::vector<std::string> changes;
    // Both leader actions write into one list of texts. A single comparison then shows what was
    // done, to whom, and that nothing else happened.
    auto record = [&changes](const std::string& what) { changes.push_back(what); };
    struct Case {
        KingdomMemberType member;
        int button;
        int textNo;
        const char* done;
    };
    // Each row is one step on the rank ladder: Duke up to King, Commander up to Duke, Commander
    // down to ReserveKnight, and ReserveKnight out of the kingdom. The texts differ for each, so a
    // button that asks the wrong question is noticed.
    const Case cases[] = {
        {KingdomMemberType::Duke, 2, 76, "8 to King"},
        {KingdomMemberType::Commander, 2, 77, "8 to Duke"},
        {KingdomMemberType::Commander, 3, 78, "8 to ReserveKnight"},
        {KingdomMemberType::ReserveKnight, 4, 79, "8 banished"},
    };
    // Each round opens the popup anew, since the answer of the round before has already been
    // given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textNo);
        popup->OpenPopup(false, true, true);
        popup->SetProfileData(Profile(8, 4, c.member), false, true);
        popup->SetKingdomLeaderAction(
            [&](uint64_t no, KingdomMemberType type) { record(std::to_string(no) + " to " + krov::EnumName(type)); },
            [&](uint64_t no) { record(std::to_string(no) + " banished"); });
        if (c.member == KingdomMemberType::ReserveKnight) {
            EXPECT_TRUE(Shown(4));
            EXPECT_FALSE(Shown(3)) << "no rank below the lowest";
        } else if (c.member == KingdomMemberType::Commander) {
            EXPECT_TRUE(Shown(3));
            EXPECT_FALSE(Shown(4));
        }
        // A hidden button could still be clicked from code, so its being shown is asserted first.
        ASSERT_TRUE(Shown(c.button));
        changes.clear();
        // Clicks the button itself and not the request method, which also covers the wiring from
        // layout to request.
        user().panelPart(ProfileUserUI::ProfileUserParts::kKingdomButtonPraent, c.button)->GetComponent<engine::UIButton>()->OnPointerClick();
        MessagePopup* ask = MessagePopup::currentMessagePopup();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->type(), GlobalMessagePopup::PopupType::YesNo);
        EXPECT_EQ(ask->titleText(), UIText(80));
        EXPECT_EQ(ask->messageText(), asked(c.textNo));
        ASSERT_FALSE(ask->buttonTexts().empty());
        EXPECT_EQ(ask->buttonTexts()[0], UIText(311));
        EXPECT_TRUE(changes.empty()) << "nothing before the answer";
        // The change is reported only after this answer. The half second after it leaves time for
        // the closing to finish.
        ask->OkButtonClick();
        Run(0.5);
        // Exactly one entry is expected, so a second report of the same change would fail as well.
        EXPECT_THAT(changes, testing::ElementsAre(c.done));
    }
}

}  // namespace

#include "lobby/profile/ProfileBuffItemInfo.h"
#include "state/BuffData.h"
#include "state/SmallRecords.h"
#include "wire/http/ServerTimeManager.h"

namespace {

// In milliseconds, like the expiry times the tests derive from it by adding an offset.
constexpr int64_t kNowMs = 1'700'000'000'000;

// Replaces the buff sheet with three small rows and stops the clock at a known time, so that
// remaining times and strengths can be written out as exact texts.
class ProfileBuffTest : public ProfilePopupTest {
protected:
    ProfileBuffTest() {
        // The local clock and the lobby server's time are set to the same moment. The time left on
        // a buff is then exactly its expiry minus kNowMs.
        wallClock().SetUtcMs(kNowMs);
        ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNowMs));
        std::string strings;
        engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/1001_UIString.txt", strings);
        // One text with five places: days, hours, minutes, strength and the immediate effect's
        // value. It is added behind the shipped strings, which other labels still need, and relies
        // on that file ending with a line break.
        strings += "29001\t{0}d {1}h {2}m +{3} ({4})\n";
        WriteSheet("tabledata/1001_UIString", strings);
        // The same text goes into the localized sheet, so both sources agree on number 29001.
        WriteSheet("tabledatalocalize/1001_UIString_KOR", strings);
        // The cells of the rows below follow this order. In row 1, for example, 15 is
        // shopItemLink, 7 is immediatelyEffectValue, the last 1 before 0.15 is calculateType and
        // 0.15 is the strength.
        const std::string header = "no\temoticonUseType\tshopItemLink\tbuffUIRoute\tbuffIconName\tsubBuffIconName\timmediatelyEffect\t"
                                   "immediatelyEffectValue\tbuffContinueTime\tbuffCoolDownTime\tbuffContinueImmediately\tcalculateType\t"
                                   "buffContinueImmediatelyValue\tbuffApplyType1\ta2\ta3\ta4\ta5\ta6\ta7\ta8\ta9\ta10\tbuffApplyTooltipString\tpackOpenString\n";
        // Nine cells of -1 for a2 to a10. It starts with a tab and ends without one, so it fits
        // between two cells.
        const std::string unusedTypes = "\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1";
        // Gold up in percent (shown), pack time down (shown), daily candy (not an emoticon buff: left out).
        WriteSheet("tabledata/810_Buff", header + "1\t1\t15\tbuff/\tgold\ts\t0\t7\t86400\t0\t1\t1\t0.15\t1" + unusedTypes +
                                              "\t29001\t29001\n2\t1\t16\tbuff/\tpack\ts\t0\t0\t86400\t0\t3\t0\t20.7\t1" +
                                              unusedTypes + "\t29001\t29001\n3\t0\t17\tbuff/\tcandy\ts\t0\t0\t86400\t0\t4\t0\t20\t1" +
                                              unusedTypes + "\t29001\t29001\n");
        // The layout of one buff entry. The tests tell an active buff by its "10_Info" button
        // being shown and read the text from "2_Description".
        WriteTemplate("ListItem/ProfileBuffItemInfo", R"({"name":"Buff","components":[{"type":"ProfileBuffItemInfo"}],"children":[
            {"name":"1_Image","components":[{"type":"UITexture"}]},
            {"name":"2_Description","components":[{"type":"UILabel"}],"children":[{"name":"Close","components":[{"type":"UIButton"}]}]},
            {"name":"10_Info","components":[{"type":"UIButton"}]}]})");
        engine::ComponentRegistry::Global().Register<ProfileBuffItemInfo>("ProfileBuffItemInfo");
        // The shipped shop items, and a second offer (40) of the gold buff that item 15 sells.
        std::string shopItems;
        engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/801_ShopItem.txt", shopItems);
        // The line break in front and the tab behind make sure that this is row 15 and not 115 or
        // a cell with 15 in it. Adding 1 steps over the line break. The row has to exist and
        // cannot be the first line of the file.
        const size_t row15 = shopItems.find("\n15\t") + 1;
        const std::string line15 = shopItems.substr(row15, shopItems.find('\n', row15) - row15);
        // Cuts the two characters "15" off the row and puts "40" in their place; the rest,
        // starting with the tab, stays the same. Offer 40 thus sells the same thing as item 15
        // under another number.
        WriteSheet("tabledata/801_ShopItem", shopItems + "40" + line15.substr(2) + "\n");
    }
    // Rebuilds the popup with the buff panel.
    void OpenBuffPage() {
        std::string page = kUserPage;
        // The last "]}" closes the children of the page itself, so the panel becomes a sibling of
        // "20_KingdomButtons". UseOfficerButtons looks for a longer ending to land one level
        // deeper.
        page.insert(page.rfind("]}"), R"(,{"name":"11_Buffs","children":[{"name":"1_Parent"}]})");
        PopupBase::InitializePopupBase(Build(std::string(R"({"name":"Popups3","components":[{"type":"UIPanel"}],"children":[
              {"name":"13_Profile","components":[{"type":"UIPanel"},{"type":"ProfilePopup"}],"children":[)") + page + R"(]}]})"));
        popup = PopupBase::GetPopup<ProfilePopup>(UIPopupNo::kProfilePopup);
    }
};

// A buff is of the kind its own shop item sells, whichever offer it came
// from: the buff row names one shop item only.
TEST_F(ProfileBuffTest, ABuffFromAnotherOfferOfTheSameBuffIsShownActive) {
    OpenBuffPage();
    auto profile = Profile(8, 0, KingdomMemberType::NONE);
    // Bought through item 40 and running for another hour. The buff row names only item 15, so
    // comparing item numbers alone would find no active buff.
    profile->SetBuffData({BuffData::ConvertToData(ItemData(1, 40, 1, std::to_string(kNowMs + 3'600'000), "0"))});
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(profile, false, false);
    auto items = user().shownBuffItems();
    // Two of the three rows: the third has emoticonUseType 0 and is left out. The order is that of
    // the sheet, gold first and pack second.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->infoButton()->activeSelf()) << "gold up bought through offer 40 is active";
    EXPECT_FALSE(items[1]->infoButton()->activeSelf());
}

TEST_F(ProfileBuffTest, EmoticonBuffsAreListedLitWhenActiveWithTheirRemainingTimeAndStrength) {
    OpenBuffPage();
    auto profile = Profile(8, 0, KingdomMemberType::NONE);
    // 26 hours are 1560 minutes, plus 30 makes 1590 minutes, or 95,400,000 ms. Split up again that
    // is 1 day, 2 hours and 30 minutes.
    const int64_t expiry = kNowMs + ((24 + 2) * 60 + 30) * 60'000LL;
    profile->SetBuffData({BuffData::ConvertToData(ItemData(1, 15, 1, std::to_string(expiry), "0"))});
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(profile, false, false);

    auto items = user().shownBuffItems();
    ASSERT_EQ(items.size(), 2u) << "rows 1 and 2; row 3 is no emoticon buff";
    EXPECT_TRUE(items[0]->infoButton()->activeSelf()) << "gold up is active";
    EXPECT_FALSE(items[1]->infoButton()->activeSelf());
    EXPECT_FLOAT_EQ(items[1]->buffImageTexture()->color.r, 0.5f) << "an inactive buff is greyed";
    // The description starts hidden even on an active buff. Only OpenDescription fills it and
    // shows it.
    EXPECT_FALSE(items[0]->descriptionLabel()->gameObject().activeSelf());
    items[0]->OpenDescription();
    // The strength 0.15 has calculateType 1 and is shown in percent, hence 15. The 7 in brackets
    // is the row's immediatelyEffectValue.
    EXPECT_EQ(items[0]->descriptionLabel()->text(), "1d 2h 30m +15 (7)");
    EXPECT_TRUE(items[0]->descriptionLabel()->gameObject().activeSelf());
}

// A strength past what an int holds shows the largest whole number, not a wrapped negative one.
TEST_F(ProfileBuffTest, AStrengthPastTheIntRangeShowsItsEnd) {
    // Changes row 2, the pack buff, before the page is opened. Its calculateType is 0, so the
    // number goes to the text without being turned into a percentage.
    EditSheetCell("tabledata/810_Buff", 2, "buffContinueImmediatelyValue", "1e20");
    OpenBuffPage();
    auto profile = Profile(8, 0, KingdomMemberType::NONE);
    profile->SetBuffData({BuffData::ConvertToData(ItemData(2, 16, 1, std::to_string(kNowMs + 45 * 60'000LL), "0"))});
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(profile, false, false);
    auto items = user().shownBuffItems();
    ASSERT_EQ(items.size(), 2u);
    items[1]->OpenDescription();
    // 2147483647 is the largest 32-bit int. Converting a floating-point value beyond that range
    // straight to int is undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(items[1]->descriptionLabel()->text(), "0d 0h 45m +2147483647 (0)");
}

// A strength of calculate type NONE is the value cut to an integer (20.7 →
// 20); an item given no buff row says so and hides.
TEST_F(ProfileBuffTest, APlainStrengthIsCutAndAnItemWithoutARowHides) {
    OpenBuffPage();
    auto profile = Profile(8, 0, KingdomMemberType::NONE);
    const int64_t expiry = kNowMs + 45 * 60'000LL;
    // Item 16 is the one that buff row 2 names, so this makes the second entry active and leaves
    // the gold buff inactive.
    profile->SetBuffData({BuffData::ConvertToData(ItemData(2, 16, 1, std::to_string(expiry), "0"))});
    popup->OpenPopup(false, true, true);
    popup->SetProfileData(profile, false, false);
    auto items = user().shownBuffItems();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[1]->infoButton()->activeSelf()) << "the pack buff is active";
    items[1]->OpenDescription();
    // 20.7 becomes 20 and not 21, so the value is cut and not rounded. Row 2 has an immediate
    // effect of 0, which is the number in brackets.
    EXPECT_EQ(items[1]->descriptionLabel()->text(), "0d 0h 45m +20 (0)");
    items[1]->CloseDescription();
    EXPECT_FALSE(items[1]->descriptionLabel()->gameObject().activeSelf());

    engine::LogCapture log;
    // The entry was filled before, so hiding it also takes the old buff off the page.
    items[0]->SetData(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("[ProfileBuffItemInfo] SetUI, _buffTableData is null"));
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
}

}  // namespace

#include <map>
#include <sstream>

#include "lobby/profile/ProfileCastleUI.h"
#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/UnitTables.h"

namespace {

using Lane = ProfileCastleUI::PlacementUnitUIParts;

// The shipped sheet with some cells of one row replaced (columns counted from 0).
std::string ShippedSheetWith(const std::string& sheet, const std::string& rowNo, const std::map<size_t, std::string>& cells) {
    std::string text;
    engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + sheet + ".txt", text);
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        // Asking rfind at position 0 only tests how the line begins. The tab belongs to the
        // search, so row 116 is not mistaken for one like 1160.
        if (line.rfind(rowNo + "\t", 0) == 0) {
            std::vector<std::string> row;
            std::stringstream cellsIn(line);
            // Splits the row at its tabs. Empty cells in between stay in the list, so the column
            // numbers remain those of the sheet.
            for (std::string cell; std::getline(cellsIn, cell, '\t');) row.push_back(cell);
            // Writes by position without a range check, so each column has to lie within the row.
            for (const auto& [column, value] : cells) row[column] = value;
            line.clear();
            // Joins the cells again with a tab before each cell but the first, which leaves the
            // number of columns as it was read.
            for (size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
        }
        out += line + "\n";
    }
    return out;
}

// Card 116 (the castle) gets a special extra hit-point stat: specialRarityType
// Special, unitAddStatType BaseHp, value 1.
std::string CardSheetWithSpecialCastleSkin() {
    return ShippedSheetWith("tabledata/51_Card", "116", {{12, "2"}, {13, "1"}, {14, "1"}});
}

// Gives one lane six stat nodes, numbered 0 to 5, while the page uses only 0 to 4. The sixth is
// there to show that a surplus node does no harm.
std::string LaneJson(int lane) {
    std::string lines;
    for (int stat = 0; stat <= 5; ++stat)
        lines += std::string(stat ? "," : "") + R"({"name":")" + std::to_string(stat) + R"(_Stat","children":[
            {"name":"0_Back","components":[{"type":"UISprite"}]},{"name":"3_Value","components":[{"type":"UILabel"}]}]})";
    return R"({"name":")" + std::to_string(lane) + R"(_Lane","children":[{"name":"0_Icon","components":[{"type":"UITexture"}]},
        {"name":"1_Stats","children":[)" + lines + R"(]},{"name":"2_Extra","components":[{"type":"UISprite"}]}]})";
}

// The page is built on its own and opened with OpenProfile, without the popup around it. The
// signed-in user and the recording neighbours still come from the base fixture.
class ProfileCastleTest : public ProfilePopupTest {
protected:
    ProfileCastleTest() {
        // Uses the changed card sheet, so skin 116 has an extra hit-point stat and skin 115 has
        // none. The tests tell skin and base unit apart by that difference.
        WriteSheet("tabledata/51_Card", CardSheetWithSpecialCastleSkin());
        for (const char* sheet : {"tabledata/110_Unit", "tabledata/111_UnitStat", "tabledata/120_UnitStatControl",
                                  "tabledata/116_UnitStatusEffectAdd", "tabledata/117_UnitStatusEffect", "tabledata/118_StatusInfo",
                                  "tabledata/54_CardInfoControl", "tabledata/59_RarityStartLv"})
            CopyRepositorySheet(sheet);
        auto* page = Build(R"({"name":"3_Castle","components":[{"type":"ProfileCastleUI"}],"children":[
            {"name":"1_Level","components":[{"type":"UILabel"}]},
            {"name":"2_Lanes","children":[)" + LaneJson(1) + "," + LaneJson(2) + "," + LaneJson(3) + R"(]},
            {"name":"10_Setting","components":[{"type":"UIButton"}]}]})");
        castle = page->GetComponent<ProfileCastleUI>();
    }
    // Another player at `level` of `tier`, with skins for the top and middle lanes.
    static std::shared_ptr<ProfileData> CastleProfile(LadderTier tier, int level = 1) {
        auto profile = Profile(8, 0, KingdomMemberType::NONE);
        // Sets a new identity over the helper's one, since a lane needs the tier to find its unit
        // and the level to find its stat row.
        ProfileData::Identity identity;
        identity.userNo = 8;
        identity.level = level;
        identity.tier = tier;
        profile->SetProfileData(identity);
        // The bottom lane gets no skin on purpose: several tests use it as the lane that stays
        // empty.
        ProfileData::PlacementMap placements;
        placements.Set(LineType::Top, 115);
        placements.Set(LineType::Middle, 116);
        profile->SetPlacementUnitData(placements);
        return profile;
    }
    ProfileCastleUI* castle = nullptr;
};

TEST_F(ProfileCastleTest, EachLaneShowsItsUnitInTheSkinWithTheSpecialExtraStatLook) {
    castle->OpenProfile(CastleProfile(LadderTier::Prologue));

    const auto* middle = castle->block(Lane::kMidPlacementUnitParts);
    ASSERT_NE(middle, nullptr);
    ASSERT_EQ(middle->statItems().size(), 5u) << "stat children 0 to 4; 5 is ignored";
    const TableCardData* skin = TableCard::GetData(116);
    // Takes the first stat link of the castle card and the first row of its list, the one for
    // level 1, which is the level of this profile. The skin is passed along below so that its
    // extra hit points are part of the expected number.
    const int statRow = TableUnitStatControl::GetStatTableLinkList(TableCard::GetUnitLinkStatList(116)[0])[0];
    auto stats = StorageUnitStat::instance().GetUnitStatData(statRow, skin);
    ASSERT_NE(stats, nullptr);
    const auto& hitPoints = middle->statItems()[1];
    // The extra stat shows as a colour tag in front of the number, together with another
    // background and outline colour. Stat 1 is the hit points, the stat that the changed sheet
    // raises.
    EXPECT_EQ(hitPoints.statValue()->text(), "[38F0FDFF]" + std::to_string(stats->baseHp()));
    EXPECT_EQ(hitPoints.background()->spriteName, "status_bg_6");
    EXPECT_FLOAT_EQ(hitPoints.statValue()->effectColor.r, 35 / 255.0f);
    EXPECT_EQ(middle->statItems()[4].statValue()->text(), std::to_string(stats->attack())) << "damage keeps the plain look";
    EXPECT_EQ(middle->statItems()[4].background()->spriteName, "status_bg_1");
    EXPECT_TRUE(middle->additionalStatIcon()->gameObject().activeSelf());

    // Skin 115 has no special stat, so the top lane hides the icon that the middle lane shows.
    const auto* top = castle->block(Lane::kTopPlacementUnitParts);
    EXPECT_FALSE(top->additionalStatIcon()->gameObject().activeSelf());
    const auto* bottom = castle->block(Lane::kBotPlacementUnitParts);
    EXPECT_EQ(bottom->statItems()[1].statValue()->text(), "") << "no skin for the bottom lane: left untouched";
    EXPECT_FALSE(castle->gameObject().Find("10_Setting")->activeSelf()) << "another player's profile";
}

// The unit shown is the tier's castle on the middle lane and its guardian on the
// outer lanes, whichever skin stands there.
TEST_F(ProfileCastleTest, TheLanesShowTheTiersCastleAndGuardianWhateverTheSkin) {
    // Crosses the skins over: the castle's own card stands on the top lane and the guardian's on
    // the other two. A lane that took its unit from the skin would show the wrong range.
    auto profile = CastleProfile(LadderTier::Prologue);
    ProfileData::PlacementMap placements;
    placements.Set(LineType::Top, 116);
    placements.Set(LineType::Middle, 115);
    placements.Set(LineType::Bottom, 115);
    profile->SetPlacementUnitData(placements);
    castle->OpenProfile(profile);
    const int tier = static_cast<int>(LadderTier::Prologue);
    // Expected text for a base card: the reach of its first linked unit, formatted as the page
    // formats it.
    auto range = [](int baseCard) {
        return QVPlayerPrefs::FloatText(TableUnit::GetAttackReach(TableCard::GetUnitLinkList(baseCard)[0]));
    };
    const std::string castleRange = range(TableLadderTier::GetCastleUnitNo(tier));
    const std::string guardianRange = range(TableLadderTier::GetGuardianUnitNo(tier));
    // If both units had the same range, the three expectations below could not tell one from the
    // other.
    ASSERT_NE(castleRange, guardianRange);
    EXPECT_EQ(castle->block(Lane::kMidPlacementUnitParts)->statItems()[2].statValue()->text(), castleRange);
    EXPECT_EQ(castle->block(Lane::kTopPlacementUnitParts)->statItems()[2].statValue()->text(), guardianRange);
    EXPECT_EQ(castle->block(Lane::kBotPlacementUnitParts)->statItems()[2].statValue()->text(), guardianRange);
    // The icon moves to the top lane along with skin 116, while the range stays the guardian's.
    // The skin decides the look and the extra stat, the tier decides the unit.
    EXPECT_TRUE(castle->block(Lane::kTopPlacementUnitParts)->additionalStatIcon()->gameObject().activeSelf())
        << "the skin's own extra stat";
    EXPECT_FALSE(castle->block(Lane::kMidPlacementUnitParts)->additionalStatIcon()->gameObject().activeSelf());
}

// The castle's unit (row 16) hits every third of a second from 7 away.
TEST_F(ProfileCastleTest, RangeAndHitSpeedShowTheShortestTextOfTheirValue) {
    // Column 12 of the unit row is the hit speed, shown as stat 3, and column 14 the range, shown
    // as stat 2. The sheet is written before the page is opened, so the lanes are filled from the
    // changed row.
    WriteSheet("tabledata/110_Unit", ShippedSheetWith("tabledata/110_Unit", "16", {{12, "0.3333333"}, {14, "7.5"}}));
    castle->OpenProfile(CastleProfile(LadderTier::Prologue));
    const auto& lines = castle->block(Lane::kMidPlacementUnitParts)->statItems();
    EXPECT_EQ(lines[2].statValue()->text(), "7.5");
    EXPECT_EQ(lines[3].statValue()->text(), "0.3333333");
    EXPECT_EQ(lines[3].background()->spriteName, "status_bg_1") << "hit speed never takes the extra-stat look";
}

TEST_F(ProfileCastleTest, ATierWithoutARowIsLoggedByItsSheetAndLeavesTheLanesUntouched) {
    engine::LogCapture log;
    castle->OpenProfile(CastleProfile(static_cast<LadderTier>(77)));
    // The bottom lane has no skin and stops before it looks for the tier, so there are two lines
    // and not three.
    EXPECT_EQ(log.Count("The key is not valid : 77"), 2) << "the top and the middle lane";
    EXPECT_FALSE(log.Contains("cardTableData is null")) << "the filling ends at the tier";
    EXPECT_EQ(castle->block(Lane::kMidPlacementUnitParts)->statItems()[1].statValue()->text(), "");
    EXPECT_EQ(castle->block(Lane::kMidPlacementUnitParts)->iconTexture()->mainTexture, nullptr);
}

// The lane keeps the look it had before, with nothing filled.
void ExpectLaneUntouched(const ProfileCastleUI::PlacementUnitStatInfoItem* lane) {
    // An ASSERT leaves only this function and not the test that called it, and it needs a function
    // that returns void.
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->statItems()[1].statValue()->text(), "");
    EXPECT_EQ(lane->iconTexture()->mainTexture, nullptr);
}

// A base card without a first unit or stat link has its card row; the row
// behind the missing link is what the lane names. The tier's castle is card
// 116 (middle lane), its guardian card 115 (outer lanes).
TEST_F(ProfileCastleTest, ABaseCardWithoutItsFirstLinkNamesTheMissingRow) {
    // Column 17 is the card's first unit link. The rows come from the shipped sheet again, so the
    // special stat of the fixture is gone in this test. The cell of card 115 has to be changed
    // after this, because writing the whole sheet would undo it.
    WriteSheet("tabledata/51_Card", ShippedSheetWith("tabledata/51_Card", "116", {{17, "-1"}}));
    EditSheetCell("tabledata/51_Card", 115, "unitLinkStat1", "-1");
    auto profile = CastleProfile(LadderTier::Prologue);
    ProfileData::PlacementMap placements;
    // All three lanes get a skin, so each one goes on to its base card and logs what is missing
    // there.
    for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom}) placements.Set(line, 115);
    profile->SetPlacementUnitData(placements);
    engine::LogCapture log;
    castle->OpenProfile(profile);
    // One line from the middle lane, whose castle card lacks the unit link, and two from the outer
    // lanes, whose guardian card lacks the stat link.
    EXPECT_EQ(log.Count("[PlacementUnitStatInfoItem] SetUI, unitTableData is null."), 1) << "the middle lane";
    EXPECT_EQ(log.Count("[PlacementUnitStatInfoItem] SetUI, unitStatControlTableData is null."), 2) << "the outer lanes";
    EXPECT_FALSE(log.Contains("SetUI, cardTableData is null."));
    for (Lane lane : {Lane::kTopPlacementUnitParts, Lane::kMidPlacementUnitParts, Lane::kBotPlacementUnitParts})
        ExpectLaneUntouched(castle->block(lane));
}

// A skin the card table does not know, or a level beyond the stat rows, stops the lane with its line.
TEST_F(ProfileCastleTest, AMissingSkinOrStatRowStopsTheLaneWithItsLine) {
    // In the first case card 9999 does not exist. In the second the skin is fine, but level 999
    // lies past the end of the stat rows.
    const struct {
        int skin;
        int level;
        const char* line;
    } cases[] = {{9999, 1, "[PlacementUnitStatInfoItem] SetUI, unitSkinTableData is null."},
                 {116, 999, "[PlacementUnitStatInfoItem] SetUI, unitStatData is null."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto profile = CastleProfile(LadderTier::Prologue, c.level);
        // Replaces the placement of the helper, so that only the middle lane is filled and only
        // its line can appear.
        ProfileData::PlacementMap placements;
        placements.Set(LineType::Middle, c.skin);
        profile->SetPlacementUnitData(placements);
        engine::LogCapture log;
        castle->OpenProfile(profile);
        EXPECT_TRUE(log.Contains(c.line));
        ExpectLaneUntouched(castle->block(Lane::kMidPlacementUnitParts));
    }
}

// On the account's own profile the lanes show the placement in use, not the profile's.
TEST_F(ProfileCastleTest, TheOwnProfileShowsThePlacementInUse) {
    // Line type 2 is the middle lane and 3 the bottom one. The top lane is left out on purpose, so
    // that the profile's own entry for it can be seen to stay.
    StorageUser::instance().SetLinePlacementUnit(HTTPResponse::Parse(
        R"([{"userNo":7,"lineType":2,"tableNo":116},{"userNo":7,"lineType":3,"tableNo":115}])"));
    // Starts from the profile of user 8 and then changes the identity to 7, which keeps the
    // placement of the top and middle lanes.
    auto own = CastleProfile(LadderTier::Prologue);
    ProfileData::Identity identity;
    identity.userNo = 7;
    identity.level = 1;
    identity.tier = LadderTier::Prologue;
    own->SetProfileData(identity);
    castle->OpenProfile(own);
    // The profile had nothing for the bottom lane, so opening it has written the account's
    // placement into the profile object itself.
    EXPECT_EQ(own->GetPlacementUnitTableNo(LineType::Bottom), 115) << "the lane in use is added";
    EXPECT_EQ(own->GetPlacementUnitTableNo(LineType::Top), 115) << "a lane with nothing in use keeps the profile's";
    EXPECT_NE(castle->block(Lane::kBotPlacementUnitParts)->statItems()[1].statValue()->text(), "");
    EXPECT_TRUE(castle->gameObject().Find("10_Setting")->activeSelf());
}

// A profile without tier or level fills no lane and says why; the lanes keep what they showed.
TEST_F(ProfileCastleTest, AProfileWithoutTierOrLevelLeavesTheLanesAsTheyWere) {
    // Fills the lanes once with valid data, so that there is something the later profiles could
    // wrongly clear or overwrite.
    castle->OpenProfile(CastleProfile(LadderTier::Prologue));
    const std::string shown = castle->block(Lane::kMidPlacementUnitParts)->statItems()[1].statValue()->text();
    ASSERT_NE(shown, "");
    const struct {
        LadderTier tier;
        int level;
        const char* line;
    } cases[] = {{LadderTier::NONE, 1, "[PlacementUnitStatInfoItem] SetData, _userTier is NONE."},
                 {LadderTier::Prologue, 0, "[PlacementUnitStatInfoItem] SetData, _userLevel is zero."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto profile = CastleProfile(LadderTier::Prologue);
        ProfileData::Identity identity;
        identity.userNo = 8;
        identity.level = c.level;
        identity.tier = c.tier;
        profile->SetProfileData(identity);
        engine::LogCapture log;
        castle->OpenProfile(profile);
        // Three lines, although the bottom lane has no skin: tier and level are checked before the
        // skin is looked at. A tier without a row is found out later and gives only two.
        EXPECT_EQ(log.Count(c.line), 3) << "each lane";
        EXPECT_EQ(castle->block(Lane::kMidPlacementUnitParts)->statItems()[1].statValue()->text(), shown);
    }
}

TEST_F(ProfileCastleTest, TheOwnPlacementSettingRefreshesThePageAfterEachSave) {
    auto own = Profile(7, 0, KingdomMemberType::NONE);
    castle->OpenProfile(own);
    engine::GameObject* setting = castle->gameObject().Find("10_Setting");
    ASSERT_TRUE(setting->activeSelf());
    // Runs the button's action directly. It ends in RecordingNeighbours, which keeps the action to
    // be run after a save.
    setting->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_TRUE(neighbours->placementSaved) << "the placement setting opens with an action for its saves";
    auto* level = castle->gameObject().Find("1_Level")->GetComponent<engine::UILabel>();
    // The label already shows the level, so it is emptied first. Otherwise a save that refreshed
    // nothing would pass as well.
    level->SetText("");
    neighbours->placementSaved();
    // Level 4 comes from the Profile helper. It is back because the stored action drew the page
    // again.
    EXPECT_EQ(level->text(), "4");
}

}  // namespace
