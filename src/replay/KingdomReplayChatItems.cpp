/*
 * Shows recorded battles as chat items and in an info popup, and takes a replay from the item's
 * watch button to the replay scene. An item's SetData keeps the message's replay and draws both
 * sides; the shared-replay item then adds the battle mode and the sender's comment. A watch click
 * checks the data tables, downloads the battle data if the device lacks it, attaches the stored
 * data and asks the server for the view, whose callback changes the scene. The info button hands
 * the record to the popup, which makes its own copy and builds both decks from it. Items and popup
 * bind and fill their score labels through the same helpers.
 */
#include "replay/KingdomReplayChatItems.h"

#include <algorithm>
#include <string>
#include <tuple>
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
#include "framework/TimeSpan.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/PlayMode.h"
#include "net/http/ReplayRequests.h"
#include "net/socket/SocketChatMessages.h"
#include "replay/BattleResultIconComponent.h"
#include "replay/RecordedDeckSlot.h"
#include "replay/ReplayNetManager.h"
#include "rules/BattleUsers.h"
#include "rules/ChatBodies.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace krov {

namespace {

// Shown when a watch click is refused because the record was played with other data tables.
constexpr int kOtherTablesText = 1279;
constexpr int kPopupWatchText = 16;

// Finds the child with the given part number as a T, or gives null when the list has no such
// number, so callers can bind optional parts without a check of their own.
template <class T>
T* ChildOf(const engine::GameObject* parent, int number) {
    const auto parts = TREE::GetChildList<T>(parent);
    const auto found = parts.find(number);
    return found == parts.end() ? nullptr : found->second;
}

void RefuseWith(int uiString) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiString), "Sound/Se/", "failure_sound");
}

// The saved list is kept per user number, so a replay saved under another account on the same
// device does not count. Only the list is read here; whether the battle data can really be loaded
// shows later, in WatchingReplay.
bool IsStoredOnDevice(const std::string& roomToken) {
    const std::vector<std::string> saved = QVPlayerPrefs::GetList(StorageReplay::SavedListKey(StorageUser::instance().userNo()));
    return std::find(saved.begin(), saved.end(), roomToken) != saved.end();
}

// A user who is not in the record's list gives an empty name, so the label is cleared and does not
// keep the name of an earlier record.
std::string NickOf(const RecordData& record, uint64_t userNo) {
    const ReplayUserData* user = record.userList().Find(userNo);
    return user ? user->nick() : std::string();
}

struct ReplayModeLook {
    const char* sprite;
    int uiString;  // 0: no label
};

// The six Plunder modes share one look. The two friendship modes share a sprite but not a text: 96
// for the kingdom one, 95 for the other. A mode not listed gets no label.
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

// Nothing changes until the view request calls back. The callback holds the replay by shared
// pointer, so it stays alive even if the chat item has been given another message or is gone by
// then.
void ShowReplayView(const std::shared_ptr<ReplayData>& replay) {
    const RecordData& record = replay->recordData();
    ReplayRequests::instance().RequestReplayView(ReplayType::User, record.roomToken(), [replay] {
        // Stored before the scene changes, because the replay menu reads the record time from this
        // storage and clears it again on quitting.
        StorageReplay::instance().SetPlayReplayData(replay);
        // Read again from the captured replay, as the reference taken outside is not captured.
        const RecordData& watched = replay->recordData();
        StorageBattle::instance().SetBattleModeAndRule(watched.battleMode(), watched.battleRuleTableNo());
        if (BattleController* controller = BattleController::instance()) controller->SetBattleManager(PlayMode::REPLAY);
        StorageUser::instance().SetUserInGameWealthRecordData();
        BackButton::CloseAllOpenView();
        SceneChanger::ChangeScene(SceneList::ReplayInGame, true);
    });
}

// Whether the record was played with data tables other than the ones in use.
bool IsOtherTableKey(const RecordData& record) {
    // Without a loader the key in use counts as empty, so a record that carries a key is treated
    // as played with other tables.
    const AssetBundleLoader* loader = AssetBundleLoader::instance();
    return record.tableKey() != (loader ? loader->currentAssetBundleTableKey() : std::string());
}

using SideChild = KingdomReplayInfoPopup::UserInfoParts;

