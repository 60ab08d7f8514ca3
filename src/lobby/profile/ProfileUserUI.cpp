/*
 * Fills the profile's user page from one ProfileData and handles its buttons. Initialize caches
 * the panel roots, and the later part lookups go through them by panel and part number, with
 * missing parts skipped. RefreshUI first works out whether the profile belongs to the signed-in
 * user, then runs the setters that depend on that answer. Actions that leave the page close the
 * popup before opening the next screen, and their callbacks come back through a Ref to refresh it.
 * Kingdom rank changes are only requested here, through the functions given to
 * SetKingdomLeaderAction.
 */
#include "lobby/profile/ProfileUserUI.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/ObjectPoolingItem.h"
#include "framework/PlatformBridge.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyTexts.h"
#include "lobby/profile/ProfileBuffItemInfo.h"
#include "lobby/profile/ProfileNeighbours.h"
#include "lobby/topbar/UserArenaLevelInfoGauge.h"
#include "lobby/topbar/UserLevelInfoGauge.h"
#include "rules/DisplayNames.h"
#include "rules/SpriteNames.h"
#include "shop/BuffPurchasePopup.h"
#include "state/BuffData.h"
#include "state/ProfileData.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/SmallRecords.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/indexes/KingdomIndexes.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
using Panel = ProfileUserUI::ProfileUserParts;

constexpr int kIdCopiedTextNo = 793;
constexpr int kStageTitleTextNo = 1316;
constexpr float kProfileToastSeconds = 0.75f;
constexpr int kOfficerTitleNo = 80, kOfficerOkNo = 311;
// These are the questions asked before a rank change or banishment, formatted with the member's
// nickname; the numbers below label the promote button itself.
constexpr int kPromoteToKingTextNo = 76, kPromoteTextNo = 77, kDemoteTextNo = 78, kBanishTextNo = 79;
constexpr int kPromoteToKingLabelNo = 865, kPromoteLabelNo = 204;

using PositionData = TableCustomDataManager::KingdomPositionData;
// Compares the enum's numeric values, so it relies on member types being numbered in rising rank.
bool IsKingOrAbove(KingdomMemberType type) { return static_cast<int>(type) >= static_cast<int>(KingdomMemberType::King); }

// Accepts null so that the result of panelPart can be passed straight in when a layout lacks the
// part. SetText does the same for labels.
void ShowPart(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}
void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Puts the texture at the resource path the lookup gives (none when it does
// not load); true when it loaded.
template <class PathLookup>
bool LoadTexture(engine::UITexture& texture, PathLookup path) {
    const std::string resource = ReadOr(path, std::string());
    // An empty path clears the texture without asking the loader, so the picture of an earlier
    // profile does not remain.
    texture.mainTexture = resource.empty() ? nullptr : ResourceLoader::LoadResource<engine::Texture>(resource, true);
    return texture.mainTexture != nullptr;
}
// The same, shown only when it loads.
template <class PathLookup>
void ShowLoadedTexture(engine::UITexture& texture, PathLookup path) {
    texture.gameObject().SetActive(LoadTexture(texture, path));
}
}  // namespace

namespace {
// The profile's buff of that kind that has not expired yet. A buff's kind is
// that of the buff row its own shop item sells, so any offer of the same buff
// lights the item.
std::shared_ptr<BuffData> ActiveBuff(const ProfileData& profile, ShopBuffType type) {
    // The first match in list order wins and null entries are passed over. Expiry is judged by the
    // lobby server's time, not by the device clock.
    for (const auto& buff : profile.buffDataList())
        if (buff && buff->buffType() == type &&
            !ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, buff->expireDateTime()))
            return buff;
    return nullptr;
}
}  // namespace

ProfileUserUI::ProfileUserUI() = default;
// Defined here, where ProfileBuffItemInfo is a complete type, as destroying the pooled list held
// by unique_ptr needs.
ProfileUserUI::~ProfileUserUI() = default;

// Reads the items from the scene tree instead of the pool. Inactive children are left out, so
// items that the last refresh put back and did not reuse are not reported.
std::vector<ProfileBuffItemInfo*> ProfileUserUI::shownBuffItems() const {
    std::vector<ProfileBuffItemInfo*> shown;
    if (engine::GameObject* parent = panelPart(Panel::kBuffInfo, static_cast<int>(BuffParts::kBuffParent)))
        for (engine::GameObject* child : parent->children())
            if (auto* item = child->GetComponent<ProfileBuffItemInfo>(); item && child->activeSelf()) shown.push_back(item);
    return shown;
}

