#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/PopupBase.h"

namespace krov {

enum class KingdomMemberType : int;

class ProfileBase;
class ProfileData;
class ProfileUserUI;

// One player's profile on three pages cycled with previous and next: the
// user page, the battle-deck page and the castle page. Every opening starts
// on the user page.
class ProfilePopup final : public PopupBase {
public:
    enum class Parts : int { kUserInfo = 1, kBattleDeck = 2, kUserCastleInfo = 3, kMessagePage = 5, kMessageTab = 12,
                             kPrevPage = 51, kNextPage = 52 };
    enum class EProfilePage : int { kUser = 0, kDeck = 1, kCastle = 2, kCount = 3 };
    // The play statistics of a profile page's layout, by number.
    enum class PlayStatParts : int { kWins = 1, kLoses = 2, kColdGame = 3, kFavoriteCards = 4, kWinPercentage = 5,
                                     kTakenCards = 6 };

    using MemberSetTypeAction = std::function<void(uint64_t userNo, KingdomMemberType memberType)>;
    using MemberBanishAction = std::function<void(uint64_t userNo)>;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetProfileData(std::shared_ptr<ProfileData> profileData, bool isKingdomButtonHide,
                        bool isKingdomAutorityPermisionCheck);
    void SetKingdomLeaderAction(MemberSetTypeAction kingdomMemberSetTypeAction, MemberBanishAction kingdomMemberBanishAction);
    void UpdateUserMemberType(uint64_t userNo, KingdomMemberType changeMemberType, bool isKingdomAutorityPermisionCheck);

    void OnPrevPage();
    void OnNextPage();
    void ChangePage(EProfilePage page);
    void OpenMessage();

    EProfilePage currentPage() const { return _currentPage; }
    ProfileBase* page(EProfilePage page) const;

protected:
    void OnInitialize() override;

private:
    void ClosePopupAction(bool isCloseAfterActionInvoke);
    ProfileUserUI* userPage(const char* caller) const;

    std::shared_ptr<ProfileData> _profileData;
    std::map<EProfilePage, ProfileBase*> _profilePage;
    EProfilePage _currentPage = EProfilePage::kUser;
};

}  // namespace krov
