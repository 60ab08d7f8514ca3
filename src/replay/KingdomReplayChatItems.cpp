#include "replay/KingdomReplayChatItems.h"

#include <algorithm>
#include <vector>

#include "battle/field/BattleController.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AssetBundleLoader.h"
#include "framework/BackButton.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/TextMarkup.h"
#include "framework/TimeSpan.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/PlayMode.h"
#include "net/http/ReplayRequests.h"
#include "net/socket/SocketChatMessages.h"
#include "replay/BattleResultIconComponent.h"
#include "replay/ReplayNetManager.h"
#include "rules/ChatBodies.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace krov {

namespace {

constexpr int kOtherTablesText = 1279;
constexpr int kPopupWatchText = 16;

template <class T>
T* ChildOf(const engine::GameObject* parent, int number) {
    const auto parts = TREE::GetChildList<T>(parent);
    const auto found = parts.find(number);
    return found == parts.end() ? nullptr : found->second;
}

void RefuseWith(int uiString) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiString), "Sound/Se/", "failure_sound");
}

bool IsStoredOnDevice(const std::string& roomToken) {
    const std::vector<std::string> saved = QVPlayerPrefs::GetList(StorageReplay::SavedListKey(StorageUser::instance().userNo()));
    return std::find(saved.begin(), saved.end(), roomToken) != saved.end();
}

std::string NickOf(const RecordData& record, uint64_t userNo) {
    const ReplayUserData* user = record.userList().Find(userNo);
    return user ? EscapeMarkup(user->nick()) : std::string();
}

struct ReplayModeLook {
    const char* sprite;
    int uiString;  // 0: no label
};

ReplayModeLook SharedModeLook(BattleModeType mode) {
    switch (mode) {
        case BattleModeType::Plunder:
        case BattleModeType::PlunderNormal:
        case BattleModeType::PlunderHard:
        case BattleModeType::PlunderHell:
        case BattleModeType::PlunderHero:
        case BattleModeType::PlunderLegend: return {"win_game_img", 93};
        case BattleModeType::KingdomBattle: return {"kingdom_img", 94};
        case BattleModeType::KingdomFriendshipBattle: return {"friendly_game_img", 96};
        case BattleModeType::FriendshipBattle: return {"friendly_game_img", 95};
        case BattleModeType::League: return {"league_img", 1228};
        case BattleModeType::Trophy: return {"normal_game_img", 92};
        default: return {"", 0};
    }
}

void ShowReplayView(const std::shared_ptr<ReplayData>& replay) {
    const RecordData& record = replay->recordData();
    ReplayRequests::instance().RequestReplayView(ReplayType::User, record.roomToken(), [replay] {
        StorageReplay::instance().SetPlayReplayData(replay);
        const RecordData& watched = replay->recordData();
        StorageBattle::instance().SetBattleModeAndRule(watched.battleMode(), watched.battleRuleTableNo());
        if (BattleController* controller = BattleController::instance()) controller->SetBattleManager(PlayMode::REPLAY);
        StorageUser::instance().SetUserInGameWealthRecordData();
        BackButton::CloseAllOpenView();
        SceneChanger::ChangeScene(SceneList::ReplayInGame, true);
    });
}

void AttachStoredFileAndShow(const std::shared_ptr<ReplayData>& replay, const std::string& logTag) {
    if (!replay->hasBattleData() &&
        !StorageReplay::instance().AttachLocalReplayBattleData(*replay, StorageUser::instance().userNo(), logTag))
        return;
    ShowReplayView(replay);
}

}  // namespace

// --- result marks and sides ---

ReplaySideParts::ReplaySideParts(engine::GameObject* parent)
    : nick(ChildOf<engine::UILabel>(parent, static_cast<int>(Parts::kNickName))),
      score(ChildOf<engine::UILabel>(parent, static_cast<int>(Parts::kScore))),
      result(ChildOf<BattleResultIconComponent>(parent, static_cast<int>(Parts::kBattleResultIconComponent))),
      tileScore(ChildOf<engine::UILabel>(parent, static_cast<int>(Parts::kTileScore))),
      level(ChildOf<engine::UILabel>(parent, static_cast<int>(Parts::kLevel))),
      arenaTier(ChildOf<engine::UITexture>(parent, static_cast<int>(Parts::kArenaTier))) {}

