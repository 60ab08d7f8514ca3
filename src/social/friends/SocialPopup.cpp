/*
 * Runs a friend list popup, its rows and a form for friendly matches. The reply to the "friend"
 * request is decoded into shared records, which the popup sorts in place and hands to the list
 * viewer through a second vector. A row fills its widgets from one record and downloads that
 * friend's picture in a coroutine. Pressing a row stores its record as the selection, which the
 * pop menu's actions read afterwards. The form depends on SetPopup, whose type decides whether the
 * battle button sends an invitation or accepts one with the token from SetTokenData.
 */
#include "social/friends/SocialPopup.h"

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "engine/web/WebRequest.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/enums/SocialEnums.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventBlockType.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "net/http/UserRequests.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/DisplayNames.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/SelectionWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace krov {

namespace {

constexpr int kLoggedInText = 478;
constexpr int kLadderPointText = 477;
constexpr int kRowGap = 84;
// The two arrow buttons of the match form cycle through this closed range, so both ends are
// selectable.
constexpr int kFirstMapTier = 2;  // Show1
constexpr int kLastMapTier = 7;   // Show6
constexpr const char* kFriendBattleText = "730";
constexpr const char* kNoFriendNick = "FENWOLD";
const engine::Color kOfflineGrey{0.5f, 0.5f, 0.5f, 1};

// Looks a child up by its layout number. A number the parent does not have gives null, which the
// popups keep as "this layout has no such part" and test before use.
template <class T>
T* NumberedChildOf(const engine::GameObject* parent, int number) {
    const auto parts = TREE::GetChildList<T>(parent);
    const auto found = parts.find(number);
    return found == parts.end() ? nullptr : found->second;
}

// Reads four bytes, highest first: 00 00 01 00 gives 256. The caller must make sure that at + 4
// lies within the string. The cast to unsigned char matters because a plain char of 0x80 or above
// may be negative, and its sign bits would overwrite the bytes already shifted in.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

// --- face pictures ---

bool FacePicture::IsAllowedAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0 &&
           url.find_first_of(" \t\r\n\\", scheme.size()) == std::string::npos;
}

// Judges the body by its leading bytes and not by a content type or the address's ending. The
// address serves only as the texture's name.
std::shared_ptr<engine::Texture> FacePicture::FromReply(const std::string& url, const std::string& body) {
    if (body.empty() || body.size() > kMaxBytes) return nullptr;
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    // A PNG starts with an 8-byte signature, then a 4-byte length and a 4-byte chunk type, which
    // puts the width at offset 16 and the height at 20. The last byte read is number 23, hence the
    // minimum of 24. A shorter body with this signature also fails the JPEG test below and gives
    // null.
    if (body.size() >= 24 && body.compare(0, 8, kPng, 8) == 0)
        return std::make_shared<engine::Texture>(url, static_cast<int>(BigEndian32(body, 16)), static_cast<int>(BigEndian32(body, 20)));
    // FF D8 FF opens a JPEG. Its size is not at a fixed offset, so the texture is created with 0
    // by 0 instead of being measured here.
    if (body.size() >= 3 && static_cast<unsigned char>(body[0]) == 0xFF && static_cast<unsigned char>(body[1]) == 0xD8 &&
        static_cast<unsigned char>(body[2]) == 0xFF)
        return std::make_shared<engine::Texture>(url, 0, 0);
    return nullptr;
}

// --- the row ---

FriendSimpleInfo* FriendSimpleInfo::current() { return dynamic_cast<FriendSimpleInfo*>(SimpleInfoBase::current()); }

void FriendSimpleInfo::OnInitialize() {
    _orderNo = GetPart<engine::UILabel>(Parts::kNo);
    _onlineState = GetPart<engine::UISprite>(Parts::kOnlineState);
    _facePicture = GetPart<engine::UITexture>(Parts::kPicture);
    _kingdomMarkParent = GetPart<engine::GameObject>(Parts::kKingdomMarkParent);
    _level = GetPart<engine::UILabel>(Parts::kLevel);
    _nickName = GetPart<engine::UILabel>(Parts::kNickName);
    _kingdomName = GetPart<engine::UILabel>(Parts::kKingdomName);
    _ladderPoint = GetPart<engine::UILabel>(Parts::kLadderPoint);
}

// Fills the row from one friend record and may run again when the row is reused for another
// friend. A record of another type is ignored and leaves the row as it was. Widgets the layout
// lacks are skipped one by one, so a partial layout still shows the rest.
void FriendSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    auto friendData = std::dynamic_pointer_cast<FriendSimpleInfoData>(data);
    if (!friendData) return;
    _friendSimpleInfoData = friendData;
    // The developer log names each part just before the row fills it.
    const auto named = [](const engine::Component* widget) {
        if (widget) Debug::LogWarning("[FriendSimpleInfo] OnSetSimpleInfo, " + widget->gameObject().name());
        return widget != nullptr;
    };
    const auto text = [&named](engine::UILabel* label, const std::string& value) {
        if (named(label)) label->SetText(value);
    };
    text(_orderNo, std::to_string(friendData->orderNo));
    if (named(_onlineState)) {
        // The tint is set although the next line hides the sprite, so the colour is already right
        // if something shows it later.
        _onlineState->color = friendData->onlineState ? engine::Color::White() : kOfflineGrey;
        _onlineState->gameObject().SetActive(false);
    }
    named(_facePicture);
    // The text parts below do not wait for the picture, which arrives through its own routine.
    StartRoutine(UpdateFacePicture(friendData->facePicURL));
    // The mark prefab is created at the first fill only. Later fills reuse it, or each refill
    // would add another mark under the same parent.
    if (!_kingdomMarkItem && _kingdomMarkParent)
        if (engine::GameObject* mark = ResourceLoader::CreatePrefab(KINGDOM_MARK_ITEM, _kingdomMarkParent, false))
            _kingdomMarkItem = mark->GetComponent<KingdomMarkItem>();
    // The map is passed by address. It lives inside the friend record, which the shared pointer
    // stored above keeps alive while the row shows this friend.
    if (named(_kingdomMarkItem)) _kingdomMarkItem->SetData(&friendData->kingdomMarkTableNoDictionary);
    text(_level, friendData->level);
    text(_nickName, friendData->nickName);
    text(_kingdomName, friendData->kingdomName);
    text(_ladderPoint, std::to_string(friendData->ladderPoint));
}

