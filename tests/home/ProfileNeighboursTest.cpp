/*
 * Drives the profile popup of a loaded lobby with button clicks and prepared server replies, and
 * checks the kingdom mark, the page turning and the change from the profile to the emoticon
 * choice. The fixture has everything registered and installed before the lobby loads, then keeps
 * the profile popup it looked up. A click leaves its request in paths and the waiting reply
 * callback in pending; a test moves the callback out, calls it with a parsed response and steps a
 * frame before looking at the popups. Other tests skip the request and give the popup a made-up
 * profile directly.
 */
#include <gmock/gmock.h>

#include "LobbyHomeFixture.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/SocialEnums.h"
#include "home/ProfileNeighboursOfLobby.h"
#include "lobby/profile/ProfilePopup.h"
#include "state/ProfileData.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::PopupBase;
using krov::UIPopupNo;

// The profile's user page in the shipped lobby, with the neighbours the client installs.
class ProfileNeighboursTest : public lobbytest::LobbyHomeFixture {
protected:
    // The component type, the two layouts and the neighbours are in place before LoadLobby, which
    // loads the scene they are needed in. The cast gives null when the popup is absent or of
    // another type.
    ProfileNeighboursTest() {
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        for (const char* layout : {"ListItem/KingdomMarkItem.json", "UIPrefab/EmoticonSelectPopup.json"}) UseShippedData(layout);
        krov::ProfileNeighbours::Install(std::make_shared<krov::ProfileNeighboursOfLobby>());
        LoadLobby();
        Answer("{}");
        popup = dynamic_cast<krov::ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
    }
    // Kingdom number 0 means no kingdom: Profile(8, 4) is a Duke of kingdom 4, Profile(8, 0) a
    // user of member type NONE. The mark parts are filled in both, so the no-kingdom mark cannot
    // come from parts left empty.
    static std::shared_ptr<krov::ProfileData> Profile(uint64_t userNo, uint64_t kingdomNo) {
        auto profile = std::make_shared<krov::ProfileData>();
        krov::ProfileData::Identity identity;
        identity.userNo = userNo;
        identity.kingdomNo = kingdomNo;
        identity.kingdomMemberType = kingdomNo ? krov::KingdomMemberType::Duke : krov::KingdomMemberType::NONE;
        // Logo rows 1 and 2 of the shipped sheet hold every part.
        identity.markPattern = identity.markPatternColor = identity.markSymbol = identity.markSymbolColor = 1;
        // A number unlike the other parts, so a mix-up of border and symbol would show: 2 must
        // come out as border_02.
        identity.markBorder = 2;
        profile->SetProfileData(identity);
        return profile;
    }
    krov::KingdomMarkItem* Mark() {
        return Find("5_PopupView/13_ProfilePopup/1_UserInfo/4_Kingdom/2_Mark")->GetComponentInChildren<krov::KingdomMarkItem>(true);
    }
    krov::ProfilePopup* popup = nullptr;
};

TEST_F(ProfileNeighboursTest, TheKingdomMarkShowsTheEmblemOfAMembersKingdomOnly) {
    ASSERT_NE(popup, nullptr);
    popup->OpenDefaultPopup();
    popup->SetProfileData(Profile(8, 4), false, false);
    ASSERT_NE(Mark(), nullptr);
    EXPECT_FALSE(Mark()->isNoKingdomMarkShown());
    EXPECT_EQ(Mark()->frameSpriteName(), "border_02");
    // The same popup is filled a second time, so this also checks that the emblem of kingdom 4
    // does not stay behind.
    popup->SetProfileData(Profile(8, 0), false, false);
    EXPECT_TRUE(Mark()->isNoKingdomMarkShown());
}

// An empty answer to the profile request leaves the popup open without a
// page; its previous and next buttons still turn the pages, which then show
// nothing of a profile rather than end the client.
TEST_F(ProfileNeighboursTest, PagesTurnedWithoutAProfileShowNoProfile) {
    paths.clear();
    Find("0_FixedUI/100_Anchor/1_User/50_Emoticon")->GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    ASSERT_EQ(paths, std::vector<std::string>{"get_another_user"});
    // Moved out and taken off the list before the call, so a request the reply itself sends can
    // join pending without disturbing the callback that is running.
    auto reply = std::move(pending.back());
    pending.pop_back();
    reply(krov::HTTPResponse::Parse("null"));
    Step();
    ASSERT_TRUE(popup->isOpen());
    const std::string root = "5_PopupView/13_ProfilePopup/";
    auto press = [&](const char* button) {
        Find(root + button)->GetComponent<engine::UIButton>()->OnPointerClick();
        Step();
    };
    // Three presses forward go to the deck, the castle and round again to the user page; the two
    // presses back cross that same wrap the other way.
    for (const char* page : {"2_BattleDeck", "3_UserCastleInfo", "1_UserInfo"}) {
        SCOPED_TRACE(page);
        press("52_NextPage");
        EXPECT_TRUE(Find(root + page)->activeSelf());
    }
    EXPECT_EQ(Find(root + "1_UserInfo/0_Info/1_Name")->GetComponent<engine::UILabel>()->text(), "");
    press("51_PrevPage");
    EXPECT_TRUE(Find(root + "3_UserCastleInfo")->activeSelf());
    EXPECT_EQ(Find(root + "3_UserCastleInfo/1_Level")->GetComponent<engine::UILabel>()->text(), "");
    press("51_PrevPage");
    EXPECT_TRUE(Find(root + "2_BattleDeck")->activeSelf());
    for (engine::GameObject* item : Find(root + "2_BattleDeck/1_DeckGrid")->children()) EXPECT_FALSE(item->activeSelf());
}