void ReplaySideParts::ShowArenaTier(const ReplayUserData* user) const {
    if (!arenaTier || !user) return;
    const WinCardUserData winCard(user->winCardLevel(), user->winCardPoint(), 0, 0);
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(winCard.rankTier()));
    if (!row) return;
    arenaTier->mainTexture =
        ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
}

void ReplaySideParts::Show(const std::string& nickName, int camps, int tiles) const {
    if (nick) nick->SetText(nickName);
    if (score) score->SetText(std::to_string(camps));
    if (tileScore) tileScore->SetText(std::to_string(tiles));
}

// --- watching ---

bool KingdomReplayWatch::IsOtherTableKey(const RecordData& record) {
    const AssetBundleLoader* loader = AssetBundleLoader::instance();
    return record.tableKey() != (loader ? loader->currentAssetBundleTableKey() : std::string());
}

void KingdomReplayWatch::Watch(const std::shared_ptr<ReplayData>& replay, const std::string& logTag) {
    const RecordData& record = replay->recordData();
    if (replay->hasBattleData() || IsStoredOnDevice(record.roomToken())) return AttachStoredFileAndShow(replay, logTag);
    // The download refuses names that are not plain tokens and addresses off the replay host.
    if (ReplayNetManager* manager = ReplayNetManager::instance())
        manager->DownloadReplayBattleData(StorageUser::instance().userNo(), record.roomToken(), record.downloadURL(),
                                          [replay, logTag] { AttachStoredFileAndShow(replay, logTag); });
}

// --- the replay item ---

void KingdomReplayChatItem::Initialize() {
    BaseChatItem::Initialize();
    engine::GameObject* watch = Part(static_cast<int>(KingdomReplayChatParts::WatchButton));
    _watchBtn = watch ? watch->GetComponent<engine::UIButton>() : nullptr;
    BindClick(_watchBtn, this, &KingdomReplayChatItem::ReplayWatchButtonClick);
    _left = std::make_unique<ReplaySideParts>(Part(static_cast<int>(KingdomReplayChatParts::LeftUserParent)));
    _right = std::make_unique<ReplaySideParts>(Part(static_cast<int>(KingdomReplayChatParts::RightUserParent)));
    _drawObj = Part(static_cast<int>(KingdomReplayChatParts::DrawObject));
    BindClick(Part(static_cast<int>(KingdomReplayChatParts::InfoButton)), this, &KingdomReplayChatItem::ReplayDataInfoPopupOpen);
}

std::shared_ptr<KingdomReplayMessageData> KingdomReplayChatItem::replayMessageData() const {
    return std::dynamic_pointer_cast<KingdomReplayMessageData>(messageData());
}

void KingdomReplayChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    BaseChatItem::SetData(messageData);
    const auto message = replayMessageData();
    _replayData = message ? message->replayData() : nullptr;
    SetUI();
}

bool KingdomReplayChatItem::SetUI() {
    if (!_replayData) {
        Debug::LogError("[KingdomReplayChatItem] SetUI, ReplayData is Null...");
        return false;
    }
    const RecordData& record = _replayData->recordData();
    _left->Show(NickOf(record, record.ownerUserNo()), record.alliesCampDestroyCount(), record.alliesTileScore());
    _right->Show(NickOf(record, record.PlacementUnitsUserNo(TeamColor::Red)), record.enemiesCampDestroyCount(),
                 record.enemiesTileScore());
    const auto showResults = [this](bool isDraw, int left, int right) {
        if (_drawObj) _drawObj->SetActive(isDraw);
        for (auto [side, result] : {std::pair{_left.get(), left}, std::pair{_right.get(), right}}) {
            if (!side->result) continue;
            side->result->gameObject().SetActive(!isDraw);
            if (!isDraw) side->result->SetBattleResultIcon(result);
        }
    };
    switch (record.winnerTeamColor()) {
        case TeamColor::NONE: showResults(true, 0, 0); break;
        case TeamColor::Blue: showResults(false, 1, 2); break;
        case TeamColor::Red: showResults(false, 2, 1); break;
    }
    KROVUtil::SetButtonDisable(_watchBtn, KingdomReplayWatch::IsOtherTableKey(record));
    return true;
}