// Takes the address by value on purpose: the coroutine's frame then owns a copy that survives the
// wait, while a reference to the record's string could dangle once the row is refilled.
engine::Routine FriendSimpleInfo::UpdateFacePicture(std::string facePicUrl) {
    if (!_facePicture) co_return;
    Debug::LogWarning("[FriendSimpleInfo] UpdateFacePicture, " + facePicUrl);
    // An address the client will not fetch yields no picture, as a failed
    // download does.
    if (!FacePicture::IsAllowedAddress(facePicUrl)) {
        _facePicture->mainTexture = nullptr;
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(facePicUrl);
    request->SetTimeout(30);
    // The limit of 512 * 1024 = 524288 bytes is given to the request and tested again on the body
    // by FromReply.
    request->SetMaxBodyBytes(FacePicture::kMaxBytes);
    // The address check covers only the address given here. A followed redirect could lead to one
    // that was never checked, such as a plain http address.
    request->SetFollowRedirects(false);
    engine::Engine::Current().web().Send(request);
    co_await engine::WaitFor(request);
    // A network error, an oversized body and a body that is neither PNG nor JPEG all end as null,
    // so the row then shows no picture of its own.
    auto picture =
        request->isNetworkError() ? nullptr : FacePicture::FromReply(facePicUrl, request->responseBody());
    Debug::LogWarning("[FriendSimpleInfo] UpdateFacePicture, " + (picture ? picture->name() : std::string("no picture")));
    _facePicture->mainTexture = std::move(picture);
}

// --- the popup ---

void SocialPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    SetSimpleInfoFunc([this] { SimpleInfoClickAction(); });
    _onlineCountParent = GetPart<engine::GameObject>(Parts::kOnlineCountParent);
    _onlineCount = NumberedChildOf<engine::UILabel>(_onlineCountParent, 1);
    if (_onlineCountParent) _onlineCountParent->SetActive(false);
    if (_onlineCount) _onlineCount->SetText("0/0");
    if (engine::GameObject* sorting = GetPart<engine::GameObject>(Parts::kSortingButton))
        _choiceList = sorting->GetComponentInChildren<ChoiceList>(true);
    // The dictionary is filled before the choice list gets its address. It is a member, so that
    // address stays valid as long as the popup does.
    _choiceListValueDictionary.Set(static_cast<int>(FriendSortingType::kLoggedIn), TableUIString::GetUIString(kLoggedInText));
    _choiceListValueDictionary.Set(static_cast<int>(FriendSortingType::kLadderPoint), TableUIString::GetUIString(kLadderPointText));
    if (_choiceList) {
        _choiceList->Initialize();
        _choiceList->SetItemSelectAction([this](int value) { SortButtonClick(value); });
        _choiceList->SetData(&_choiceListValueDictionary, static_cast<int>(_currentDaraSortingType));
    }
    _popMenuParent = GetPart<engine::GameObject>(Parts::kPopMenu);
    _popMenuClose = NumberedChildOf<engine::GameObject>(_popMenuParent, static_cast<int>(PopMenuTransParts::Close));
    BindClick(_popMenuClose, this, &SocialPopup::DeActivePopMenu);
    _popMenuBG = _popMenuClose ? _popMenuClose->GetComponentInChildren<engine::UISprite>(true) : nullptr;
    _popMenuGrid = NumberedChildOf<engine::UIGrid>(_popMenuParent, static_cast<int>(PopMenuTransParts::Grid));
    engine::GameObject* grid = _popMenuGrid ? &_popMenuGrid->gameObject() : nullptr;
    _popProfile = NumberedChildOf<engine::GameObject>(grid, static_cast<int>(PopMenuParts::kProfile));
    BindClick(_popProfile, this, &SocialPopup::OpenProfile);
    _popKingdom = NumberedChildOf<engine::GameObject>(grid, static_cast<int>(PopMenuParts::kKingdom));
    BindClick(_popKingdom, this, &SocialPopup::OpenKingdom);
    _popMatching = NumberedChildOf<engine::GameObject>(grid, static_cast<int>(PopMenuParts::kFriendMatching));
    if (_popMatching) _popMatching->SetActive(false);
    const engine::Screen& screen = engine::Engine::Current().screen();
    // Moves the origin from a screen corner to the centre: a 1280 by 720 screen gives (-640,
    // -360). ActivePopMenu adds this to the pointer position.
    _adjustPosition = {-screen.width() / 2.0f, -screen.height() / 2.0f, 0};
    const auto roots = engine::UIRoot::list();
    // Factor from screen pixels to UI units. Without a UI root it stays 1, so positions are taken
    // as pixels.
    _adjustPixelSize = roots.empty() ? 1.0f : roots.front()->pixelSizeAdjustment();
    SetSimpleInfoGap(kRowGap, ListViewerLineUpType::Vertical, 1);
}