TEST_F(ProfileNeighboursTest, NewEmoticonsOpenTheEmoticonChoiceOnTopOfTheLobby) {
    // The flag is kept per account, under the own user number, and is set before the profile
    // arrives, because by the return of SetProfileData the popups have already changed places.
    krov::QVPlayerPrefs::SetBool("newEmoticon" + std::to_string(me->userNo()), true);
    popup->OpenDefaultPopup();
    popup->SetProfileData(Profile(8, 0), false, false);
    EXPECT_FALSE(popup->isOpen());
    PopupBase* emoticons = PopupBase::FindPopup(UIPopupNo::kEmoticonSelectPopup);
    ASSERT_NE(emoticons, nullptr);
    EXPECT_TRUE(emoticons->isOpen());
}

// The top bar's emoticon icon asks for the account's own profile and nothing else. The emoticon choice opens from
// the profile, on top of the lobby, by itself when a new emoticon waits and else from the profile's emoticon
// button, and it stays open: a popup the tap opened at once would be replaced by the profile when the reply came.
TEST_F(ProfileNeighboursTest, TheTopBarsEmoticonOpensTheOwnProfileFromWhichTheChoiceStaysOpen) {
    PopupBase* emoticons = PopupBase::FindPopup(UIPopupNo::kEmoticonSelectPopup);
    ASSERT_NE(emoticons, nullptr);
    // A failed ASSERT in here leaves only the lambda, so the message carries the path to tell
    // which object was not found.
    auto press = [this](const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
        Step();
    };
    const std::string newEmoticon = "newEmoticon" + std::to_string(me->userNo());
    std::string ownProfile;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_TEST_SOURCE_DIR) + "/../state/fixtures/get_user.json", ownProfile));
    // Both passes share one lobby, so each has to end with no current popup, and the flag is
    // written anew because showing the choice clears it.
    for (const bool isNewEmoticon : {false, true}) {
        SCOPED_TRACE(isNewEmoticon ? "a new emoticon waits" : "no new emoticon");
        krov::QVPlayerPrefs::SetBool(newEmoticon, isNewEmoticon);
        paths.clear();
        press("0_FixedUI/100_Anchor/1_User/50_Emoticon");
        ASSERT_EQ(paths, std::vector<std::string>{"get_another_user"});
        ASSERT_FALSE(pending.empty());
        EXPECT_FALSE(emoticons->isOpen()) << "the tap only asks for the profile";
        auto reply = std::move(pending.back());
        pending.pop_back();
        reply(krov::HTTPResponse::Parse(ownProfile));
        Step();
        if (!isNewEmoticon) {
            EXPECT_TRUE(popup->isOpen());
            EXPECT_EQ(PopupBase::current(), popup);
            EXPECT_FALSE(emoticons->isOpen());
            press("5_PopupView/13_ProfilePopup/1_UserInfo/3_Emoticon/2_Change");
        }
        EXPECT_FALSE(popup->isOpen()) << "the profile closes for the choice";
        // A second of frames gives a late reply or animation time to replace the choice, which a
        // check right after the press would not notice.
        RunFor(1.0);
        EXPECT_TRUE(emoticons->isOpen());
        EXPECT_EQ(PopupBase::current(), emoticons);
        EXPECT_TRUE(emoticons->gameObject().activeInHierarchy()) << "the choice stays on screen";
        // With true as the default, a key that was never written fails too; only a stored false
        // passes.
        EXPECT_FALSE(krov::QVPlayerPrefs::GetBool(newEmoticon, true)) << "the choice has shown the new emoticons";
        PressBackKey();
        EXPECT_FALSE(emoticons->gameObject().activeInHierarchy()) << "the back key closes the choice";
        EXPECT_EQ(PopupBase::current(), nullptr);
    }
}

}  // namespace