// The roots are null until Initialize has run, and stay null for panels that the layout lacks. A
// value without a case also gives null.
engine::GameObject* ProfileUserUI::PanelParent(ProfileUserParts panel) const {
    switch (panel) {
        case Panel::kUserInfo: return _userInfoParent;
        case Panel::kUserLevelInfo: return _userLevelInfoParent;
        case Panel::kWinCardInfo: return _winCardInfoParent;
        case Panel::kEmoticonInfo: return _emoticonInfoParent;
        case Panel::kKingdomInfo: return _kingdomInfoParent;
        case Panel::kStoryInfoInfo: return _storyInfoParent;
        case Panel::kBuffInfo: return _buffInfoParent;
        case Panel::kKingdomButtonPraent: return _kingdomButtonParent;
        case Panel::kPlacementUnitInfo: return _placementUnitInfoParent;
        case Panel::kArenaInfoInfo: return _arenaInfoParent;
        case Panel::kTrophyInfo: return _trophyInfoParent;
    }
    return nullptr;
}

// Builds the child list anew on each call, so the result follows the current tree. Null means that
// either the panel or the numbered part is absent.
engine::GameObject* ProfileUserUI::panelPart(ProfileUserParts panel, int part) const {
    engine::GameObject* parent = PanelParent(panel);
    if (!parent) return nullptr;
    auto parts = TREE::GetChildList<engine::GameObject>(parent);
    auto found = parts.find(part);
    return found == parts.end() ? nullptr : found->second;
}

template <class T>
T* ProfileUserUI::PanelComponent(ProfileUserParts panel, int part) const {
    // The component may sit below the numbered part and not on the part itself, because the search
    // goes through its children.
    engine::GameObject* object = panelPart(panel, part);
    return object ? object->GetComponentInChildren<T>(true) : nullptr;
}

// A part without a button is left unbound. The handler is a member pointer called through a Ref,
// so a click that arrives after the page is destroyed does nothing.
void ProfileUserUI::BindButton(ProfileUserParts panel, int part, void (ProfileUserUI::*handler)()) {
    auto* button = PanelComponent<engine::UIButton>(panel, part);
    if (!button) return;
    engine::Ref<ProfileUserUI> self(this);
    button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

// The panel roots must be set before anything else here: panelPart, PanelComponent and BindButton
// all reach their parts through PanelParent and would find nothing with null roots.
void ProfileUserUI::Initialize() {
    const auto panels = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto panelRoot = [&panels](Panel panel) {
        auto it = panels.find(static_cast<int>(panel));
        return it == panels.end() ? nullptr : it->second;
    };
    _userInfoParent = panelRoot(Panel::kUserInfo);
    _userLevelInfoParent = panelRoot(Panel::kUserLevelInfo);
    _winCardInfoParent = panelRoot(Panel::kWinCardInfo);
    _emoticonInfoParent = panelRoot(Panel::kEmoticonInfo);
    _kingdomInfoParent = panelRoot(Panel::kKingdomInfo);
    _storyInfoParent = panelRoot(Panel::kStoryInfoInfo);
    _buffInfoParent = panelRoot(Panel::kBuffInfo);
    _kingdomButtonParent = panelRoot(Panel::kKingdomButtonPraent);
    _placementUnitInfoParent = panelRoot(Panel::kPlacementUnitInfo);
    _arenaInfoParent = panelRoot(Panel::kArenaInfoInfo);
    _trophyInfoParent = panelRoot(Panel::kTrophyInfo);
    // Keyed by the child's number in the grid. SetPlacementUnitInfoUI looks the textures up by the
    // numeric value of LineType, so the grid's numbering has to match that enum.
    _placementUnitTextureDictionary = TREE::GetChildList<engine::UITexture>(
        panelPart(Panel::kPlacementUnitInfo, static_cast<int>(PlacementParts::kPlacementUnitGrid)));
    // Stays null if the table cannot be read. The officer buttons then remain hidden, and the
    // promotion and demotion handlers return early.
    _customTableKingdomPositionData = ReadOr(
        [] { return TableCustomDataManager::GetTableCustomData<PositionData>(TableCustomDataManager::kKingdomPositionData); },
        std::shared_ptr<PositionData>());
    engine::Ref<engine::GameObject> buffParent(panelPart(Panel::kBuffInfo, static_cast<int>(BuffParts::kBuffParent)));
    // The pool calls this to create an item. It returns null once the buff parent is gone, which
    // SetBuffInfoUI takes as the signal to stop.
    _profileBuffDisplayList = std::make_unique<DivideManagementObjectPoolingList<ProfileBuffItemInfo>>([buffParent] {
        return buffParent ? ResourceLoader::CreatePrefab(ProfileBuffItemInfo::PROFILE_BUFF_ITEM_PATH, buffParent.get(), false)
                          : nullptr;
    });
    // Both gauges are looked up once and kept; either may be null, and the setters test for that.
    _userLevelGauge = PanelComponent<UserLevelInfoGauge>(Panel::kUserLevelInfo, static_cast<int>(UserLevelParts::kUserExpGauge));
    _arenaLevelGauge =
        PanelComponent<UserArenaLevelInfoGauge>(Panel::kWinCardInfo, static_cast<int>(WinCardParts::kArenaLevelInfoGauge));
    BindButton(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserFlag), &ProfileUserUI::UserFlagButtonClick);
    BindButton(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserIDCopyBtn), &ProfileUserUI::UserIdCopyButtonClick);
    BindButton(Panel::kUserInfo, static_cast<int>(UserInfoParts::kNickNameChangeButton),
               &ProfileUserUI::UserNickNameChangeButtonClick);
    BindButton(Panel::kEmoticonInfo, static_cast<int>(EmoticonParts::kEmoticonChangeButton), &ProfileUserUI::OpenEmoticonPopup);
    BindButton(Panel::kPlacementUnitInfo, static_cast<int>(PlacementParts::kPlacementUnitSettingButton),
               &ProfileUserUI::OpenPlacementUnitSettingPopup);
    BindButton(Panel::kBuffInfo, static_cast<int>(BuffParts::kBuffSettingButton), &ProfileUserUI::OpenBuffPurchasePopup);
    BindButton(Panel::kKingdomButtonPraent, static_cast<int>(KingdomButtonParts::kKingdomButton),
               &ProfileUserUI::KingdomButtonClick);
    BindButton(Panel::kKingdomButtonPraent, static_cast<int>(KingdomButtonParts::kKingdomElevateButton),
               &ProfileUserUI::KingdomElevateButtonClick);
    BindButton(Panel::kKingdomButtonPraent, static_cast<int>(KingdomButtonParts::kKingdomDemotionButton),
               &ProfileUserUI::KingdomDemotionButtonClick);
    BindButton(Panel::kKingdomButtonPraent, static_cast<int>(KingdomButtonParts::kKingdomBanishButton),
               &ProfileUserUI::KingdomBanishButtonClick);
}