// Clears what the last use left behind: the selected friend, an open pop menu and the count, which
// stays hidden until SetOnlineFriendLabel shows it again.
void SocialPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    _selectedSimpleInfo.reset();
    DeActivePopMenu();
    if (_onlineCountParent) _onlineCountParent->SetActive(false);
}

bool SocialPopup::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name == "RequestFriendList")
        RequestFriendList();
    else if (name == "UpdateFriendList")
        UpdateFriendList();
    else
        return false;
    return true;
}

void SocialPopup::RequestFriendList() {
    GameInfoNetManager& net = GameInfoNetManager::instance();
    if (!GameRequestSender::Installed()) return;
    // The reply comes later, when the popup may be gone. The callback therefore holds a Ref and
    // tests it instead of capturing the bare pointer.
    engine::Ref<SocialPopup> self(this);
    GameRequestSender::Call(net.GetBaseRequest("friend"), [self](const HTTPResponse& reply) {
        if (self) self->ResponseFriendList(reply, {});
    });
}

// Turns each entry of "friends" into a record, then shows the list. orderNo counts from 1 in reply
// order and is the tie-breaker in SortFriendList, so it has to follow the order of the entries.
void SocialPopup::ResponseFriendList(const HTTPResponse& reply, const std::vector<std::any>& /*param*/) {
    int order = 0;
    for (const HTTPResponse& entry : reply.DecodeArr("friends")) {
        FriendSimpleInfoData::MarkTableNoDictionary marks;
        for (const auto& [part, key] : {std::pair{LogoType::Pattern, "kingdomMarkPattern"},
                                        std::pair{LogoType::PatternColor, "kingdomMarkPatternColor"},
                                        std::pair{LogoType::Symbol, "kingdomMarkSymbol"},
                                        std::pair{LogoType::SymbolColor, "kingdomMarkSymbolColor"},
                                        std::pair{LogoType::Border, "kingdomMarkBorder"}})
            marks.Set(part, entry.DecodeInt(key));
        // Both strings stay empty for a friend without a "facebook" object. An empty picture
        // address fails IsAllowedAddress, so such a row starts no download.
        std::string facebookID, facePicURL;
        if (GameReplyEntries::Has(entry, "facebook")) {
            const HTTPResponse facebook = entry.At({"facebook"});
            facebookID = facebook.DecodeStr("id").value_or("");
            facePicURL = facebook.DecodeStr("picture").value_or("");
        }
        _friendSimpleInfoDataList.push_back(std::make_shared<FriendSimpleInfoData>(
            std::move(facebookID), std::move(facePicURL), ++order, false, std::move(marks), entry.DecodeUInt64("userNo"),
            entry.DecodeInt("level"), entry.DecodeStr("nick").value_or(""), entry.DecodeUInt64("kingdomNo"),
            GameReplyEntries::Has(entry, "kingdomName") ? entry.DecodeStr("kingdomName").value_or("") : std::string(),
            entry.DecodeInt("ladderPoint")));
    }
    ShowList();
    // Stamped when the reply is handled, not when the request is sent. UpdateFriendList measures
    // the age of the list from here.
    _lastFriendUpdateTime = DateTime::UtcNow().ticks;
    SetOnlineFriendLabel();
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(false, EventBlockType::Loading, FACEBOOK_LOGIN_BLOCKER_KEY);
}