// Nickname, camps destroyed, result mark and tiles scored below one side's user parent.
std::tuple<engine::UILabel*, engine::UILabel*, BattleResultIconComponent*, engine::UILabel*> BindReplaySideScores(
    engine::GameObject* parent) {
    // The order must match the std::tie calls of the item and the popup. Three of the four are
    // labels, so a swapped pair would still compile and put values in the wrong places.
    return {ChildOf<engine::UILabel>(parent, static_cast<int>(SideChild::NickName)),
            ChildOf<engine::UILabel>(parent, static_cast<int>(SideChild::Score)),
            ChildOf<BattleResultIconComponent>(parent, static_cast<int>(SideChild::BattleResultIconComponent)),
            ChildOf<engine::UILabel>(parent, static_cast<int>(SideChild::TileScore))};
}

// The level and the arena tier, which only the popup's sides have.
std::tuple<engine::UILabel*, engine::UITexture*> BindReplaySideProfile(engine::GameObject* parent) {
    return {ChildOf<engine::UILabel>(parent, static_cast<int>(SideChild::Level)),
            ChildOf<engine::UITexture>(parent, static_cast<int>(SideChild::ArenaTier))};
}

// Each label is optional and skipped when null. Camps go to the score label and tiles to the tile
// score; both are plain ints, so a caller that swaps them gets no compile error.
void ShowReplaySide(engine::UILabel* nick, engine::UILabel* score, engine::UILabel* tileScore, const std::string& nickName,
                    int camps, int tiles) {
    if (nick) nick->SetText(nickName);
    if (score) score->SetText(std::to_string(camps));
    if (tileScore) tileScore->SetText(std::to_string(tiles));
}

// The ladder tier picture of the user's win-card rank, when it has one.
void ShowArenaTier(engine::UITexture* arenaTier, const UserData* user) {
    if (!arenaTier || !user || !user->winCardUserData()) return;
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(user->winCardUserData()->rankTier()));
    if (!row) return;
    // Route and name are joined as they stand, so any separator between them has to be part of the
    // table's text.
    arenaTier->mainTexture =
        ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
}

}  // namespace

// --- the replay item ---

void KingdomReplayChatItem::Initialize() {
    BaseChatItem::Initialize();
    engine::GameObject* watch = Part(static_cast<int>(KingdomReplayChatParts::WatchButton));
    _watchBtn = watch ? watch->GetComponent<engine::UIButton>() : nullptr;
    BindClick(_watchBtn, this, &KingdomReplayChatItem::ReplayWatchButtonClick);
    // Left and right parents use the same child numbers, so one helper binds both sides and only
    // the parent differs.
    std::tie(_leftUserNick, _leftUserScore, _leftUserBattleResultIconComponent, _leftUserTileScore) =
        BindReplaySideScores(Part(static_cast<int>(KingdomReplayChatParts::LeftUserParent)));
    std::tie(_rightUserNick, _rightUserScore, _rightUserBattleResultIconComponent, _rightUserTileScore) =
        BindReplaySideScores(Part(static_cast<int>(KingdomReplayChatParts::RightUserParent)));
    _drawObj = Part(static_cast<int>(KingdomReplayChatParts::DrawObject));
    engine::GameObject* info = Part(static_cast<int>(KingdomReplayChatParts::InfoButton));
    _infoBtn = info ? info->GetComponent<engine::UIButton>() : nullptr;
    BindClick(info, this, &KingdomReplayChatItem::ReplayDataInfoPopupOpen);
}

// Gives null both when there is no message and when the message is of another kind, so callers
// need just one check.
std::shared_ptr<KingdomReplayMessageData> KingdomReplayChatItem::replayMessageData() const {
    return std::dynamic_pointer_cast<KingdomReplayMessageData>(messageData());
}

void KingdomReplayChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    // The base call comes first, since replayMessageData reads the message back through
    // messageData().
    BaseChatItem::SetData(messageData);
    const auto message = replayMessageData();
    _replayData = message ? message->replayData() : nullptr;
    SetUI();
}

