/*
 * Shows the players of one ranking in a popup, where a ranking type read from the scene fields
 * picks the title, the request and the row kind. Opening, nickname search and a change of location
 * go through the same request. Its reply overwrites the stored list and own record, and the list
 * and controls are then rebuilt from that stored state, so the reply that arrives last is the one
 * on display. A tap on a row or on the player's own entry asks for that user and shows the answer
 * in the profile popup.
 */
#include "social/rankings/PlayerRankingPopup.h"

#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Utf8.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/SocialEnums.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/RankingRequests.h"
#include "net/http/UserRequests.h"
#include "rules/Feedback.h"
#include "social/rankings/RankingView.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/SelectionWidgets.h"

namespace krov {

namespace {

constexpr int kEmptySearchText = 446;
constexpr int kSearchLengthText = 468;

struct RankingKind {
    int title;
    BattleModeType request;
    ListViewerResponsePacketType row;
};

// Values without a case of their own, including an unknown number from the scene fields, fall into
// the trophy ranking, so callers get a usable title, request and row kind for any input.
RankingKind KindOf(TrophyScoreType type) {
    switch (type) {
        case TrophyScoreType::kWinGameCard:
            return {1035, BattleModeType::Plunder, ListViewerResponsePacketType::WinGameBattleSimpleInfo};
        case TrophyScoreType::kWorldTourIcon:
            return {508, BattleModeType::Story, ListViewerResponsePacketType::WorldTourRankingSimpleInfo};
        default: return {1034, BattleModeType::Trophy, ListViewerResponsePacketType::PlayerRankingSimpleInfo};
    }
}

// Takes a null parent and returns null for it, so the result of GetPart can be passed in
// unchecked.
template <class T>
T* FirstUnder(engine::GameObject* parent) {
    return parent ? parent->GetComponentInChildren<T>(true) : nullptr;
}

void SearchRefused(const std::string& text) {
    KROVUtil::OnToastMessageAndEffectSound(text, "Sound/Se/", "failure_sound");
}

}  // namespace

// --- MiniRankingInfoListPopup ---

void MiniRankingInfoListPopup::ReadFields(const engine::Fields& fields) {
    PopupListViewerBase::ReadFields(fields);
    // A scene without this field gets the normal trophy ranking. The cast checks no range; KindOf
    // absorbs numbers it does not list.
    _trophyScoreType = static_cast<TrophyScoreType>(fields.GetInt("trophyScoreType", static_cast<int>(TrophyScoreType::kNormalTrophy)));
}

void MiniRankingInfoListPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    if (auto* title = GetPart<engine::UILabel>(Parts::kTitle)) title->SetText(TableUIString::GetUIString(KindOf(_trophyScoreType).title));
    _myRankingInfoItem = FirstUnder<RankingTopRankPlayerInfoListItem>(GetPart<engine::GameObject>(Parts::kMyRankingInfoItemParent));
    if (_myRankingInfoItem) _myRankingInfoItem->SetListItemClickAction([this](uint64_t userNo) { RequestPlayerProfile(userNo); });
    _searchInput = GetPart<engine::UIInput>(Parts::kSearchInput);
    BindClick(GetPart<engine::GameObject>(Parts::kSearchButton), this, &MiniRankingInfoListPopup::SearchButtonClick);
    _rankingLocationTypeChoiceList = FirstUnder<ChoiceList>(GetPart<engine::GameObject>(Parts::kRankingLocationChoiceListParent));
    if (_rankingLocationTypeChoiceList) {
        _rankingLocationTypeChoiceList->Initialize();
        _rankingLocationTypeChoiceList->SetItemSelectAction([this](int value) { RankingLocationTypeChoiceItemClick(value); });
    }
    // The row action carries no user number, unlike the own entry's action above, so the handler
    // reads the tapped row from PlayerRankingSimpleInfo::current().
    SetSimpleInfoFunc([this] { PlayerRankingSimpleInfoItemClick(); });
    SetSimpleInfoGap(kRowGap, ListViewerLineUpType::Vertical, 1);
    // Must come before the choices are built, because this call also fetches the filter row that
    // they are read from.
    SetRankingOptionToDefault();
    if (_rankingLocationTypeFilterData) {
        const auto& values = _rankingLocationTypeFilterData->filterValueList();
        const auto& texts = _rankingLocationTypeFilterData->kingdomFilterStringTextList();
        // Choices are keyed by position, not by filter value, which gives the range that
        // RankingLocationTypeChoiceItemClick checks. A value without a text still gets an entry:
        // with three values and two texts, key 2 maps to an empty string.
        for (size_t i = 0; i < values.size(); ++i)
            _kingdomRankingLocationTypeChoiceListValueDictionary.Set(static_cast<int>(i), i < texts.size() ? texts[i] : std::string());
    }
    // Without this row both limits stay 0, and the length check then refuses any nickname search.
    if (const TableInitTableData* init = TableInitTable::GetData(1)) {
        _userNickNameMinLength = init->nickNameLimitMin();
        _userNickNameMaxLength = init->nickNameLimitMax();
    }
}