// A vector of shared pointers to the derived record does not convert to one of pointers to its
// base, hence the second vector. Only pointers are copied, so both lists refer to the same
// records. It is a member because the viewer receives its address. Call this after any change to
// the friend list, or the viewer keeps the old order.
void SocialPopup::ShowList() {
    _shownList.assign(_friendSimpleInfoDataList.begin(), _friendSimpleInfoDataList.end());
    SetDataListWithRefresh(ListViewerResponsePacketType::FriendSimpleInfo, &_shownList, true);
}

// Shows the size of the whole friend list: 12 records give "12", whatever their online state.
void SocialPopup::SetOnlineFriendLabel() {
    if (_onlineCountParent) _onlineCountParent->SetActive(true);
    if (_onlineCount) _onlineCount->SetText(std::to_string(_friendSimpleInfoDataList.size()));
}

void SocialPopup::UpdateFriendList() {
    if (DateTime::UtcNow().ticks - _lastFriendUpdateTime > FRIEND_UPDATE_TIME_GAP) {
        _friendSimpleInfoDataList.clear();
        return;
    }
    // While the last reply is within the time gap, the records in memory are shown again and no
    // request is sent.
    ShowList();
    SetOnlineFriendLabel();
}

// Accepts only the two sortings offered in the choice list. kNone, kCount and other numbers are
// logged and change nothing.
void SocialPopup::SortButtonClick(int selectedValue) {
    if (selectedValue != static_cast<int>(FriendSortingType::kLoggedIn) &&
        selectedValue != static_cast<int>(FriendSortingType::kLadderPoint)) {
        Debug::LogError("[SortCardDataButton] SortButtonClick, selectedValue is not correct value.");
        return;
    }
    _currentDaraSortingType = static_cast<FriendSortingType>(selectedValue);
    if (_choiceList) _choiceList->SetData(&_choiceListValueDictionary, selectedValue);
    // The comparator reads the current sorting type, so that must be set before this call. The
    // records themselves are reordered, but each keeps its orderNo.
    std::stable_sort(_friendSimpleInfoDataList.begin(), _friendSimpleInfoDataList.end(),
                     [this](const auto& x, const auto& y) { return SortFriendList(*x, *y); });
    ShowList();
}