void KingdomReplayChatItem::SetUI() {
    // Without a replay the labels and marks stay as they were; only the error is logged.
    if (!_replayData) {
        Debug::LogError("[KingdomReplayChatItem] SetUI, ReplayData is Null...");
        return;
    }
    const RecordData& record = _replayData->recordData();
    // The left side is the record's owner with the allies' scores, the right side the Red user
    // with the enemies' scores. The results below follow the same layout, with Blue on the left.
    ShowReplaySide(_leftUserNick, _leftUserScore, _leftUserTileScore, NickOf(record, record.ownerUserNo()),
                   record.alliesCampDestroyCount(), record.alliesTileScore());
    ShowReplaySide(_rightUserNick, _rightUserScore, _rightUserTileScore,
                   NickOf(record, record.PlacementUnitsUserNo(TeamColor::Red)), record.enemiesCampDestroyCount(),
                   record.enemiesTileScore());
    // A draw shows one shared draw object and hides both marks; a decided battle does the reverse.
    // Items are filled again through SetData, so both states are set each time and not just
    // switched on.
    const auto showResults = [this](bool isDraw, int left, int right) {
        if (_drawObj) _drawObj->SetActive(isDraw);
        for (auto [icon, result] : {std::pair{_leftUserBattleResultIconComponent, left},
                                    std::pair{_rightUserBattleResultIconComponent, right}}) {
            if (!icon) continue;
            icon->gameObject().SetActive(!isDraw);
            if (!isDraw) icon->SetBattleResultIcon(result);
        }
    };
    // The numbers are what SetBattleResultIcon expects for each side: 1 shows a win, 2 a loss.
    // When Red wins, the left mark gets 2 and the right one 1. The zeros of the draw are not used,
    // as the marks are hidden.
    switch (record.winnerTeamColor()) {
        case TeamColor::NONE: showResults(true, 0, 0); break;
        case TeamColor::Blue: showResults(false, 1, 2); break;
        case TeamColor::Red: showResults(false, 2, 1); break;
    }
    // Passes false as well as true, so an item that showed an unwatchable record gets its button
    // back with the next one.
    KROVUtil::SetButtonDisable(_watchBtn, IsOtherTableKey(record));
}

void KingdomReplayChatItem::ReplayWatchButtonClick() {
    if (!_replayData) return;
    const RecordData& record = _replayData->recordData();
    // Tested again at the click, so that the refusal does not depend on how the button was last
    // drawn.
    if (IsOtherTableKey(record)) {
        KROVUtil::SetButtonDisable(_watchBtn, true);
        RefuseWith(kOtherTablesText);
        return;
    }
    // Battle data already in memory or listed on the device goes straight to WatchingReplay.
    // Otherwise the download calls it when done, and this click ends here.
    if (!_replayData->hasBattleData() && !IsStoredOnDevice(record.roomToken())) {
        // The item may be gone when the download calls back, so the reference is tested there. The
        // replay is captured on its own, so the one clicked is played even if the item shows
        // another message by then.
        engine::Ref<KingdomReplayChatItem> self(this);
        // The download refuses names that are not plain tokens and addresses off the replay host.
        if (ReplayNetManager* manager = ReplayNetManager::instance())
            manager->DownloadReplayBattleData(StorageUser::instance().userNo(), record.roomToken(), record.downloadURL(),
                                              [self, replay = _replayData] {
                                                  if (self) self->WatchingReplay(replay);
                                              });
        return;
    }
    WatchingReplay(_replayData);
}

void KingdomReplayChatItem::WatchingReplay(const std::shared_ptr<ReplayData>& replayData) {
    if (!replayData) return;
    // Stored battle data is attached only when the replay holds none yet. If that fails the method
    // stops here, before a view request is sent or the scene is touched.
    if (!replayData->hasBattleData() &&
        !StorageReplay::instance().AttachLocalReplayBattleData(*replayData, StorageUser::instance().userNo(),
                                                               "[KingdomReplayChatItem]"))
        return;
    ShowReplayView(replayData);
}

void KingdomReplayChatItem::ReplayDataInfoPopupOpen() {
    if (!_replayData) return;
    // The cast gives null both for a popup that is not found and for one of another type; the
    // click then does nothing.
    auto* popup = dynamic_cast<KingdomReplayInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomReplayInfoPopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(_replayData->recordData());
}

// --- the shared-replay item ---

void KingdomReplayShareChatItem::Initialize() {
    KingdomReplayChatItem::Initialize();
    // These parts come on top of those bound by the base item, and each may be absent.
    if (engine::GameObject* label = Part(static_cast<int>(KingdomReplayShareChatParts::BattleModeLabel)))
        _battleModeLabel = label->GetComponent<engine::UILabel>();
    if (engine::GameObject* icon = Part(static_cast<int>(KingdomReplayShareChatParts::BattleModeIcon)))
        _battleModeIcon = icon->GetComponent<engine::UISprite>();
    if (engine::GameObject* comment = Part(static_cast<int>(KingdomReplayShareChatParts::CommentLabel)))
        _commentLabel = comment->GetComponent<engine::UILabel>();
}

void KingdomReplayShareChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    // The base call stores the message and draws names, scores and results. It has to come first,
    // because SetUI below reads the stored message.
    KingdomReplayChatItem::SetData(messageData);
    SetUI();
}