void MiniRankingInfoListPopup::SetRankingOptionToDefault() {
    // The row is fetched once and kept; a failed fetch is tried again on the next call. The
    // location returns to the base value each time, or keeps its current value if there is no row.
    if (!_rankingLocationTypeFilterData)
        _rankingLocationTypeFilterData = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::LocationType);
    if (_rankingLocationTypeFilterData) _rankingLocationTypeValue = _rankingLocationTypeFilterData->filterBaseValue();
}

void MiniRankingInfoListPopup::OpenRanking(UIPopupNo popup) {
    if (auto* ranking = dynamic_cast<MiniRankingInfoListPopup*>(PopupBase::FindPopup(popup))) ranking->OpenWithSetData(nullptr);
}

// The popup opens inside the reply callback, so it stays closed until the data is there. The base
// OpenPopup is called directly because the override would run SetUI before the list is filled and
// a second time after it.
void MiniRankingInfoListPopup::OpenWithSetData(std::function<void()> openEndAction) {
    InitView();
    SetRankingOptionToDefault();
    RequestPlayerRanking("", _rankingLocationTypeValue, [this, openEndAction = std::move(openEndAction)] {
        PopupListViewerBase::OpenPopup(false, true, true);
        SetSimpleInfoList();
        SetUI();
        if (openEndAction) openEndAction();
    });
}

void MiniRankingInfoListPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetUI();
}

void MiniRankingInfoListPopup::RequestPlayerRanking(const std::string& searchText, int locationType,
                                                    std::function<void()> responseAction) {
    // The reply may come after the popup is gone. The check of this reference also covers
    // responseAction: the callers' callbacks capture a plain this, and they run only once the
    // check has passed.
    engine::Ref<MiniRankingInfoListPopup> self(this);
    RankingRequests::instance().RequestPlayerRanking(
        KindOf(_trophyScoreType).request, searchText, locationType,
        [self, responseAction = std::move(responseAction)](const auto& list, const auto&, const auto& own, auto&&...) {
            if (!self) return;
            self->_playerRankingDataList = list;
            // Tells an empty ranking from one that was never received: an empty reply sets the
            // flag too, so the list is refreshed with no rows instead of being skipped with a
            // warning.
            self->_hasRankingList = true;
            self->_userPlayerRankingData = own;
            if (responseAction) responseAction();
        });
}

void MiniRankingInfoListPopup::SetSimpleInfoList() {
    if (!_hasRankingList) {
        Debug::LogWarning("[PlayerRankingInfoListView] SetSimpleInfoList, _playerRankingData is null");
        return;
    }
    // The rows are kept in a member because the list is handed their address; a local vector would
    // end with this call.
    _rows = ToRankingRows(_playerRankingDataList);
    SetDataListWithRefresh(KindOf(_trophyScoreType).row, &_rows, true);
}

