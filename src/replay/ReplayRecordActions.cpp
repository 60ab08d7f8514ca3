/*
 * Drives a list of replay records. ShowRecords fills it and ties the buttons of its rows to Watch
 * and Share. Watch goes on to WatchingReplay at once when the battle data is at hand, or else
 * through a download whose callback leads there; WatchingReplay requests the view and changes the
 * scene in the reply. Share opens a popup that leads to ReplayShare. _isWatchPending and
 * _isSharePending hold back a second request while one is out, and callbacks test the owner before
 * they touch this object.
 */
#include "replay/ReplayRecordActions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/field/BattleController.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/PlayMode.h"
#include "net/http/ReplayRequests.h"
#include "replay/RecordSimpleInfo.h"
#include "replay/ReplayNetManager.h"
#include "replay/RequestReplaySharePopup.h"
#include "rules/Feedback.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/ListViewer.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace krov {

namespace {

void Refuse(int uiString) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiString), "Sound/Se/", "failure_sound");
}

// The room token is also the file name given to the download, so it is what the saved list is
// searched for.
bool IsFileListed(uint64_t userNo, const std::string& roomToken) {
    const std::vector<std::string> saved = QVPlayerPrefs::GetList(StorageReplay::SavedListKey(userNo));
    return std::find(saved.begin(), saved.end(), roomToken) != saved.end();
}

}  // namespace

// Callbacks take a live owner as proof that this object is alive too, so it must exist for at
// least as long as its owner does.
ReplayRecordActions::ReplayRecordActions(engine::Component& owner, Options options)
    : _owner(&owner), _options(std::move(options)) {}

void ReplayRecordActions::ShowRecords(ListViewerComponent& list, ReplayType type) {
    std::vector<std::shared_ptr<RecordSimpleData>> rows;
    for (auto& replay : StorageReplay::instance().GetReplayTypeToReplayDataList(type))
        if (replay) rows.push_back(std::make_shared<RecordSimpleData>(replay));
    // Newest first. The sort is stable, so records with equal times keep the order of the stored
    // list.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->replayData()->recordData().recordTime() > b->replayData()->recordData().recordTime();
    });
    list.SetDataListWithRefresh(ListViewerResponsePacketType::RecordSimpleInfo, &rows, true);
    // The actions are set on the list's cells after the refresh; a cell of another type fails the
    // cast and is passed over.
    for (const auto& cell : list.simpleInfoList())
        if (auto* row = dynamic_cast<RecordSimpleInfo*>(cell.get())) {
            row->SetWatchButtonClickAction([owner = _owner, this](const std::shared_ptr<RecordSimpleData>& data) {
                if (owner) Watch(data);
            });
            row->SetShareButtonClickAction([owner = _owner, this](const std::shared_ptr<RecordSimpleData>& data) {
                if (owner) Share(data);
            });
        }
}

void ReplayRecordActions::Watch(const std::shared_ptr<RecordSimpleData>& row) {
    if (IsWatchPending()) return;
    const std::shared_ptr<ReplayData> replay = row->replayData();
    const RecordData& record = replay->recordData();
    if (IsWatchRefused(record)) {
        Refuse(1279);
        return RecordsChanged();
    }
    // Data in memory or a listed file needs no download; WatchingReplay reads the file when the
    // data is not attached yet.
    if (replay->hasBattleData() || IsFileListed(StorageUser::instance().userNo(), record.roomToken()))
        return WatchingReplay(row);
    // The watch waits while the routine runs, which ends with the download whether it stored the file or not.
    _download = StartDownload(row);
}

// Gives an empty handle when there is no manager to run the download.
engine::RoutineHandle ReplayRecordActions::StartDownload(const std::shared_ptr<RecordSimpleData>& row) {
    ReplayNetManager* manager = ReplayNetManager::instance();
    if (!manager) {
        Debug::LogError(_options.logTag + " RecordSimpleInfoWatchButtonClick, no ReplayNetManager to download with");
        return {};
    }
    const RecordData& record = row->replayData()->recordData();
    const uint64_t userNo = StorageUser::instance().userNo();
    // The row is captured as a shared pointer, so its record lives through the download even if
    // the list is filled anew meanwhile.
    ReplayNetManager::Callback downloaded = [owner = _owner, this, row] {
        if (owner) WatchingReplay(row);
    };
    // Both ways run the same sequence under the same routine name on the manager; they differ only
    // in whether the manager or this method calls StartRoutine.
    if (!_options.startsDownloadRoutine)
        return manager->DownloadReplayBattleData(userNo, record.roomToken(), record.downloadURL(), std::move(downloaded));
    return manager->StartRoutine(
        manager->DownloadReplayDataSequence(userNo, record.roomToken(), record.downloadURL(), std::move(downloaded)),
        ReplayNetManager::kDownloadRoutine);
}