// The base call comes first so that the page has its data before a follow-up screen opens. The
// saved keys end with the signed-in user's number, which keeps accounts on one device apart. When
// both emoticons and skins are new, only the emoticon screen opens this time.
void ProfileUserUI::OpenProfile(std::shared_ptr<ProfileData> profileData) {
    ProfileBase::OpenProfile(std::move(profileData));
    // New emoticons or skins of the signed-in user are shown before any profile.
    const std::string userNo = std::to_string(StorageUser::instance().userNo());
    if (QVPlayerPrefs::GetBool(std::string(QVConst::NEW_EMOTICON) + userNo, false))
        OpenEmoticonPopup();
    else if (!QVPlayerPrefs::GetList(std::string(QVConst::NEW_PLACEMENT_UNIT_LIST) + userNo).empty())
        OpenPlacementUnitSettingPopup();
}

// Only stores the flags; they take effect at the next RefreshUI, so set them before opening the
// page.
void ProfileUserUI::SetKingdomFlag(bool isKingdomButtonHide, bool isKingdomAutorityPermisionCheck) {
    _isKingdomButtonHide = isKingdomButtonHide;
    _isKingdomAutorityPermisionCheck = isKingdomAutorityPermisionCheck;
}

// Either function may be empty: the request methods test them before calling.
void ProfileUserUI::SetKingdomLeaderAction(ProfilePopup::MemberSetTypeAction setTypeAction,
                                           ProfilePopup::MemberBanishAction banishAction) {
    _kingdomMemberSetTypeAction = std::move(setTypeAction);
    _kingdomMemberBanishAction = std::move(banishAction);
}

void ProfileUserUI::UpdateUserMemberType(uint64_t userNo, KingdomMemberType changeMemberType,
                                         bool isKingdomAutorityPermisionCheck) {
    if (!profileData()) return;
    // Guards against a late answer about one member changing another's profile. For example, a
    // reply for user 7 while user 9 is shown is logged and dropped.
    if (profileData()->userNo() != userNo) {
        Debug::LogError("[ProfilePopup] UpdateUserMemberType, _userData.userNo not equal to userNo. userNo= " +
                        std::to_string(userNo));
        return;
    }
    // The rank is changed in the ProfileData object itself, which is shared by pointer, so the
    // popup's copy of the pointer sees it too. The refresh then recomputes the buttons for the new
    // rank.
    profileData()->SetKingdomMemberType(changeMemberType);
    _isKingdomAutorityPermisionCheck = isKingdomAutorityPermisionCheck;
    RefreshUI();
}

