#include <gmock/gmock.h>

#include "LobbyHomeFixture.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/SocialEnums.h"
#include "home/ProfileNeighboursOfLobby.h"
#include "lobby/profile/ProfilePopup.h"
#include "state/ProfileData.h"
#include "widgets/KingdomMarkItem.h"

namespace {

using krov::PopupBase;
using krov::UIPopupNo;

// The profile's user page in the shipped lobby, with the neighbours the client installs.
class ProfileNeighboursTest : public lobbytest::LobbyHomeFixture {
protected:
    ProfileNeighboursTest() {
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        for (const char* layout : {"ListItem/KingdomMarkItem.json", "UIPrefab/EmoticonSelectPopup.json"}) UseShippedData(layout);
        krov::ProfileNeighbours::Install(std::make_shared<krov::ProfileNeighboursOfLobby>());
        LoadLobby();
        Answer("{}");
        popup = dynamic_cast<krov::ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
    }
    static std::shared_ptr<krov::ProfileData> Profile(uint64_t userNo, uint64_t kingdomNo) {
        auto profile = std::make_shared<krov::ProfileData>();
        krov::ProfileData::Identity identity;
        identity.userNo = userNo;
        identity.kingdomNo = kingdomNo;
        identity.kingdomMemberType = kingdomNo ? krov::KingdomMemberType::Duke : krov::KingdomMemberType::NONE;
        // Logo rows 1 and 2 of the shipped sheet hold every part.
        identity.markPattern = identity.markPatternColor = identity.markSymbol = identity.markSymbolColor = 1;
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
    popup->SetProfileData(Profile(8, 0), false, false);
    EXPECT_TRUE(Mark()->isNoKingdomMarkShown());
}

TEST_F(ProfileNeighboursTest, NewEmoticonsOpenTheEmoticonChoiceOnTopOfTheLobby) {
    krov::QVPlayerPrefs::SetBool("newEmoticon" + std::to_string(me->userNo()), true);
    popup->OpenDefaultPopup();
    popup->SetProfileData(Profile(8, 0), false, false);
    EXPECT_FALSE(popup->isOpen());
    PopupBase* emoticons = PopupBase::FindPopup(UIPopupNo::kEmoticonSelectPopup);
    ASSERT_NE(emoticons, nullptr);
    EXPECT_TRUE(emoticons->isOpen());
}

}  // namespace