void ReplayRecordActions::WatchingReplay(const std::shared_ptr<RecordSimpleData>& row) {
    // This is reached from a button press and from a finished download, so the flag is tested here
    // and not only in Watch.
    if (_isWatchPending) return;
    const std::shared_ptr<ReplayData> replay = row->replayData();
    const std::string roomToken = replay->recordData().roomToken();
    // A failed attach returns before the flag is raised, so it does not block a later watch.
    if (!replay->hasBattleData() &&
        !StorageReplay::instance().AttachLocalReplayBattleData(*replay, StorageUser::instance().userNo(), _options.logTag))
        return;
    // Raised before the request goes out, so that a reply that came within the call would still
    // find it set and lower it afterwards.
    _isWatchPending = true;
    ReplayRequests::instance().RequestReplayView(
        ReplayType::User, roomToken,
        [owner = _owner, this, replay] {
            if (owner) _isWatchPending = false;
            // From here on the steps need no owner: the replay is held by the lambda and the rest
            // goes through shared instances, so the scene changes even if the list has been
            // closed.
            StorageReplay::instance().SetPlayReplayData(replay);
            const RecordData& watched = replay->recordData();
            // The scene change must stay last: ReplayInGameUIRoot::Initialize picks its HUD by
            // this battle mode and expects the replay's manager in BattleController.
            StorageBattle::instance().SetBattleModeAndRule(watched.battleMode(), watched.battleRuleTableNo());
            if (BattleController* controller = BattleController::instance())
                controller->SetBattleManager(PlayMode::REPLAY);
            StorageUser::instance().SetUserInGameWealthRecordData();
            SceneChanger::ChangeScene(SceneList::ReplayInGame, true);
        },
        [owner = _owner, this] {
            // A failed request only lowers the flag, which lets the user try again.
            if (owner) _isWatchPending = false;
        });
}

void ReplayRecordActions::Share(const std::shared_ptr<RecordSimpleData>& row) {
    if (_isSharePending) return;
    const RecordData& record = row->replayData()->recordData();
    if (_options.shareChecksKingdomAndWave) {
        const std::shared_ptr<UserData> me = StorageUser::instance().userData();
        // Without a kingdom the message depends on the level: 1294 once it has reached
        // GetRequiredLV(1), 1293 below that or when there is no user data.
        if (!me || !me->HasKingdom()) return Refuse(me && me->level() >= TableKingdom::GetRequiredLV(1) ? 1294 : 1293);
        if (record.battleMode() == BattleModeType::Wave) return Refuse(16);
    }
    // This check applies whatever the options say, unlike the two above.
    if (record.battleMode() == BattleModeType::KingdomFriendshipBattle) return Refuse(1270);
    if (IsWatchRefused(record)) {
        Refuse(1272);
        return RecordsChanged();
    }
    auto* popup = PopupBase::GetPopup<RequestReplaySharePopup>(UIPopupNo::kRequestReplaySharePopup);
    if (!popup) {
        Debug::LogError(_options.logTag + " RecordSimpleinfoShareButtonClick, the share popup is gone");
        return;
    }
    popup->OpenDefaultPopup();
    // The action runs after Share has returned, so it captures the replay itself; `record` is only
    // a reference into it.
    popup->SetShareButtonClickAction([owner = _owner, this, replay = row->replayData()](const std::string& comment) {
        if (owner) ReplayShare(replay->recordData(), comment);
    });
}

void ReplayRecordActions::ReplayShare(const RecordData& record, const std::string& comment) {
    // Tested again because the popup's action can come long after the test in Share.
    if (_isSharePending) return;
    _isSharePending = true;
    // Copied because the reply may come when `record` is no longer valid.
    const std::string roomToken = record.roomToken();
    ReplayRequests::instance().RequestReplayShare(
        ReplayShareType::Kingdom, roomToken, comment, 0,
        [owner = _owner, this, roomToken](bool recordNotExist, bool hasPunctuation, bool hasProhibitedWord,
                                          bool invalidLength, const std::string& prohibitedWords) {
            if (!owner) return;
            // Lowered before the answer is looked at, so sharing is open again on each of the ways
            // out below.
            _isSharePending = false;
            if (recordNotExist) {
                Refuse(1272);
                // The record is removed from the store before RecordsChanged is called, so whoever
                // reacts to the change no longer finds it there.
                StorageReplay::instance().RemoveReplayData(ReplayType::User, roomToken);
                return RecordsChanged();
            }
            if (!hasPunctuation && !hasProhibitedWord && !invalidLength) {
                if (_options.shared) _options.shared();
                return;
            }
            // The length takes precedence: with invalidLength and hasProhibitedWord both set, text
            // 1273 is chosen, and 902 stands for the other two cases.
            const std::string message = TableUIString::GetUIString(invalidLength ? 1273 : 902);
            // A toast is enough when there are no words to name; otherwise a popup lists them
            // under the message.
            if (prohibitedWords.empty())
                return KROVUtil::OnToastMessageAndEffectSound(message, "Sound/Se/", "failure_sound");
            GlobalMessagePopup::instance().OpenDescriptionPopup(GlobalMessagePopup::PopupType::Yes,
                                                                TableUIString::GetUIString(405), message,
                                                                "[F42020FF]" + prohibitedWords);
        },
        [owner = _owner, this] {
            if (owner) _isSharePending = false;
        });
}

}  // namespace krov
