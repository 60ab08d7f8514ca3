#include "replay/RecordRoomView.h"

#include <algorithm>
#include <vector>

#include "battle/field/BattleController.h"
#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVUtil.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/TextMarkup.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/MatchEnums.h"
#include "net/http/GameInfoNetManager.h"
#include "net/protocol/ReplayBattleRecords.h"
#include "replay/RecordSimpleInfo.h"
#include "replay/ReplayNetManager.h"
#include "replay/RequestReplaySharePopup.h"
#include "replay/records/ReplayData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

void Refuse(int uiString) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiString), "Sound/Se/", "failure_sound");
}

bool IsFileListed(uint64_t userNo, const std::string& roomToken) {
    const std::vector<std::string> saved = QVPlayerPrefs::GetList(StorageReplay::SavedListKey(userNo));
    return std::find(saved.begin(), saved.end(), roomToken) != saved.end();
}

int KingdomRequiredLevel() {
    try {
        return TableKingdom::GetRequiredLV(1);
    } catch (const std::exception&) {
        return 0;  // without the table row the level cannot be the reason
    }
}

}  // namespace

void RecordRoomView::OnInitialize() {
    ListViewerBase::OnInitialize();
    SetSimpleInfoGap(kRowGap, ListViewerLineUpType::Vertical, 1);
    if (auto* parent = GetPart<engine::GameObject>(kHomeButtonParent))
        if (auto* home = parent->GetComponentInChildren<engine::UIButton>()) {
            engine::Ref<RecordRoomView> self(this);
            home->onClick.Add([self] {
                if (self) self->HomeButtonClick();
            });
        }
}

void RecordRoomView::OpenView() {
    ListViewerBase::OpenView();
    _isWatchPending = false;
    _isSharePending = false;
    SetSimpleInfoList();
}

void RecordRoomView::SetSimpleInfoList() {
    std::vector<std::shared_ptr<RecordSimpleData>> rows;
    for (auto& replay : StorageReplay::instance().GetReplayTypeToReplayDataList(ReplayType::User))
        if (replay) rows.push_back(std::make_shared<RecordSimpleData>(replay));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->replayData()->recordData().timestamp > b->replayData()->recordData().timestamp;
    });
    SetDataListWithRefresh(ListViewerResponsePacketType::RecordSimpleInfo, &rows, true);
    engine::Ref<RecordRoomView> self(this);
    for (const auto& cell : simpleInfoList()) {
        auto* row = dynamic_cast<RecordSimpleInfo*>(cell.get());
        if (!row) continue;
        row->SetWatchButtonClickAction([self](const std::shared_ptr<RecordSimpleData>& data) {
            if (self) self->RecordSimpleInfoWatchButtonClick(data);
        });
        row->SetShareButtonClickAction([self](const std::shared_ptr<RecordSimpleData>& data) {
            if (self) self->RecordSimpleinfoShareButtonClick(data);
        });
    }
}

void RecordRoomView::RecordSimpleInfoWatchButtonClick(const std::shared_ptr<RecordSimpleData>& row) {
    if (_isWatchPending || !row || !row->replayData()) return;
    const std::shared_ptr<ReplayData> replay = row->replayData();
    const RecordData& record = replay->recordData();
    if (IsWatchRefused(record)) {
        Refuse(1279);
        return SetSimpleInfoList();
    }
    const uint64_t userNo = StorageUser::instance().userNo();
    if (replay->hasBattleData() || IsFileListed(userNo, record.roomToken)) return WatchingReplay(row);
    _isWatchPending = true;
    engine::Ref<RecordRoomView> self(this);
    ReplayNetManager::instance().DownloadReplayBattleData(
        userNo, record.roomToken, record.downloadURL,
        [self, row] {
            if (!self) return;
            self->_isWatchPending = false;
            self->WatchingReplay(row);
        },
        [self] {
            if (self) self->_isWatchPending = false;
        });
}