// A strict ordering, as the sort requires: equal records must give false both ways. By ladder
// points, 900 comes before 1200, and two friends with 900 fall through to orderNo, so 3 comes
// before 5. Under kNone nothing precedes anything, and a stable sort leaves the list unchanged.
bool SocialPopup::SortFriendList(const FriendSimpleInfoData& x, const FriendSimpleInfoData& y) const {
    switch (_currentDaraSortingType) {
        case FriendSortingType::kNone: return false;
        case FriendSortingType::kLoggedIn:
            if (x.onlineState != y.onlineState) return !x.onlineState;
            break;
        case FriendSortingType::kLadderPoint:
            if (x.ladderPoint != y.ladderPoint) return x.ladderPoint < y.ladderPoint;
            break;
        default: break;
    }
    return x.orderNo < y.orderNo;
}

// Without a current row of this type the selection becomes empty, and ActivePopMenu then returns
// without opening the menu.
void SocialPopup::SimpleInfoClickAction() {
    const FriendSimpleInfo* row = FriendSimpleInfo::current();
    _selectedSimpleInfo = row ? row->data() : nullptr;
    ActivePopMenu();
}

void SocialPopup::ActivePopMenu() {
    if (!_selectedSimpleInfo || !_popMenuParent) return;
    _popMenuParent->SetActive(true);
    const engine::Vec3 pointer = Util::GetInputPosition();
    // With a 1280 by 720 screen and a factor of 0.5, a pointer at (1000, 500) becomes (360, 140)
    // from the centre and the menu is placed at (180, 70).
    _popMenuParent->SetLocalPosition({(pointer.x + _adjustPosition.x) * _adjustPixelSize,
                                      (pointer.y + _adjustPosition.y) * _adjustPixelSize,
                                      (pointer.z + _adjustPosition.z) * _adjustPixelSize});
    // Kingdom number 0 means that the friend has none. The kingdom button is then hidden and the
    // background shrinks from 170 to 100 to fit the profile button alone.
    const bool hasKingdom = _selectedSimpleInfo->kingdomNo != 0;
    if (_popKingdom) _popKingdom->SetActive(hasKingdom);
    if (_popMatching) _popMatching->SetActive(false);
    if (_popMenuBG) _popMenuBG->height = hasKingdom ? POP_MENU_TWO_BTN_BG_HEIGHT : POP_MENU_ONE_BTN_BG_HEIGHT;
    // Comes after the buttons are switched on or off, so the grid is laid out for the final set.
    if (_popMenuGrid) _popMenuGrid->Reposition();
}

// Hides the menu but keeps the selection. The menu's actions rely on this, since they call it
// first and read the selected friend afterwards.
void SocialPopup::DeActivePopMenu() {
    if (_popMenuParent) _popMenuParent->SetActive(false);
}

void SocialPopup::OpenProfile() {
    DeActivePopMenu();
    if (!_selectedSimpleInfo) return;
    // The callback captures nothing from this popup, so it works even if the popup has closed by
    // then. The profile popup is looked up only when the reply arrives, and is opened before its
    // data is set.
    UserRequests::instance().RequestAnotherUserInfo(_selectedSimpleInfo->userNo, [](std::shared_ptr<ProfileData> profile) {
        auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
        if (!popup) return;
        popup->OpenPopup(true, false, true);
        popup->SetProfileData(std::move(profile), true, false);
    });
}

void SocialPopup::OpenKingdom() {
    DeActivePopMenu();
    // Repeats the test that hides the button, because the method is public and can be called
    // without the menu.
    if (!_selectedSimpleInfo || _selectedSimpleInfo->kingdomNo == 0) return;
    ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(_selectedSimpleInfo->kingdomNo));
    ClosePopup();
}