void KingdomReplayShareChatItem::SetUI() {
    const auto message = replayMessageData();
    if (!message || !message->replayData()) {
        Debug::LogError("[KingdomReplayShareChatItem] SetUI, ReplayData is Null...");
        return;
    }
    const ReplayModeLook look = SharedModeLook(message->replayData()->recordData().battleMode());
    if (_battleModeIcon) _battleModeIcon->spriteName = look.sprite;
    if (_battleModeLabel) _battleModeLabel->SetText(look.uiString ? TableUIString::GetUIString(look.uiString) : "");
    const std::string& comment = message->message();
    // The comment is either free text, shown as it is, or a prefix string standing for a fixed
    // chat line, which is turned into that line first.
    if (_commentLabel)
        _commentLabel->SetText(KROVUtil::IsFixedChatPrefixString(comment) ? KROVUtil::ConvertPrefixToFixedChat(comment)
                                                                          : comment);
}

// --- the info popup ---

void KingdomReplayInfoPopup::OnInitialize() {
    _timeLabel = GetPart<engine::UILabel>(Parts::TimerLabel);
    if (engine::GameObject* watch = GetPart<engine::GameObject>(Parts::WatchButton)) {
        _watchBtn = watch->GetComponent<engine::UIButton>();
        BindClick(watch, this, &KingdomReplayInfoPopup::ReplayWatch);
        // Hidden from the start. Its click handler does nothing but refuse with a toast.
        watch->SetActive(false);
    }
    engine::GameObject* left = GetPart<engine::GameObject>(Parts::LeftUserParent);
    engine::GameObject* right = GetPart<engine::GameObject>(Parts::RightUserParent);
    std::tie(_leftUserNick, _leftUserScore, _leftUserBattleResultIconComponent, _leftUserTileScore) =
        BindReplaySideScores(left);
    std::tie(_leftUserLevel, _leftUserArenaTier) = BindReplaySideProfile(left);
    std::tie(_rightUserNick, _rightUserScore, _rightUserBattleResultIconComponent, _rightUserTileScore) =
        BindReplaySideScores(right);
    std::tie(_rightUserLevel, _rightUserArenaTier) = BindReplaySideProfile(right);
    constexpr int kCardParent = static_cast<int>(UserInfoParts::CardParent);
    // The children's numbers become the keys of the card maps, and ShowDeck later uses them as
    // slot numbers, so the holders must be numbered by deck slot.
    _leftCardParentList = TREE::GetChildList<engine::GameObject>(ChildOf<engine::GameObject>(left, kCardParent));
    _rightCardParentList = TREE::GetChildList<engine::GameObject>(ChildOf<engine::GameObject>(right, kCardParent));
    _leftUnitCards = CreateDeckItems(_leftCardParentList);
    _rightUnitCards = CreateDeckItems(_rightCardParentList);
}

// Puts one card under each holder and keeps the holder's number as its key. A holder whose prefab
// cannot be made or has no DeckInfoItem is left out, so the result can be smaller than the list,
// and ShowDeck then passes over that slot.
std::map<int, DeckInfoItem*> KingdomReplayInfoPopup::CreateDeckItems(const std::map<int, engine::GameObject*>& cardParentList) {
    std::map<int, DeckInfoItem*> items;
    for (const auto& [number, holder] : cardParentList) {
        engine::GameObject* created =
            ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB), holder, false);
        auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
        if (!item) continue;
        item->Initialize();
        // The card's click handler tests this reference before using the popup, which may be gone
        // when the click comes.
        engine::Ref<KingdomReplayInfoPopup> self(this);
        const engine::EventDelegate select([self] {
            if (self) self->CardSlotSelectEvent();
        });
        item->SetSlotEventDelegate(&select);
        items[number] = item;
    }
    return items;
}

// Each step to the deck may be missing: no user, no in-game data or no deck. The cards are then
// still gone through, each with a null card, so that they do not go on showing the deck of an
// earlier record.
void KingdomReplayInfoPopup::ShowDeck(const std::map<int, DeckInfoItem*>& items, const UserData* user) {
    const std::shared_ptr<InGameDeckData> deck =
        user && user->inGameUserData() ? user->inGameUserData()->inGameDeckData() : nullptr;
    // The holder's number picks the card: the item under holder 3 gets the card in slot 3 of the
    // ordered deck. The rank gauge is hidden only when ShowRecordedDeckSlot returns true.
    for (const auto& [number, item] : items)
        if (ShowRecordedDeckSlot(*item, deck ? deck->GetCardBySlotInOrderDeck(number) : nullptr))
            item->SetCardRankGaugeParentActive(false);
}