void RecordRoomView::WatchingReplay(const std::shared_ptr<RecordSimpleData>& row) {
    if (_isWatchPending || !row || !row->replayData()) return;
    const std::shared_ptr<ReplayData> replay = row->replayData();
    const std::string roomToken = replay->recordData().roomToken;
    if (!replay->hasBattleData()) {
        std::optional<Replay::ReplayBattle> battle;
        try {
            battle = StorageReplay::instance().LoadReplayBattleDataLocal(StorageUser::instance().userNo(), roomToken);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("[RecordRoomView] WatchingReplay, ") + error.what());
        }
        if (!battle) {
            Debug::LogError("[RecordRoomView] WatchingReplay, ReplayBattle is null... RoomToken : " + roomToken);
            return;
        }
        replay->SetBattleData(*battle);
    }
    _isWatchPending = true;
    engine::Ref<RecordRoomView> self(this);
    GameInfoNetManager::instance().RequestReplayView(ReplayType::User, roomToken, [self, replay] {
        if (self) self->_isWatchPending = false;
        StorageReplay::instance().SetPlayReplayData(replay);
        StorageBattle::instance().SetBattleModeAndRule(replay->recordData().battleType,
                                                       replay->recordData().battleRule);
        if (BattleController* controller = BattleController::instance())
            controller->SetBattleManager(PlayMode::REPLAY);
        StorageUser::instance().SetUserInGameWealthRecordData();
        SceneChanger::ChangeScene(SceneList::ReplayInGame, true);
    });
}

void RecordRoomView::RecordSimpleinfoShareButtonClick(const std::shared_ptr<RecordSimpleData>& row) {
    if (_isSharePending || !row || !row->replayData()) return;
    const RecordData& record = row->replayData()->recordData();
    const std::shared_ptr<UserData> me = StorageUser::instance().userData();
    if (!me || !me->HasKingdom()) return Refuse(me && me->level() >= KingdomRequiredLevel() ? 1294 : 1293);
    if (record.battleType == BattleModeType::Wave) return Refuse(16);
    if (record.battleType == BattleModeType::KingdomFriendshipBattle) return Refuse(1270);
    if (IsWatchRefused(record)) {
        Refuse(1272);
        return SetSimpleInfoList();
    }
    auto* popup = dynamic_cast<RequestReplaySharePopup*>(PopupBase::GetPopup(UIPopupNo::kRequestReplaySharePopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    engine::Ref<RecordRoomView> self(this);
    const std::shared_ptr<ReplayData> replay = row->replayData();
    popup->SetShareButtonClickAction([self, replay](const std::string& comment) {
        if (self) self->ReplayShare(replay->recordData(), comment);
    });
}

void RecordRoomView::ReplayShare(const RecordData& record, const std::string& comment) {
    if (_isSharePending) return;
    _isSharePending = true;
    engine::Ref<RecordRoomView> self(this);
    const std::string roomToken = record.roomToken;
    GameInfoNetManager::instance().RequestReplayShare(
        ReplayShareType::Kingdom, roomToken, comment, 0,
        [self, roomToken](bool recordNotExist, bool hasPunctuation, bool hasProhibitedWord, bool invalidLength,
                          const std::string& prohibitedWords) {
            if (!self) return;
            self->_isSharePending = false;
            if (recordNotExist) {
                Refuse(1272);
                StorageReplay::instance().RemoveReplayData(ReplayType::User, roomToken);
                return self->SetSimpleInfoList();
            }
            if (!hasPunctuation && !hasProhibitedWord && !invalidLength) return;
            const std::string message = TableUIString::GetUIString(invalidLength ? 1273 : 902);
            if (prohibitedWords.empty())
                return KROVUtil::OnToastMessageAndEffectSound(message, "Sound/Se/", "failure_sound");
            GlobalMessagePopup::instance().OpenDescriptionPopup(GlobalMessagePopup::PopupType::Yes,
                                                                TableUIString::GetUIString(405), message,
                                                                "[F42020FF]" + EscapeMarkup(prohibitedWords));
        });
}

void RecordRoomView::HomeButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