// Opens the form as the inviting side. With no friend selected it shows the fallback nick, and
// without user data the sender's name is empty and the tier NONE.
void SocialPopup::FriendlyMatching() {
    DeActivePopMenu();
    auto* form = dynamic_cast<FriendBattleFormPopup*>(PopupBase::FindPopup(UIPopupNo::kFriendBattleFormPopup));
    if (!form) return;
    form->OpenPopup(true, false, false);
    const auto me = StorageUser::instance().userData();
    form->SetPopup(FriendBattleFormPopup::FriendBattlePopupType::kRequestPopup,
                   _selectedSimpleInfo ? _selectedSimpleInfo->nickName : kNoFriendNick, me ? me->nickName() : "",
                   me ? me->tier() : LadderTier::NONE, LadderTier::NONE);
}

// Sort(3, 7, false) gives -1 and Sort(3, 7, true) gives 1; equal values give 0 either way.
// Comparing instead of subtracting avoids overflow for values far apart.
int SocialPopup::Sort(int x, int y, bool isOrderBy) {
    const int ascending = x < y ? -1 : x > y ? 1 : 0;
    return isOrderBy ? -ascending : ascending;
}

// A scale of 0 also halts waits on scaled time, so the form's request lock does not run down while
// the game is hidden.
void SocialPopup::OnGameShown(bool isGameShown) { engine::Engine::Current().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

// --- the friendly match form ---

void FriendBattleFormPopup::OnInitialize() {
    _inputBox = GetPart<engine::GameObject>(Parts::kInputBox);
    _battleMessage = GetPart<engine::GameObject>(Parts::kBattleMessage);
    _worldName = GetPart<engine::UILabel>(Parts::kWorldName);
    BindClick(GetPart<engine::GameObject>(Parts::kBattleButton), this, &FriendBattleFormPopup::RequestFriendMatching);
    _dioramaMap = GetPart<engine::UITexture>(Parts::kMapDiorama);
    _logoSprite = GetPart<engine::UISprite>(Parts::kLogo);
    _toNickName = GetPart<engine::UILabel>(Parts::kTo);
    _fromNickName = GetPart<engine::UILabel>(Parts::kFrom);
    _leftButton = GetPart<engine::GameObject>(Parts::kLeftMapButton);
    _rightButton = GetPart<engine::GameObject>(Parts::kRightMapButton);
    BindClick(_leftButton, this, &FriendBattleFormPopup::MapChangeLeft);
    BindClick(_rightButton, this, &FriendBattleFormPopup::MapChangeRight);
    _playTween = gameObject().GetComponent<engine::UIPlayTween>();
}

// Prepares the form for one of its two roles. Only the request type gets the map arrows and the
// input box; another type gets the battle message instead.
void FriendBattleFormPopup::SetPopup(FriendBattlePopupType type, const std::string& toNick, const std::string& fromNick,
                                     LadderTier tier, LadderTier maxTier) {
    InitView();
    _popupType = type;
    if (_toNickName) _toNickName->SetText(toNick);
    if (_fromNickName) _fromNickName->SetText(fromNick);
    _currentSelectTier = tier;
    _maxTier = maxTier;
    const bool inviting = type == FriendBattlePopupType::kRequestPopup;
    for (engine::GameObject* control : {_leftButton, _rightButton, _inputBox})
        if (control) control->SetActive(inviting);
    if (_battleMessage) _battleMessage->SetActive(!inviting);
    // Must come last: the refresh reads the type, the tier and the highest tier stored above.
    RefreshDioramaMap();
}

// Keeps what identifies a received invitation. RequestFriendMatching sends both values back when
// the form is not of the request type.
void FriendBattleFormPopup::SetTokenData(std::string token, uint64_t sequence) {
    _receivedToken = std::move(token);
    _receivedSequence = sequence;
}

// Redraws the arena for the selected tier. If the tier has no table row, it logs an error and the
// previous name and pictures stay on screen.
void FriendBattleFormPopup::RefreshDioramaMap() {
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(_currentSelectTier));
    if (!row) {
        Debug::LogError("[MapInfoPage] SetUI, ladderTierTableData is null. tableNo= " + std::to_string(static_cast<int>(_currentSelectTier)));
        return;
    }
    if (_worldName) _worldName->SetText(KROVUtil::GetTierName(_currentSelectTier));
    if (_logoSprite) _logoSprite->spriteName = row->lobbyResourceIPIcon();
    // Greys out an arena above the highest tier, for the inviter only: with a maximum of 3, tier 5
    // is grey and tier 3 is not. The accepting side sees it in full colour.
    const bool beyondMax = _popupType == FriendBattlePopupType::kRequestPopup && _currentSelectTier > _maxTier;
    const engine::Color tint = beyondMax ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
    if (_dioramaMap) {
        _dioramaMap->mainTexture =
            ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
        _dioramaMap->color = tint;
    }
    if (_logoSprite) _logoSprite->color = tint;
    if (_playTween) _playTween->Play(true);
}