void KingdomReplayChatItem::ReplayWatchButtonClick() {
    if (!_replayData) return;
    if (KingdomReplayWatch::IsOtherTableKey(_replayData->recordData())) {
        KROVUtil::SetButtonDisable(_watchBtn, true);
        RefuseWith(kOtherTablesText);
        return;
    }
    KingdomReplayWatch::Watch(_replayData, "[KingdomReplayChatItem]");
}

void KingdomReplayChatItem::ReplayDataInfoPopupOpen() {
    if (!_replayData) return;
    auto* popup = dynamic_cast<KingdomReplayInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomReplayInfoPopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(_replayData->recordData());
}

// --- the shared-replay item ---

void KingdomReplayShareChatItem::Initialize() {
    KingdomReplayChatItem::Initialize();
    if (engine::GameObject* label = Part(static_cast<int>(KingdomReplayShareChatParts::BattleModeLabel)))
        _battleModeLabel = label->GetComponent<engine::UILabel>();
    if (engine::GameObject* icon = Part(static_cast<int>(KingdomReplayShareChatParts::BattleModeIcon)))
        _battleModeIcon = icon->GetComponent<engine::UISprite>();
    if (engine::GameObject* comment = Part(static_cast<int>(KingdomReplayShareChatParts::CommentLabel)))
        _commentLabel = comment->GetComponent<engine::UILabel>();
}

void KingdomReplayShareChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    KingdomReplayChatItem::SetData(messageData);
    const auto message = replayMessageData();
    if (!message || !message->replayData()) {
        Debug::LogError("[KingdomReplayShareChatItem] SetUI, ReplayData is Null...");
        return;
    }
    const ReplayModeLook look = SharedModeLook(message->replayData()->recordData().battleMode());
    if (_battleModeIcon) _battleModeIcon->spriteName = look.sprite;
    if (_battleModeLabel) _battleModeLabel->SetText(look.uiString ? TableUIString::GetUIString(look.uiString) : "");
    // The comment is the sharer's own text unless it names a fixed phrase.
    const std::string& comment = message->message();
    if (_commentLabel)
        _commentLabel->SetText(KROVUtil::IsFixedChatPrefixString(comment) ? KROVUtil::ConvertPrefixToFixedChat(comment)
                                                                          : EscapeMarkup(comment));
}

// --- the info popup ---

void KingdomReplayInfoPopup::OnInitialize() {
    _timeLabel = GetPart<engine::UILabel>(Parts::TimerLabel);
    if (engine::GameObject* watch = GetPart<engine::GameObject>(Parts::WatchButton)) {
        BindClick(watch, this, &KingdomReplayInfoPopup::ReplayWatch);
        watch->SetActive(false);
    }
    _left = std::make_unique<ReplaySideParts>(GetPart<engine::GameObject>(Parts::LeftUserParent));
    _right = std::make_unique<ReplaySideParts>(GetPart<engine::GameObject>(Parts::RightUserParent));
    _leftUnitCards = CreateDeckItems(GetPart<engine::GameObject>(Parts::LeftUserParent));
    _rightUnitCards = CreateDeckItems(GetPart<engine::GameObject>(Parts::RightUserParent));
}

std::map<int, DeckInfoItem*> KingdomReplayInfoPopup::CreateDeckItems(engine::GameObject* userParent) {
    std::map<int, DeckInfoItem*> items;
    engine::GameObject* cards = ChildOf<engine::GameObject>(userParent, kCardParent);
    for (const auto& [number, holder] : TREE::GetChildList<engine::GameObject>(cards)) {
        engine::GameObject* created =
            ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB), holder, false);
        auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
        if (!item) continue;
        item->Initialize();
        engine::Ref<KingdomReplayInfoPopup> self(this);
        const engine::EventDelegate select([self] {
            if (self) self->CardSlotSelectEvent();
        });
        item->SetSlotEventDelegate(&select);
        items[number] = item;
    }
    return items;
}