void ProfileUserUI::RefreshUI() {
    if (!profileData()) return;
    // Must precede the setters, which use it to choose gauges, setting buttons and officer
    // buttons. The setters called below dereference profileData() without a test and rely on the
    // check above.
    _isMyProfile = profileData()->userNo() == StorageUser::instance().userNo();
    SetUserInfoUI();
    SetUserLevelInfoUI();
    SetWinCardInfoUI();
    SetEmoticonInfoUI();
    SetKingdomInfoUI();
    SetStoryInfoUI();
    SetBuffInfoUI();
    SetSettingButtonsActive();
    SetKingdomButtonsActive();
}

void ProfileUserUI::SetKingdomButtonsActive() {
    auto button = [this](KingdomButtonParts part) { return panelPart(Panel::kKingdomButtonPraent, static_cast<int>(part)); };
    engine::GameObject* elevate = button(KingdomButtonParts::kKingdomElevateButton);
    engine::GameObject* demote = button(KingdomButtonParts::kKingdomDemotionButton);
    engine::GameObject* banish = button(KingdomButtonParts::kKingdomBanishButton);
    // All three start hidden, so the early return below leaves none over from the previous profile
    // or rank.
    for (engine::GameObject* officer : {elevate, demote, banish}) ShowPart(officer, false);
    const PositionData* positions = _customTableKingdomPositionData.get();
    // Officer buttons need the caller's permission flag and the position table, and are never
    // offered on the user's own profile.
    if (!_isKingdomAutorityPermisionCheck || !positions || _isMyProfile) return;
    // The viewer is the signed-in user, whose rank decides the authority; the member is the
    // profile's owner, whose rank decides which steps exist.
    const KingdomMemberType viewer = LobbyLinks::SignedInKingdomMemberType();
    const KingdomMemberType member = profileData()->userKingdomMemberType();
    if (positions->IsAuthorityPermissionPossible(viewer, KingdomAuthorityType::Mandate) &&
        positions->HasKingdomMemberTypeToNextMemberType(member)) {
        ShowPart(elevate, true);
        const bool toKing = IsKingOrAbove(positions->GetKingdomMemberTypeToNextMemberType(member));
        if (auto* label = elevate ? elevate->GetComponent<engine::UILabel>() : nullptr)
            label->SetText(UIText(toKing ? kPromoteToKingLabelNo : kPromoteLabelNo));
    }
    if (positions->IsAuthorityPermissionPossible(viewer, KingdomAuthorityType::Dissolution)) {
        // Demotion and banishment exclude each other: a member with a rank below gets the demote
        // button, and one already at the lowest rank gets the banish button instead.
        const bool hasLower = positions->HasKingdomMemberTypeToPrevMemberType(member);
        ShowPart(demote, hasLower);
        ShowPart(banish, !hasLower);
    }
}

// Nothing is requested until the question is confirmed. The answer may come after the page is
// destroyed, so the callback goes through a Ref before it calls the request.
void ProfileUserUI::AskOfficerAction(int textNo, void (ProfileUserUI::*request)()) {
    if (!profileData()) return;
    const std::string text = TextOrEmpty([&] {
        return TextFormat::Format(UIText(textNo), {profileData()->userNickName()}, TextFormat::MissingArgument::Empty);
    });
    engine::Ref<ProfileUserUI> self(this);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UIText(kOfficerTitleNo), text,
                                             UIText(kOfficerOkNo), [self, request] {
                                                 if (self) (self.get()->*request)();
                                             });
}

void ProfileUserUI::KingdomElevateButtonClick() {
    const PositionData* positions = _customTableKingdomPositionData.get();
    if (!positions || !profileData()) return;
    // Handing over the kingship gets its own question. The next rank is worked out as in
    // SetKingdomButtonsActive, so the question agrees with the button's label.
    const bool toKing = IsKingOrAbove(positions->GetKingdomMemberTypeToNextMemberType(profileData()->userKingdomMemberType()));
    AskOfficerAction(toKing ? kPromoteToKingTextNo : kPromoteTextNo, &ProfileUserUI::RequestKingdomElevate);
}

void ProfileUserUI::KingdomDemotionButtonClick() {
    const PositionData* positions = _customTableKingdomPositionData.get();
    // With no rank below, the click is ignored and no question appears.
    if (positions && profileData() && positions->HasKingdomMemberTypeToPrevMemberType(profileData()->userKingdomMemberType()))
        AskOfficerAction(kDemoteTextNo, &ProfileUserUI::RequestKingdomDemotion);
}

void ProfileUserUI::KingdomBanishButtonClick() { AskOfficerAction(kBanishTextNo, &ProfileUserUI::RequestKingdomBanish); }

void ProfileUserUI::RequestKingdomElevate() {
    const PositionData* positions = _customTableKingdomPositionData.get();
    if (!positions || !profileData() || !_kingdomMemberSetTypeAction) return;
    // The rank is read again on confirmation, because UpdateUserMemberType may have changed it
    // while the question was open. The profile is not altered here; that happens when
    // UpdateUserMemberType is called with the new rank.
    const KingdomMemberType member = profileData()->userKingdomMemberType();
    if (positions->HasKingdomMemberTypeToNextMemberType(member))
        _kingdomMemberSetTypeAction(profileData()->userNo(), positions->GetKingdomMemberTypeToNextMemberType(member));
}