void MiniRankingInfoListPopup::SetUI() {
    if (_myRankingInfoItem) {
        _myRankingInfoItem->SetData(_userPlayerRankingData);
        // Rank 0 is treated like a missing record: the own entry is hidden in both cases.
        _myRankingInfoItem->gameObject().SetActive(_userPlayerRankingData && _userPlayerRankingData->rank() != 0);
    }
    if (_rankingLocationTypeChoiceList)
        _rankingLocationTypeChoiceList->SetData(&_kingdomRankingLocationTypeChoiceListValueDictionary, _rankingLocationTypeValue);
}

void MiniRankingInfoListPopup::SearchButtonClick() {
    const std::string text = _searchInput ? _searchInput->value() : std::string();
    if (text.empty()) return SearchRefused(TableUIString::GetUIString(kEmptySearchText));
    // Counts UTF-16 units, not bytes: a Korean syllable takes three bytes in UTF-8 but counts as
    // 1, and an emoji outside the basic plane counts as 2.
    const int length = utf8::Utf16Length(text);
    // Both limits are inclusive: with limits of 2 and 8, lengths 2 and 8 are sent, while 1 and 9
    // are refused with a toast that names both limits.
    if (length < _userNickNameMinLength || length > _userNickNameMaxLength)
        return SearchRefused(TextFormat::Format(TableUIString::GetUIString(kSearchLengthText),
                                                {_userNickNameMinLength, _userNickNameMaxLength},
                                                TextFormat::MissingArgument::Empty));
    RequestPlayerRanking(text, _rankingLocationTypeValue, [this] {
        SetSimpleInfoList();
        SetUI();
    });
}

void MiniRankingInfoListPopup::RankingLocationTypeChoiceItemClick(int selectedValue) {
    const size_t count = _rankingLocationTypeFilterData ? _rankingLocationTypeFilterData->filterValueList().size() : 0;
    // Without a filter row the count is 0 and each choice is refused. With three values, 0 to 2
    // pass and 3 is logged, leaving the current location as it was.
    if (selectedValue < 0 || static_cast<size_t>(selectedValue) >= count) {
        Debug::LogError("[PlayerRankingInfoListView] RankingLocationTypeChoiceItemClick, _rankingLocationTypeFilterData.filterValueList index over. selectedValue= " +
                        std::to_string(selectedValue));
        return;
    }
    // Stored before the reply arrives, so a search started in the meantime already uses the new
    // location. The empty text in the request drops an earlier nickname search.
    _rankingLocationTypeValue = selectedValue;
    RequestPlayerRanking("", _rankingLocationTypeValue, [this] {
        SetSimpleInfoList();
        SetUI();
    });
}

void MiniRankingInfoListPopup::PlayerRankingSimpleInfoItemClick() {
    const PlayerRankingSimpleInfo* row = PlayerRankingSimpleInfo::current();
    if (!row || row->userNo() == 0) return;
    RequestPlayerProfile(row->userNo());
}

void MiniRankingInfoListPopup::RequestPlayerProfile(uint64_t userNo) {
    if (userNo == 0) return;
    engine::Ref<MiniRankingInfoListPopup> self(this);
    UserRequests::instance().RequestAnotherUserInfo(userNo, [self](std::shared_ptr<ProfileData> profile) {
        // The profile popup is looked up when the reply comes, not when the request goes out. If
        // either popup is missing by then, the reply is dropped.
        auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
        if (!self || !popup) return;
        popup->OpenPopup(false, true, false);
        popup->SetProfileData(std::move(profile), false, false);
        // The close handler holds its own checked reference, since this popup may be destroyed
        // while the profile is open.
        popup->SetCloseAfterFunc([self] {
            if (self) self->OpenDefaultPopup();
        });
    });
}

void RegisterPlayerRankingComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<MiniRankingInfoListPopup>("MiniRankingInfoListPopup");
    registry.Register<RankingView>("RankingView");
}

}  // namespace krov