void KingdomReplayInfoPopup::ShowDeck(const std::map<int, DeckInfoItem*>& items, const ReplayUserData* user) {
    std::optional<InGameDeckData> deck;
    if (user) {
        deck.emplace(user->cardList(), user->cardSlotList());
        deck->ResetCardOrderList();
    }
    for (const auto& [number, item] : items) {
        const auto slot = deck ? deck->GetCardBySlotInOrderDeck(number) : nullptr;
        item->SetData(slot ? slot->mainCard() : nullptr, slot, DeckInfoItem::CardInfoItemType::kNone, 0);
        item->SetCardRankGaugeParentActive(false);
    }
}

void KingdomReplayInfoPopup::CardSlotSelectEvent() {
    const DeckInfoItem* current = DeckInfoItem::current();
    if (!current || !current->cardData()) {
        Debug::LogError("[KingdomReplayInfoPopup] CardSlotSelectEvent, currentCardData is null");
        return;
    }
    auto* info = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton));
    if (!info) return;
    info->OpenPopup(true, false, true);
    info->SetData(current->cardData(), current->cardSlotData(), DeckInfoItem::CardInfoItemType::kInfo);
}

void KingdomReplayInfoPopup::SetData(const RecordData& record) {
    InitView();
    _recordTime = record.recordTime();
    uint64_t otherNo = 0;
    for (const auto& [userNo, user] : record.userList())
        if (userNo != record.ownerUserNo()) otherNo = userNo;
    _left->Show(NickOf(record, record.ownerUserNo()), record.alliesCampDestroyCount(), record.alliesTileScore());
    _right->Show(NickOf(record, otherNo), record.enemiesCampDestroyCount(), record.enemiesTileScore());
    const auto showLevel = [&record](const ReplaySideParts& side, uint64_t userNo) {
        const ReplayUserData* user = record.userList().Find(userNo);
        if (side.level) side.level->SetText(user ? std::to_string(user->level()) : "");
    };
    showLevel(*_left, record.ownerUserNo());
    showLevel(*_right, otherNo);
    // Every participant of a record carries its win-card rank.
    _left->ShowArenaTier(record.userList().Find(record.ownerUserNo()));
    _right->ShowArenaTier(record.userList().Find(otherNo));
    ShowDeck(_leftUnitCards, record.userList().Find(record.ownerUserNo()));
    ShowDeck(_rightUnitCards, record.userList().Find(otherNo));
    const auto showResults = [this](int left, int right) {
        if (_left->result) _left->result->SetBattleResultIcon(left);
        if (_right->result) _right->result->SetBattleResultIcon(right);
    };
    switch (record.winnerTeamColor()) {
        case TeamColor::NONE: showResults(0, 0); break;
        case TeamColor::Red: showResults(2, 1); break;
        case TeamColor::Blue: showResults(1, 2); break;
    }
    StopRoutine(kRecordTimerRoutine);
    StartRoutine(RecordTimer(), kRecordTimerRoutine);
}

engine::Routine KingdomReplayInfoPopup::RecordTimer() {
    const DateTime recordedAt = DateTime::FromUnixMilliseconds(_recordTime);
    while (true) {
        if (_timeLabel)
            _timeLabel->SetText(KROVUtil::GetDisplayElapsedTimeString(TimeSpan::Between(recordedAt, DateTime::UtcNow())));
        co_await engine::WaitSeconds(kTimerSeconds);
    }
}

void KingdomReplayInfoPopup::ClosePopup() {
    StopRoutine(kRecordTimerRoutine);
    PopupBase::ClosePopup();
}

void KingdomReplayInfoPopup::ReplayWatch() { RefuseWith(kPopupWatchText); }

void RegisterKingdomReplayChatComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<BattleResultIconComponent>("BattleResultIconComponent");
    registry.Register<KingdomReplayChatItem>("KingdomReplayChatItem");
    registry.Register<KingdomReplayShareChatItem>("KingdomReplayShareChatItem");
    registry.Register<KingdomReplayInfoPopup>("KingdomReplayInfoPopup");
}

}  // namespace krov
