#include "social/rankings/PlayerRankingPopup.h"

#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TextMarkup.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Utf8.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/marks/KingdomMarkItem.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/RankingRequests.h"
#include "net/http/UserRequests.h"
#include "rules/Feedback.h"
#include "social/rankings/RankingView.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/battle/LadderTables.h"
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

RankingKind KindOf(TrophyScoreType type) {
    switch (type) {
        case TrophyScoreType::kWinGameCard:
            return {1035, BattleModeType::Plunder, ListViewerResponsePacketType::WinGameBattleSimpleInfo};
        case TrophyScoreType::kWorldTourIcon:
            return {508, BattleModeType::Story, ListViewerResponsePacketType::WorldTourRankingSimpleInfo};
        default: return {1034, BattleModeType::Trophy, ListViewerResponsePacketType::PlayerRankingSimpleInfo};
    }
}

template <class T>
T* FirstUnder(engine::GameObject* parent) {
    return parent ? parent->GetComponentInChildren<T>(true) : nullptr;
}

int Utf16Count(const std::string& text) {
    int units = 0;
    for (char32_t c : utf8::Decode(text)) units += utf8::Utf16Units(c);
    return units;
}

void SearchRefused(const std::string& text) {
    KROVUtil::OnToastMessageAndEffectSound(text, "Sound/Se/", "failure_sound");
}

}  // namespace

const char* PlayerRankingSimpleInfo::TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank) {
    switch (rank) {
        case 1: return "gold_medal_icon";
        case 2: return "silver_icon";
        case 3: return "copper_icon";
        default: return nullptr;
    }
}

namespace {

// The emblem and name of a ranked player's kingdom, or the no-kingdom state;
// from the record or from a row's copy of it.
template <class Player>
void ShowRankedKingdom(const Player& player, KingdomMarkItem* mark, engine::UILabel* name) {
    if (player.kingdomNo() != 0) {
        if (mark) mark->SetData(player.kingdomMarkTableNoDictionary().get());
        // Kingdom names are other players' texts.
        if (name) name->SetText(EscapeMarkup(player.kingdomName()));
        return;
    }
    if (mark) mark->SetNoKingdomMarkObjectActive();
    if (name) name->SetText(TableUIString::GetUIString(PlayerRankingSimpleInfo::kNoKingdomText));
}

void ShowRankMark(engine::UISprite* sprite, int rank) {
    if (!sprite) return;
    const char* mark = PlayerRankingSimpleInfo::TOP_RANK_COUNT_MARK_IMAGE_NAME(rank);
    sprite->gameObject().SetActive(mark != nullptr);
    if (mark) sprite->spriteName = mark;
}

}  // namespace

// --- NormalRankingSimpleInfoData ---

void NormalRankingSimpleInfoData::SetData(const PlayerRankingData& record) {
    _userNo = record.userNo();
    _rank = record.rank();
    _score = record.score();
    _nickName = record.nickName();
    _level = record.level();
    _location = record.location();
    _arenaTier = record.arenaTier();
    _kingdomNo = record.kingdomNo();
    _kingdomName = record.kingdomName();
    _kingdomMarkTableNoDictionary = record.kingdomMarkTableNoDictionary();
}

// --- DeltaRank ---

const char* DeltaRank::DELTA_RANK_ICON(DeltaRankType type) {
    switch (type) {
        case DeltaRankType::kUp: return "ranking_icon_3";
        case DeltaRankType::kStay: return "ranking_icon_1";
        case DeltaRankType::kDown: return "ranking_icon_2";
    }
    return "";
}

void DeltaRank::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _grid = gameObject().GetComponent<engine::UIGrid>();
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _deltaIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kDeltaIcon));
    _deltaRankLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kDeltaRankLabel));
    gameObject().SetActive(false);
    if (_grid) _grid->Reposition();
}

// --- PlayerRankingSimpleInfo ---

PlayerRankingSimpleInfo* PlayerRankingSimpleInfo::current() { return dynamic_cast<PlayerRankingSimpleInfo*>(SimpleInfoBase::current()); }

uint64_t PlayerRankingSimpleInfo::userNo() const { return _playerRankingSimpleInfoData ? _playerRankingSimpleInfoData->userNo() : 0; }

