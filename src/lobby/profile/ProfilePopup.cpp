/*
 * Runs the profile popup as a ring of pages around one shared profile. Initialization collects the
 * pages that the layout has, gives each a way to close the popup, and binds the previous and next
 * buttons. Opening only resets to the user page; SetProfileData then stores the profile and opens
 * the current page with it, so it has to follow OpenPopup. Kingdom calls are passed on to the user
 * page.
 */
#include "lobby/profile/ProfilePopup.h"

#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "lobby/LobbyTexts.h"
#include "lobby/profile/ProfileBase.h"
#include "lobby/profile/ProfileUserUI.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {
constexpr int kMessageTabTextNo = 16;
constexpr float kToastSeconds = 0.75f;

// Adding count before the remainder keeps the value from going negative: back from page 0 gives (0
// - 1 + 3) % 3 = 2, and forward from page 2 gives (2 + 1 + 3) % 3 = 0.
ProfilePopup::EProfilePage Step(ProfilePopup::EProfilePage page, int by) {
    const int count = static_cast<int>(ProfilePopup::EProfilePage::kCount);
    return static_cast<ProfilePopup::EProfilePage>((static_cast<int>(page) + by + count) % count);
}
}  // namespace

void ProfilePopup::OnInitialize() {
    const std::pair<EProfilePage, Parts> pages[] = {
        {EProfilePage::kUser, Parts::kUserInfo}, {EProfilePage::kDeck, Parts::kBattleDeck}, {EProfilePage::kCastle, Parts::kUserCastleInfo}};
    engine::Ref<ProfilePopup> self(this);
    for (const auto& [page, part] : pages) {
        engine::GameObject* object = GetPart<engine::GameObject>(part);
        ProfileBase* profile = object ? object->GetComponent<ProfileBase>() : nullptr;
        // A page whose part or component is absent stays out of the map, so page() returns null
        // for it and ChangePage opens nothing.
        if (!profile) continue;
        _profilePage[page] = profile;
        // The callback holds a Ref and tests it, since a page may ask to close when the popup is
        // already gone.
        profile->SetClosePopupAction([self](bool isCloseAfterActionInvoke) {
            if (self) self->ClosePopupAction(isCloseAfterActionInvoke);
        });
        profile->CloseProfile();
    }
    auto bind = [&](Parts part, void (ProfilePopup::*handler)()) {
        engine::GameObject* object = GetPart<engine::GameObject>(part);
        if (auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr)
            button->onClick.Add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(Parts::kPrevPage, &ProfilePopup::OnPrevPage);
    bind(Parts::kNextPage, &ProfilePopup::OnNextPage);
}

void ProfilePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    for (const auto& [kind, profile] : _profilePage) profile->CloseProfile();
    _currentPage = EProfilePage::kUser;
}

ProfileBase* ProfilePopup::page(EProfilePage page) const {
    auto it = _profilePage.find(page);
    return it == _profilePage.end() ? nullptr : it->second;
}

// The map holds base pointers, hence the cast. A null result is logged with the caller's name, and
// callers then skip their work.
ProfileUserUI* ProfilePopup::userPage(const char* caller) const {
    auto* user = dynamic_cast<ProfileUserUI*>(page(EProfilePage::kUser));
    if (!user) Debug::LogError(std::string("[ProfilePopup] ") + caller + ", profileUserUI is null");
    return user;
}

void ProfilePopup::SetProfileData(std::shared_ptr<ProfileData> profileData, bool isKingdomButtonHide,
                                  bool isKingdomAutorityPermisionCheck) {
    _profileData = std::move(profileData);
    if (!_profileData) {
        Debug::LogError("[ProfilePopup] SetData, _userData is null");
        return;
    }
    // The flags go in before ChangePage, because the user page reads them when it decides which
    // kingdom buttons to show.
    if (ProfileUserUI* user = userPage("SetProfileData")) user->SetKingdomFlag(isKingdomButtonHide, isKingdomAutorityPermisionCheck);
    ChangePage(_currentPage);
}

void ProfilePopup::SetKingdomLeaderAction(MemberSetTypeAction kingdomMemberSetTypeAction,
                                          MemberBanishAction kingdomMemberBanishAction) {
    if (ProfileUserUI* user = userPage("SetKingdomLeaderAction"))
        user->SetKingdomLeaderAction(std::move(kingdomMemberSetTypeAction), std::move(kingdomMemberBanishAction));
}

void ProfilePopup::UpdateUserMemberType(uint64_t userNo, KingdomMemberType changeMemberType,
                                        bool isKingdomAutorityPermisionCheck) {
    if (ProfileUserUI* user = userPage("UpdateUserMemberType"))
        user->UpdateUserMemberType(userNo, changeMemberType, isKingdomAutorityPermisionCheck);
}

void ProfilePopup::OnPrevPage() { ChangePage(Step(_currentPage, -1)); }
void ProfilePopup::OnNextPage() { ChangePage(Step(_currentPage, 1)); }

void ProfilePopup::ChangePage(EProfilePage page) {
    _currentPage = page;
    if (ProfileBase* profile = this->page(page)) profile->OpenProfile(_profileData);
}

void ProfilePopup::ClosePopupAction(bool isCloseAfterActionInvoke) {
    // With false, the function waiting for the close is dropped first; clearing it after
    // ClosePopup could be too late to stop it.
    if (!isCloseAfterActionInvoke) SetCloseAfterFunc(nullptr);
    ClosePopup();
}

void ProfilePopup::OpenMessage() { ToastMessage::SetMessage(UIText(kMessageTabTextNo), kToastSeconds, 0); }

}  // namespace krov