void ProfileUserUI::RequestKingdomDemotion() {
    const PositionData* positions = _customTableKingdomPositionData.get();
    if (!positions || !profileData() || !_kingdomMemberSetTypeAction) return;
    // Mirrors the promotion request: the current rank is read again, and nothing is sent if no
    // lower rank exists any more.
    const KingdomMemberType member = profileData()->userKingdomMemberType();
    if (positions->HasKingdomMemberTypeToPrevMemberType(member))
        _kingdomMemberSetTypeAction(profileData()->userNo(), positions->GetKingdomMemberTypeToPrevMemberType(member));
}

void ProfileUserUI::RequestKingdomBanish() {
    if (!profileData()) return;
    // The number is copied before the popup closes, so the action does not depend on the page
    // still holding its data afterwards.
    const uint64_t userNo = profileData()->userNo();
    // Passes true, unlike the page's other closings; false is the value on which ProfilePopup
    // drops its after-close function.
    ClosePopup(true);
    if (_kingdomMemberBanishAction) _kingdomMemberBanishAction(userNo);
}

void ProfileUserUI::SetUserInfoUI() {
    const ProfileData& profile = *profileData();
    SetText(PanelComponent<engine::UILabel>(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserName)), profile.userNickName());
    SetText(PanelComponent<engine::UILabel>(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserID)), profile.userID());
    // The flag part carries both this displayer and the button that SetSettingButtonsActive
    // switches on or off.
    if (auto* flag = PanelComponent<CountryFlagDisplayer>(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserFlag)))
        flag->SetData(profile.userLocation(), true);
}

void ProfileUserUI::SetUserLevelInfoUI() {
    const ProfileData& profile = *profileData();
    SetText(PanelComponent<engine::UILabel>(Panel::kUserLevelInfo, static_cast<int>(UserLevelParts::kUserLevel)),
            std::to_string(profile.userLevel()));
    // Experience is taken from StorageUser, which knows only the signed-in user, so the gauge is
    // hidden on other profiles. The level comes from the profile and is shown for everyone.
    ShowPart(panelPart(Panel::kUserLevelInfo, static_cast<int>(UserLevelParts::kUserExpGauge)), _isMyProfile);
    if (_isMyProfile && _userLevelGauge) _userLevelGauge->SetData(StorageUser::instance().exp(), profile.userLevel());
}

void ProfileUserUI::SetWinCardInfoUI() {
    // Without a record the panel shows a fresh one (no streak, no
    // experience, the first level), never the last profile's.
    const WinCardUserData fresh(WinCardUserData::kFirstLevel, 0, 0, 0);
    const WinCardUserData& winCard = profileData()->winCardUserData() ? *profileData()->winCardUserData() : fresh;
    // The streak is set before the gauge test, so a layout without the arena gauge still shows it.
    if (auto* streak = PanelComponent<WinningStreakUIComponent>(Panel::kWinCardInfo,
                                                                static_cast<int>(WinCardParts::kWinningStreakCountUI)))
        streak->SetData(winCard.maxWinningStreakCount());
    if (!_arenaLevelGauge) return;
    _arenaLevelGauge->SetData(winCard.exp(), winCard.lv());
    // Other players' arena level stays visible, but their experience does not.
    _arenaLevelGauge->SetExpUIActive(_isMyProfile);
}

void ProfileUserUI::SetEmoticonInfoUI() {
    auto* sprite = PanelComponent<engine::UISprite>(Panel::kEmoticonInfo, static_cast<int>(EmoticonParts::kEmoticonImage));
    if (!sprite) return;
    const int tableNo = profileData()->GetUsingEmoticonTableNo();
    // A number the table lacks (0 for a profile without one in use) is logged
    // as its lookup logs it; the sprite is emptied rather than keeping the
    // last profile's, and the page goes on with the rest of the profile.
    const TableEmoticonData* row = TableEmoticon::GetData(tableNo);
    if (!row) LogMissingTableKey(tableNo);
    sprite->spriteName = row ? row->titleEmotiocnResourceName() : std::string();
}