void PlayerRankingSimpleInfo::OnInitialize() {
    _rankLabel = GetPart<engine::UILabel>(Parts::kRankLabel);
    _rankMark = GetPart<engine::UISprite>(Parts::kRankMarkSprite);
    _deltaRankItem = FirstUnder<DeltaRank>(GetPart<engine::GameObject>(Parts::kDeltaRankParent));
    if (_deltaRankItem) _deltaRankItem->Initialize();
    _kingdomMarkItem = FirstUnder<KingdomMarkItem>(GetPart<engine::GameObject>(Parts::kKingdomMarkItemParent));
    _kingdomName = GetPart<engine::UILabel>(Parts::kKingdomNameLabel);
    _userName = GetPart<engine::UILabel>(Parts::kUserNameLabel);
    _userLevel = GetPart<engine::UILabel>(Parts::kUserLevelLabel);
    _score = GetPart<TrophyUIComponent>(Parts::kScoreLabel);
    if (_score) _score->Initialize();
    _flag = GetPart<CountryFlagDisplayer>(Parts::kFlagIcon);
}

void PlayerRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    _playerRankingSimpleInfoData = std::dynamic_pointer_cast<NormalRankingSimpleInfoData>(data);
    if (!_playerRankingSimpleInfoData) return;
    const NormalRankingSimpleInfoData& player = *_playerRankingSimpleInfoData;
    ShowRankMark(_rankMark, player.rank());
    if (_rankLabel) _rankLabel->SetText(std::to_string(player.rank()));
    // Nicknames are other players' texts.
    if (_userName) _userName->SetText(EscapeMarkup(player.nickName()));
    if (_userLevel) _userLevel->SetText(std::to_string(player.level()));
    if (_score) _score->SetData(player.score(), "");
    if (_flag) _flag->SetData(player.location(), 0);
    ShowRankedKingdom(player, _kingdomMarkItem, _kingdomName);
}

void ArenaRankingSimpleInfo::OnInitialize() {
    PlayerRankingSimpleInfo::OnInitialize();
    _rankTexture = GetPart<engine::UITexture>(ArenaParts::kRankTexture);
}

void ArenaRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    PlayerRankingSimpleInfo::OnSetSimpleInfo(data);
    const auto row = std::dynamic_pointer_cast<NormalRankingSimpleInfoData>(data);
    if (!row || !_rankTexture) return;
    const TableLadderTierData* tier = TableLadderTier::GetData(static_cast<int>(row->arenaTier()));
    _rankTexture->mainTexture =
        tier ? ResourceLoader::LoadResource<engine::Texture>(tier->dioramaMapResourceRoute() + tier->dioramaMapResourceName(), true)
             : nullptr;
    _rankTexture->gameObject().SetActive(_rankTexture->mainTexture != nullptr);
}

// --- RankingTopRankPlayerInfoListItem ---

void RankingTopRankPlayerInfoListItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    BindClick(&gameObject(), this, &RankingTopRankPlayerInfoListItem::ListItemClick);
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    const auto part = [this](Parts number) {
        const auto found = _parts.find(static_cast<int>(number));
        return found == _parts.end() ? nullptr : found->second;
    };
    const auto component = [&part]<class T>(Parts number, T*& out) {
        engine::GameObject* object = part(number);
        out = object ? object->GetComponent<T>() : nullptr;
    };
    component(Parts::kRankLabel, _rank);
    component(Parts::kRankMarkSprite, _mark);
    _kingdomMarkItem = FirstUnder<KingdomMarkItem>(part(Parts::kKingdomMarkItemParent));
    component(Parts::kKingdomName, _kingdomName);
    component(Parts::kPlayerName, _playerName);
    component(Parts::kScore, _score);
    if (_score) _score->Initialize();
    component(Parts::kPlayerLevel, _level);
    component(Parts::kFlag, _flag);
}

void RankingTopRankPlayerInfoListItem::SetData(const std::shared_ptr<PlayerRankingData>& data) {
    Initialize();
    _playerRankingData = data;
    gameObject().SetActive(data != nullptr);
    if (!data) {
        Debug::LogError("[RankingTopRankPlayerInfoListItem] SetData, _playerRankingData is null");
        return;
    }
    SetUI();
}

void RankingTopRankPlayerInfoListItem::SetUI() {
    const PlayerRankingData& player = *_playerRankingData;
    ShowRankMark(_mark, player.rank());
    if (_rank) _rank->SetText(std::to_string(player.rank()));
    if (_playerName) _playerName->SetText(EscapeMarkup(player.nickName()));
    if (_score) _score->SetData(player.score(), "");
    if (_level) _level->SetText(std::to_string(player.level()));
    if (_flag) _flag->SetData(player.location(), 1);
    ShowRankedKingdom(player, _kingdomMarkItem, _kingdomName);
}