void KingdomReplayInfoPopup::CardSlotSelectEvent() {
    // The click delegate passes no argument, so the card clicked is taken from
    // DeckInfoItem::current(). A slot without a card ends here with a logged error.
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
    // A copy of its own, so the popup does not depend on the chat item that passed the record in.
    _recordData = std::make_shared<const RecordData>(record);
    _recordTime = DateTime::FromUnixMilliseconds(record.recordTime());
    const std::vector<std::shared_ptr<UserData>> users = KROVUtil::MakeInGameUserDataList(record.userList(), nullptr, nullptr);
    std::shared_ptr<UserData> owner, other;
    // The conditional picks which pointer to assign: the user whose number is the owner's goes
    // left, another one goes right. With several others the last one stays. Either pointer can
    // remain null, and the name, level and deck code below allows for that.
    for (const auto& user : users) (user->userNo() == record.ownerUserNo() ? owner : other) = user;
    const auto nickOf = [](const UserData* user) { return user ? user->nickName() : std::string(); };
    const auto levelOf = [](const UserData* user) { return user ? std::to_string(user->level()) : std::string(); };
    ShowReplaySide(_leftUserNick, _leftUserScore, _leftUserTileScore, nickOf(owner.get()), record.alliesCampDestroyCount(),
                   record.alliesTileScore());
    if (_leftUserLevel) _leftUserLevel->SetText(levelOf(owner.get()));
    ShowArenaTier(_leftUserArenaTier, owner.get());
    ShowReplaySide(_rightUserNick, _rightUserScore, _rightUserTileScore, nickOf(other.get()),
                   record.enemiesCampDestroyCount(), record.enemiesTileScore());
    if (_rightUserLevel) _rightUserLevel->SetText(levelOf(other.get()));
    ShowArenaTier(_rightUserArenaTier, other.get());
    ShowDeck(_leftUnitCards, owner.get());
    ShowDeck(_rightUnitCards, other.get());
    const auto showResults = [this](int left, int right) {
        if (_leftUserBattleResultIconComponent) _leftUserBattleResultIconComponent->SetBattleResultIcon(left);
        if (_rightUserBattleResultIconComponent) _rightUserBattleResultIconComponent->SetBattleResultIcon(right);
    };
    // The popup has no separate draw object, so a draw is passed on as 0, for which
    // SetBattleResultIcon shows the draw mark on both sides.
    switch (record.winnerTeamColor()) {
        case TeamColor::NONE: showResults(0, 0); break;
        case TeamColor::Red: showResults(2, 1); break;
        case TeamColor::Blue: showResults(1, 2); break;
    }
    // SetData can run again while the popup is open; stopping first keeps a single timer routine.
    // The start comes last because the routine reads _recordTime, set above.
    StopRoutine(kRecordTimerRoutine);
    StartRoutine(RecordTimer(), kRecordTimerRoutine);
}

// Writes the elapsed time first and waits afterwards, so the label is right as soon as the popup
// is filled. The loop has no end of its own and runs until ClosePopup or the next SetData stops
// it.
engine::Routine KingdomReplayInfoPopup::RecordTimer() {
    while (true) {
        if (_timeLabel)
            _timeLabel->SetText(KROVUtil::GetDisplayElapsedTimeString(TimeSpan::Between(_recordTime, DateTime::UtcNow())));
        co_await engine::WaitSeconds(kTimerSeconds);
    }
}

void KingdomReplayInfoPopup::ClosePopup() {
    // Stopped before the base class closes the popup, so the endless timer does not go on behind a
    // closed one.
    StopRoutine(kRecordTimerRoutine);
    PopupBase::ClosePopup();
}

void KingdomReplayInfoPopup::ReplayWatch() { RefuseWith(kPopupWatchText); }

// Makes the component classes known to the engine's global registry by name. It has to run before
// anything looks one of them up there, and each string must stay the same as the name used for
// that lookup.
void RegisterKingdomReplayChatComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<BattleResultIconComponent>("BattleResultIconComponent");
    registry.Register<KingdomReplayChatItem>("KingdomReplayChatItem");
    registry.Register<KingdomReplayShareChatItem>("KingdomReplayShareChatItem");
    registry.Register<KingdomReplayInfoPopup>("KingdomReplayInfoPopup");
}

}  // namespace krov