void ProfileUserUI::SetKingdomInfoUI() {
    const ProfileData& profile = *profileData();
    const KingdomMemberType member = profile.userKingdomMemberType();
    // A kingdom number alone is not enough: a profile with number 12 and member type Wait is shown
    // as having no kingdom.
    const bool isInKingdom =
        profile.userKingdomNo() != 0 && member != KingdomMemberType::NONE && member != KingdomMemberType::Wait;
    auto part = [&](KingdomParts no) { return panelPart(Panel::kKingdomInfo, static_cast<int>(no)); };
    // Both groups are switched on every refresh, since the same page is reused for different
    // profiles. The labels are filled only for members, as they are hidden otherwise.
    for (KingdomParts shown : {KingdomParts::kKingdomMemberIcon, KingdomParts::kKingdomName, KingdomParts::kKingdomLevel,
                               KingdomParts::kKingdomMemberGrade})
        ShowPart(part(shown), isInKingdom);
    ShowPart(part(KingdomParts::kNoKingdomUI), !isInKingdom);
    if (isInKingdom) {
        SetText(PanelComponent<engine::UILabel>(Panel::kKingdomInfo, static_cast<int>(KingdomParts::kKingdomName)),
                profile.userKingdomName());
        SetText(PanelComponent<engine::UILabel>(Panel::kKingdomInfo, static_cast<int>(KingdomParts::kKingdomLevel)),
                std::to_string(profile.userKingdomLevel()));
        SetText(PanelComponent<engine::UILabel>(Panel::kKingdomInfo, static_cast<int>(KingdomParts::kKingdomMemberGrade)),
                TextOrEmpty([member] { return KROVUtil::GetKingdomUserMemberTypeName(member); }));
        if (auto* icon = PanelComponent<engine::UISprite>(Panel::kKingdomInfo, static_cast<int>(KingdomParts::kKingdomMemberIcon)))
            icon->spriteName = KROVUtil::GetKingdomMemberTypeLogoSpriteName(member);
    }
    if (engine::GameObject* mark = part(KingdomParts::kKingdomMarkItemParent)) {
        if (auto* item = mark->GetComponentInChildren<KingdomMarkItem>(true)) {
            // The mark is first put in its no-kingdom state and then given data only for a member,
            // so an earlier kingdom's mark does not stay behind.
            item->SetNoKingdomMarkObjectActive();
            if (isInKingdom) item->SetData(&profile.kingdomMarkTableNoDictionary());
        }
    }
    // This button sits in another panel and follows membership and the hide flag; the officer
    // buttons beside it are handled by SetKingdomButtonsActive.
    ShowPart(panelPart(Panel::kKingdomButtonPraent, static_cast<int>(KingdomButtonParts::kKingdomButton)),
              isInKingdom && !_isKingdomButtonHide);
}

// Counts each story before the last as full, so the list must be in order of progress. If the
// maximum were 3, five stories with two conditions cleared in the last would give (5 - 1) * 3 + 2
// = 14.
int ProfileUserUI::StarCount(const ProfileData& profile) {
    const auto& stories = profile.subStoryDataList();
    // Needed before the code below: back() on an empty list is undefined, and size() - 1 would
    // wrap around.
    if (stories.empty()) return 0;
    const SubStoryData& last = *stories.back();
    // A complete story earns the maximum whatever its condition flags say; otherwise each cleared
    // condition adds one.
    const int lastStars = last.IsComplete() ? QVConst::STAR_MAX_PER_SINGLE_SUB_STORY
                                            : static_cast<int>(last.isFirstConditionClear()) +
                                                  static_cast<int>(last.isSecondConditionClear()) +
                                                  static_cast<int>(last.isThirdConditionClear());
    return static_cast<int>(stories.size() - 1) * QVConst::STAR_MAX_PER_SINGLE_SUB_STORY + lastStars;
}

void ProfileUserUI::SetStoryInfoUI() {
    const ProfileData& profile = *profileData();
    // Shown when the profile has no stories, and also kept when the last story's row cannot be
    // read.
    std::string title = "1-1";
    if (!profile.subStoryDataList().empty()) {
        // Takes the last entry as the current story, as StarCount does, so the title and the star
        // total describe the same progress.
        const int storyNo = profile.subStoryDataList().back()->storyNo();
        if (const TableSubStoryData* row = ReadOr([storyNo] { return TableSubStory::GetData(storyNo); },
                                                  static_cast<const TableSubStoryData*>(nullptr)))
            title = TextOrEmpty([&] {
                return TextFormat::Format("{0}\n{1}", {UIText(kStageTitleTextNo), row->subStoryNameText()});
            });
    }
    SetText(PanelComponent<engine::UILabel>(Panel::kStoryInfoInfo, static_cast<int>(StoryParts::kStageTitle)), title);
    const LadderTier tier = profile.userTier();
    // The map picture depends on the player's tier and not on the story. It is hidden when the
    // tier has no row or the texture does not load.
    if (auto* diorama = PanelComponent<engine::UITexture>(Panel::kStoryInfoInfo, static_cast<int>(StoryParts::kDioramaMap)))
        ShowLoadedTexture(*diorama, [tier]() -> std::string {
            const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(tier));
            return row ? row->dioramaMapResourceRoute() + row->dioramaMapResourceName() : std::string();
        });
    // The logo is reached in steps: tier to stage number, stage row to its IP type, and that type
    // to a sprite name.
    if (auto* logo = PanelComponent<engine::UISprite>(Panel::kStoryInfoInfo, static_cast<int>(StoryParts::kIpLogo)))
        if (const TableStageData* stage = ReadOr([tier] { return TableStage::GetData(StageManager::GetTierStageTableNo(tier)); },
                                                 static_cast<const TableStageData*>(nullptr)))
            logo->spriteName = KROVUtil::GetIPTypeLogoSpriteName(stage->iPType());
    SetText(PanelComponent<engine::UILabel>(Panel::kStoryInfoInfo, static_cast<int>(StoryParts::kStarProgressInfo)),
            std::to_string(StarCount(profile)));
}

