#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "lobby/profile/ProfileBase.h"
#include "lobby/profile/ProfilePopup.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

enum class KingdomMemberType : int;
enum class ShopBuffType : int;

class CountryFlagDisplayer;
class ProfileBuffItemInfo;
template <class T>
class DivideManagementObjectPoolingList;
class UserArenaLevelInfoGauge;
class UserLevelInfoGauge;

// The first page of the profile: who the player is, levels, emoticon,
// kingdom and story progress; on the player's own profile also the ways to
// the nickname change, the emoticon choice and the placement setting.
class ProfileUserUI final : public ProfileBase {
public:
    enum class ProfileUserParts : int {
        kUserInfo = 0, kUserLevelInfo = 1, kWinCardInfo = 2, kEmoticonInfo = 3, kKingdomInfo = 4, kStoryInfoInfo = 10,
        kBuffInfo = 11, kKingdomButtonPraent = 20, kPlacementUnitInfo = 91, kArenaInfoInfo = 92, kTrophyInfo = 93
    };
    enum class UserInfoParts : int { kUserName = 1, kUserID = 2, kUserFlag = 3, kUserIDCopyBtn = 4, kNickNameChangeButton = 5 };
    enum class UserLevelParts : int { kUserLevel = 1, kUserExpGauge = 2 };
    enum class WinCardParts : int { kTitle = 1, kWinningStreakCountUI = 3, kArenaLevelInfoGauge = 10 };
    enum class EmoticonParts : int { kEmoticonImage = 1, kEmoticonChangeButton = 2 };
    enum class KingdomParts : int { kKingdomMemberIcon = 1, kKingdomMarkItemParent = 2, kKingdomName = 3,
                                    kKingdomMemberGrade = 4, kKingdomLevel = 5, kNoKingdomUI = 10 };
    enum class StoryParts : int { kTitle = 1, kDioramaMap = 2, kIpLogo = 3, kStageTitle = 4, kStarProgressInfo = 5 };
    enum class BuffParts : int { kBuffParent = 1, kBuffSettingButton = 2 };
    enum class KingdomButtonParts : int { kKingdomButton = 1, kKingdomElevateButton = 2, kKingdomDemotionButton = 3,
                                          kKingdomBanishButton = 4 };
    enum class PlacementParts : int { kPlacementUnitGrid = 1, kPlacementUnitSettingButton = 2 };
    enum class ArenaParts : int { kTitle = 1, kTrophyUI = 2, kWinningStreakCountUI = 3, kRankName = 10, kRankImage = 11 };
    enum class TrophyParts : int { kTitle = 1, kTrophyUI = 2, kWinningStreakCountUI = 3 };

    void OpenProfile(std::shared_ptr<ProfileData> profileData) override;
    void SetKingdomFlag(bool isKingdomButtonHide, bool isKingdomAutorityPermisionCheck);
    void SetKingdomLeaderAction(ProfilePopup::MemberSetTypeAction setTypeAction, ProfilePopup::MemberBanishAction banishAction);
    void UpdateUserMemberType(uint64_t userNo, KingdomMemberType changeMemberType, bool isKingdomAutorityPermisionCheck);

    // The flag's button does nothing; it is only enabled on the player's own profile.
    void UserFlagButtonClick() {}
    void UserIdCopyButtonClick();
    void UserNickNameChangeButtonClick();
    void OpenEmoticonPopup();
    void OpenBuffPurchasePopup();
    // After the emoticon choice: the signed-in user's emoticons into their own profile.
    void UpdateEmoticon();
    void OpenPlacementUnitSettingPopup();
    void KingdomButtonClick();
    void KingdomElevateButtonClick();
    void KingdomDemotionButtonClick();
    void KingdomBanishButtonClick();
    // A buff icon answers no tap; its item shows its own description.
    void BuffIconClick(ShopBuffType) {}
    void RequestKingdomElevate();
    void RequestKingdomDemotion();
    void RequestKingdomBanish();

    // Fills of the placement, auto-arena and trophy panels, which the
    // refresh does not run: those panels keep the look of the layout.
    void SetPlacementUnitInfoUI();
    void SetAutoArenaInfoUI();
    void SetTrophyInfoUI();

    // The stars of a story progress: three per sub-story before the last, and the last one's cleared conditions.
    static int StarCount(const ProfileData& profile);

    ProfileUserUI();
    ~ProfileUserUI() override;

    bool isMyProfile() const { return _isMyProfile; }
    // The buff items shown, in table order.
    std::vector<ProfileBuffItemInfo*> shownBuffItems() const;
    engine::GameObject* panelPart(ProfileUserParts panel, int part) const;

protected:
    void Initialize() override;
    void RefreshUI() override;

private:
    template <class T>
    T* PanelComponent(ProfileUserParts panel, int part) const;
    void BindButton(ProfileUserParts panel, int part, void (ProfileUserUI::*handler)());
    void SetUserInfoUI();
    void SetUserLevelInfoUI();
    void SetWinCardInfoUI();
    void SetEmoticonInfoUI();
    void SetKingdomInfoUI();
    void SetStoryInfoUI();
    void SetBuffInfoUI();
    void SetSettingButtonsActive();
    void SetKingdomButtonsActive();
    void AskOfficerAction(int textNo, void (ProfileUserUI::*request)());
    engine::GameObject* PanelParent(ProfileUserParts panel) const;

    engine::GameObject* _userInfoParent = nullptr;
    engine::GameObject* _userLevelInfoParent = nullptr;
    engine::GameObject* _winCardInfoParent = nullptr;
    engine::GameObject* _emoticonInfoParent = nullptr;
    engine::GameObject* _kingdomInfoParent = nullptr;
    engine::GameObject* _storyInfoParent = nullptr;
    engine::GameObject* _buffInfoParent = nullptr;
    engine::GameObject* _kingdomButtonParent = nullptr;
    engine::GameObject* _placementUnitInfoParent = nullptr;
    engine::GameObject* _arenaInfoParent = nullptr;
    engine::GameObject* _trophyInfoParent = nullptr;
    std::unique_ptr<DivideManagementObjectPoolingList<ProfileBuffItemInfo>> _profileBuffDisplayList;
    UserLevelInfoGauge* _userLevelGauge = nullptr;
    UserArenaLevelInfoGauge* _arenaLevelGauge = nullptr;
    bool _isKingdomButtonHide = false;
    bool _isKingdomAutorityPermisionCheck = false;
    bool _isMyProfile = false;
    std::map<int, engine::UITexture*> _placementUnitTextureDictionary;
    std::shared_ptr<TableCustomDataManager::KingdomPositionData> _customTableKingdomPositionData;
    ProfilePopup::MemberSetTypeAction _kingdomMemberSetTypeAction;
    ProfilePopup::MemberBanishAction _kingdomMemberBanishAction;
};

}  // namespace krov