void RankingTopRankPlayerInfoListItem::ListItemClick() {
    if (_playerRankingData && _listItemClickAction) _listItemClickAction(_playerRankingData->userNo());
}

// --- MiniRankingInfoListPopup ---

void MiniRankingInfoListPopup::ReadFields(const engine::Fields& fields) {
    PopupListViewerBase::ReadFields(fields);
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
    SetSimpleInfoFunc([this] { PlayerRankingSimpleInfoItemClick(); });
    SetSimpleInfoGap(kRowGap, ListViewerLineUpType::Vertical, 1);
    SetRankingOptionToDefault();
    if (_rankingLocationTypeFilterData) {
        const auto& values = _rankingLocationTypeFilterData->filterValueList();
        const auto& texts = _rankingLocationTypeFilterData->kingdomFilterStringTextList();
        for (size_t i = 0; i < values.size(); ++i)
            _kingdomRankingLocationTypeChoiceListValueDictionary.Set(static_cast<int>(i), i < texts.size() ? texts[i] : std::string());
    }
    if (const TableInitTableData* init = TableInitTable::GetData(1)) {
        _userNickNameMinLength = init->nickNameLimitMin();
        _userNickNameMaxLength = init->nickNameLimitMax();
    }
}

void MiniRankingInfoListPopup::SetRankingOptionToDefault() {
    if (!_rankingLocationTypeFilterData)
        _rankingLocationTypeFilterData = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::LocationType);
    if (_rankingLocationTypeFilterData) _rankingLocationTypeValue = _rankingLocationTypeFilterData->filterBaseValue();
}

void MiniRankingInfoListPopup::OpenRanking(UIPopupNo popup) {
    if (auto* ranking = dynamic_cast<MiniRankingInfoListPopup*>(PopupBase::FindPopup(popup))) ranking->OpenWithSetData(nullptr);
}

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
    engine::Ref<MiniRankingInfoListPopup> self(this);
    RankingRequests::instance().RequestPlayerRanking(
        KindOf(_trophyScoreType).request, searchText, locationType,
        [self, responseAction = std::move(responseAction)](const auto& list, const auto&, const auto& own, auto&&...) {
            if (!self) return;
            self->_playerRankingDataList = list;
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
    _rows.clear();
    for (const auto& player : _playerRankingDataList)
        if (player) _rows.push_back(std::make_shared<NormalRankingSimpleInfoData>(*player));
    SetDataListWithRefresh(KindOf(_trophyScoreType).row, &_rows, true);
}

void MiniRankingInfoListPopup::SetUI() {
    if (_myRankingInfoItem) {
        _myRankingInfoItem->SetData(_userPlayerRankingData);
        _myRankingInfoItem->gameObject().SetActive(_userPlayerRankingData && _userPlayerRankingData->rank() != 0);
    }
    if (_rankingLocationTypeChoiceList)
        _rankingLocationTypeChoiceList->SetData(&_kingdomRankingLocationTypeChoiceListValueDictionary, _rankingLocationTypeValue);
}

void MiniRankingInfoListPopup::SearchButtonClick() {
    const std::string text = _searchInput ? _searchInput->value() : std::string();
    if (text.empty()) return SearchRefused(TableUIString::GetUIString(kEmptySearchText));
    const int length = Utf16Count(text);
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
    if (selectedValue < 0 || static_cast<size_t>(selectedValue) >= count) {
        Debug::LogError("[PlayerRankingInfoListView] RankingLocationTypeChoiceItemClick, _rankingLocationTypeFilterData.filterValueList index over. selectedValue= " +
                        std::to_string(selectedValue));
        return;
    }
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
        auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
        if (!self || !popup) return;
        popup->OpenPopup(false, true, false);
        popup->SetProfileData(std::move(profile), false, false);
        popup->SetCloseAfterFunc([self] {
            if (self) self->OpenDefaultPopup();
        });
    });
}

void RegisterPlayerRankingComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<DeltaRank>("DeltaRank");
    registry.Register<PlayerRankingSimpleInfo>("PlayerRankingSimpleInfo");
    registry.Register<ArenaRankingSimpleInfo>("ArenaRankingSimpleInfo");
    registry.Register<RankingTopRankPlayerInfoListItem>("RankingTopRankPlayerInfoListItem");
    registry.Register<MiniRankingInfoListPopup>("MiniRankingInfoListPopup");
    registry.Register<RankingView>("RankingView");
}

}  // namespace krov