void ProfileUserUI::SetBuffInfoUI() {
    if (!_profileBuffDisplayList) return;
    // Returning every item first lets the loop reuse them; without it, each refresh would add
    // another set of buffs to the panel.
    _profileBuffDisplayList->ReturnAllObjectToInactive();
    // The sheet is returned by reference, which cannot express a failed read, so it is turned into
    // a pointer with null as the fallback. The panel then stays empty.
    const TableBuff::Sheet* rows = ReadOr([]() -> const TableBuff::Sheet* { return &TableBuff::GetSheet(); },
                              static_cast<const TableBuff::Sheet*>(nullptr));
    if (!rows) return;
    for (const auto& [no, row] : *rows) {
        // Leaves out rows without a buff kind and rows whose use type is not 1.
        if (row->buffContinueImmediately() == ShopBuffType::NONE || row->emoticonUseType() != 1) continue;
        ProfileBuffItemInfo* item = _profileBuffDisplayList->GetAvaliableObject();
        // Stops the whole loop: when the pool cannot supply one item, for example because the
        // parent is gone, later rows would fare no better.
        if (!item) return;
        // Every listed buff gets an item, active or not; the second argument is null when the
        // profile has no unexpired buff of that kind.
        item->SetData(row.get(), ActiveBuff(*profileData(), row->buffContinueImmediately()));
        // A reused item may still have its description open from before the refresh.
        item->CloseDescription();
    }
}

void ProfileUserUI::SetSettingButtonsActive() {
    // The flag is disabled and not hidden, because it also shows the country on other players'
    // profiles. The parts below serve only for editing and disappear entirely.
    if (auto* flag = PanelComponent<engine::UIButton>(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserFlag)))
        flag->SetEnabled(_isMyProfile);
    ShowPart(panelPart(Panel::kUserInfo, static_cast<int>(UserInfoParts::kNickNameChangeButton)), _isMyProfile);
    ShowPart(panelPart(Panel::kEmoticonInfo, static_cast<int>(EmoticonParts::kEmoticonChangeButton)), _isMyProfile);
    ShowPart(panelPart(Panel::kPlacementUnitInfo, static_cast<int>(PlacementParts::kPlacementUnitSettingButton)), _isMyProfile);
}

void ProfileUserUI::SetPlacementUnitInfoUI() {
    for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom}) {
        auto it = _placementUnitTextureDictionary.find(static_cast<int>(line));
        if (it == _placementUnitTextureDictionary.end()) continue;
        engine::UITexture& texture = *it->second;
        // Hidden before the lookup, so the old card does not show if no new texture is found.
        texture.gameObject().SetActive(false);
        // Without a profile the card number is 0; a number that has no card row gives an empty
        // path, and the lane stays hidden.
        const int cardTableNo = profileData() ? profileData()->GetPlacementUnitTableNo(line) : 0;
        ShowLoadedTexture(texture, [cardTableNo]() -> std::string {
            const TableCardData* card = TableCard::GetData(cardTableNo);
            return card ? card->thumbnailResourceRoute() + card->thumbnailResourceName() : std::string();
        });
    }
}

void ProfileUserUI::SetAutoArenaInfoUI() {
    if (!profileData()) return;
    const auto& league = profileData()->ladderArenaData();
    // A missing record or a tier value below 1 counts as unranked. A record with tier 0 and season
    // score 40 is therefore shown as UnrankedLeague with score 0.
    const bool ranked = league && static_cast<int>(league->tier()) >= 1;
    const LadderTier tier = ranked ? league->tier() : LadderTier::UnrankedLeague;
    const int score = ranked ? league->seasonScore() : 0;
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(tier));
    if (auto* trophy = PanelComponent<TrophyUIComponent>(Panel::kArenaInfoInfo, static_cast<int>(ArenaParts::kTrophyUI)))
        trophy->SetData(TrophyScoreType::kLeagueTrophy, score);
    SetText(PanelComponent<engine::UILabel>(Panel::kArenaInfoInfo, static_cast<int>(ArenaParts::kRankName)),
            row ? TextOrEmpty([row] { return row->tierNameStringText(); }) : std::string());
    if (auto* image = PanelComponent<engine::UITexture>(Panel::kArenaInfoInfo, static_cast<int>(ArenaParts::kRankImage)))
        LoadTexture(*image, [row]() -> std::string {
            return row ? row->dioramaMapResourceRoute() + row->dioramaMapResourceName() : std::string();
        });
    if (auto* streak = PanelComponent<WinningStreakUIComponent>(Panel::kArenaInfoInfo,
                                                                static_cast<int>(ArenaParts::kWinningStreakCountUI)))
        streak->SetData(league ? league->maxWinningStreakCount() : 0);
}