// Steps down and wraps: from 2 the result 1 is below the range and becomes 7. A starting tier
// below the range also lands on 7.
void FriendBattleFormPopup::MapChangeLeft() {
    const int tier = static_cast<int>(_currentSelectTier) - 1;
    _currentSelectTier = static_cast<LadderTier>(tier < kFirstMapTier ? kLastMapTier : tier);
    RefreshDioramaMap();
}

// Steps up and wraps: from 7 the result 8 is past the range and becomes 2.
void FriendBattleFormPopup::MapChangeRight() {
    const int tier = static_cast<int>(_currentSelectTier) + 1;
    _currentSelectTier = static_cast<LadderTier>(tier > kLastMapTier ? kFirstMapTier : tier);
    RefreshDioramaMap();
}

// One button serves both roles. A form not of the request type accepts the stored invitation and
// returns, without the kingdom test or the lock, which concern only sending.
void FriendBattleFormPopup::RequestFriendMatching() {
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    if (_popupType != FriendBattlePopupType::kRequestPopup) {
        if (matchmaking)
            matchmaking->RequestCustomizedFriendMatchAccept(BattleModeType::FriendshipBattle, MatchmakingProtocol::Target::USER,
                                                            _receivedToken, _receivedSequence);
        return;
    }
    const auto me = StorageUser::instance().userData();
    // A player without user data or without a kingdom cannot invite; the press ends here with no
    // message.
    if (!me || me->GetUserKingdomNo() == 0) return;
    if (_isRequestBattle) {
        ToastMessage::SetMessage("Already in request battle.", 0.75f, 0);
        return;
    }
    if (matchmaking)
        matchmaking->RequestCustomizeFriendMatchOpen(BattleModeType::FriendshipBattle, MatchmakingProtocol::Target::USER,
                                                     static_cast<int>(_currentSelectTier), kFriendBattleText);
    ActivateRequestBattle();
}

void FriendBattleFormPopup::ActivateRequestBattle() {
    _isRequestBattle = true;
    // The end time is stored before the routine starts because the routine computes its wait from
    // it. A request at time 10 locks until 13.
    _requestBattleEndTime = engine::Time::time() + kRequestLockSeconds;
    StartRoutine(ClearRequestBattleAtLockEnd(), "ClearRequestBattleAtLockEnd");
}

void FriendBattleFormPopup::OnEnable() {
    if (_isRequestBattle) StartRoutine(ClearRequestBattleAtLockEnd(), "ClearRequestBattleAtLockEnd");
}

engine::Routine FriendBattleFormPopup::ClearRequestBattleAtLockEnd() {
    // Waits for the rest of the lock and not a fixed 3 s, so it can be restarted. With an end time
    // of 13, a form shown again at 12 waits 1 s; at 20 the difference is -7, which the maximum
    // turns into no wait.
    co_await engine::WaitSeconds(std::max(0.0, _requestBattleEndTime - engine::Time::time()));
    _isRequestBattle = false;
}

// The strings are the names under which the registry knows these components, so they must stay in
// step with whatever refers to them by name.
void RegisterFriendComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<FriendSimpleInfo>("FriendSimpleInfo");
    registry.Register<SocialPopup>("SocialPopup");
    registry.Register<FriendBattleFormPopup>("FriendBattleFormPopup");
}

}  // namespace krov