void ProfileUserUI::SetTrophyInfoUI() {
    if (!profileData()) return;
    // The points come from the profile itself, while the streak below comes from the trophy
    // record, which may be absent and then counts as 0.
    if (auto* trophy = PanelComponent<TrophyUIComponent>(Panel::kTrophyInfo, static_cast<int>(TrophyParts::kTrophyUI)))
        trophy->SetData(TrophyScoreType::kNormalTrophy, profileData()->userLadderPoint());
    const auto& record = profileData()->trophyData();
    if (auto* streak = PanelComponent<WinningStreakUIComponent>(Panel::kTrophyInfo,
                                                                static_cast<int>(TrophyParts::kWinningStreakCountUI)))
        streak->SetData(record ? record->maxWinningStreakCount() : 0);
}

void ProfileUserUI::UserIdCopyButtonClick() {
    ToastMessage::SetMessage(UIText(kIdCopiedTextNo), kProfileToastSeconds, 0);
    // Copies the text that the label shows, which SetUserInfoUI filled from the profile's userID.
    if (auto* id = PanelComponent<engine::UILabel>(Panel::kUserInfo, static_cast<int>(UserInfoParts::kUserID)))
        PlatformBridge::instance().QVCopyToClipboard(id->text());
}

void ProfileUserUI::UserNickNameChangeButtonClick() { LobbyLinks::OpenLaterNickNameChange(); }

void ProfileUserUI::OpenEmoticonPopup() {
    // The profile closes before the emoticon choice opens. The callback can run several times,
    // once for each saved choice, and does nothing if the page has been destroyed by then.
    ClosePopup(false);
    engine::Ref<ProfileUserUI> self(this);
    if (ProfileNeighbours* neighbours = ProfileNeighbours::Installed())
        neighbours->OpenEmoticonChoice([self] {
            if (self) self->UpdateEmoticon();
        });
}

void ProfileUserUI::UpdateEmoticon() {
    if (!profileData()) {
        Debug::LogError("[ProfilePopup] UpdateEmoticon, _profileData is null");
        return;
    }
    // The owned emoticons belong to the signed-in user, so copying them into someone else's
    // profile would show the wrong emoticon there.
    if (profileData()->userNo() != StorageUser::instance().userNo()) {
        Debug::LogError("[ProfilePopup] UpdateEmoticon, _profileData.userNo not equal to StorageUser.instance.userNo");
        return;
    }
    // SetEmoticonInfoUI reads the emoticon in use from the profile and not from StorageUser, so
    // the list has to be copied over before the refresh.
    profileData()->UpdateEmoticonDataList(StorageUser::instance().ownedEmoticonList());
    RefreshUI();
}

void ProfileUserUI::OpenPlacementUnitSettingPopup() {
    ClosePopup(false);
    engine::Ref<ProfileUserUI> self(this);
    if (ProfileNeighbours* neighbours = ProfileNeighbours::Installed())
        neighbours->OpenPlacementSetting([self] {
            if (self) self->RefreshUI();
        });
}

void ProfileUserUI::OpenBuffPurchasePopup() {
    ClosePopup(false);
    auto* popup = PopupBase::GetPopup<BuffPurchasePopup>(UIPopupNo::kBuffPurchasePopup);
    if (!popup) return;
    // The popup is opened first and given its data afterwards, the same order that ProfilePopup
    // needs.
    popup->OpenSeparatePopup();
    popup->SetData();
}

void ProfileUserUI::KingdomButtonClick() {
    // Read before the popup closes, so the number is at hand for the view. Zero covers both a
    // missing profile and a player without a kingdom, and in that case the popup stays open.
    const uint64_t kingdomNo = profileData() ? profileData()->userKingdomNo() : 0;
    if (kingdomNo == 0) {
        Debug::LogError("[ProfilePopup] KingdomButtonClick, kingdomNo is 0. Can't Open KingdomInfoView");
        return;
    }
    ClosePopup(false);
    ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(kingdomNo));
}

}  // namespace krov
