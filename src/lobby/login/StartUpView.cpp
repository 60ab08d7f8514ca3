/*
 * Takes a signed-in player from the bundle address to the next scene, as a chain of callbacks in
 * which each reply starts the following step. The address starts the bundle loader, and the end of
 * loading clears the cached tables and stores before the user's state is requested. That reply
 * refills the stores, then leads to a battle resume, the synopsis or the lobby. Update stands
 * apart from the chain and only mirrors the loader's progress on screen. Callbacks that can arrive
 * late hold a Ref to the view and test it before use. Failures of the address or the download end
 * in a popup that quits the application.
 */
#include "lobby/login/StartUpView.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/AssetBundleLoader.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/LocalPushManager.h"
#include "framework/PlatformInfoManager.h"
#include "framework/ProgressingComponent.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/ServerType.h"
#include "lobby/login/ViewParts.h"
#include "lobby/options/GameOptionController.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/UserRequests.h"
#include "net/socket/MatchmakingManager.h"
#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/MessageServerManager.h"
#include "rules/LocalAlarms.h"
#include "state/BuffDataManager.h"
#include "state/StorageEvent.h"
#include "state/StorageNotice.h"
#include "state/StorageReplay.h"
#include "state/StorageShop.h"
#include "state/StorageUnit.h"
#include "state/StorageUnitStat.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/core/LanguageSelection.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableInGameConfig.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"
#include "wire/protocol/BattleResponses.h"

namespace krov {

namespace {

using namespace viewparts;
constexpr auto NumberedChild = viewparts::Numbered;

// Child numbers of the view's panels in the scene layout, looked up through Part. They must match
// the layout, as nothing else ties a panel to its role.
enum Parts : int { kWaitCheckDownloadFileSize = 1, kDownloadAllow = 2, kDownloadProgress = 10, kTutorialSkip = 100 };

// The local push row of a collectable event-quest reward.
constexpr int kEventQuestRewardPushNo = 22;

std::string UI(int no) { return UpperServices::UIString(no); }

// The popup has a single button, and pressing it quits, so callers simply return after opening it.
void QuitPopup(int text) {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UI(405), UI(text), UI(260),
                                             [] { engine::Engine::Current().Quit(); });
}

// Megabytes with at most two decimals ("0.##"), halves rounded away from zero.
std::string Megabytes(uint64_t bytes) {
    // Rounding happens before printing, on hundredths of a megabyte: 1572864 bytes give 1.5,
    // printed as "1.50" and trimmed to "1.5". The point stops the trimming of zeros, so 10
    // megabytes go from "10.00" to "10." and then to "10", never to "1".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(static_cast<double>(bytes) / 1024 / 1024 * 100) / 100);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A missing object or one without a button is passed over, so a layout that lacks a button still
// initialises.
void OnClick(engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::UIButton>()) button->onClick.Add(std::move(action));
}

}  // namespace

void StartUpUIRoot::Start() { _startUpUIList = InitializeSceneViews<StartUpUIBase>(gameObject()); }

engine::GameObject* StartUpView::Part(int no) const { return NumberedChild(&gameObject(), no); }

void StartUpView::OnInitialize() {
    // The progress bar is optional: without it Update returns early and the download runs with
    // nothing shown.
    if (engine::GameObject* progress = Part(kDownloadProgress)) {
        _progress = progress->GetComponent<ProgressingComponent>();
        if (_progress) _progress->Initialize({});
    }
    // The panels start hidden and are raised by the step that needs them, whatever state the
    // layout was saved in.
    SetActive(Part(kWaitCheckDownloadFileSize), false);
    SetActive(Part(kDownloadAllow), false);
    SetActive(Part(kTutorialSkip), false);
    SetActive(NumberedChild(Part(kTutorialSkip), 10), false);
    engine::GameObject* buttons = NumberedChild(Part(kDownloadAllow), 100);
    OnClick(NumberedChild(buttons, 1), [this] { DownloadAllowOkButtonClick(); });
    OnClick(NumberedChild(buttons, 2), [this] { DownloadAllowCancelButtonClick(); });
    OnClick(NumberedChild(Part(kTutorialSkip), 1), [this] { TutorialProceedButtonClick(); });
    OnClick(NumberedChild(Part(kTutorialSkip), 2), [this] { TutorialSkipButtonClick(); });
}

void StartUpView::Start() {
    StorageReplay::instance().DeleteAllReplayRecordDataFile();
    HTTPRequest request("version/bundle");
    request.EncodeInt("osType", static_cast<int>(PlatformInfoManager::GetCurrentOSType()));
    engine::Ref<StartUpView> self(this);
    // The reply may come after the scene is gone, which is why the callback goes through self and
    // not this. Without a handler no request is sent and the chain does not start.
    if (LoginHTTPHandler_Clone* handler = LoginHTTPHandler::instance())
        handler->SendRequest(
            std::move(request),
            [self](const HTTPResponse& res, const HTTPHandlerBase::Param&) {
                if (self) self->ResponseBundleVersion(res);
            },
            {}, "ResponseBundleVersion");
}

void StartUpView::ResponseBundleVersion(const HTTPResponse& res) {
    // An address the client cannot read is no address.
    std::optional<std::string> url;
    // A decode error is logged and leaves url unset, so the one check below covers a missing, an
    // unreadable and an empty address alike.
    try {
        if (!res.IsEmpty({"url"})) url = res.DecodeStr({"url"});
    } catch (const HTTPDecodeError& e) {
        Debug::LogError(std::string("[StartUpView] ResponseBundleVersion, ") + e.what());
    }
    if (!url || url->empty()) {
        QuitPopup(712);
        return;
    }
    AssetBundleLoader* loader = AssetBundleLoader::instance();
    if (!loader) return;
    // Raised before the loader is called because each of the three callbacks lowers it. Raising it
    // afterwards could leave it on screen if a callback ran during the call.
    SetActive(Part(kWaitCheckDownloadFileSize), true);
    engine::Ref<StartUpView> self(this);
    loader->LoadAssetBundles(
        [self] {
            if (self) self->OnLoadFinished();
        },
        [self] {
            if (self) self->OnDownloadError();
        },
        [self](uint64_t amount, AssetBundleLoader::Action allow) {
            if (self) self->OnNeedToDownload(amount, std::move(allow));
        },
        *url);
}

// Called once the download may begin: at once when no consent is needed, otherwise from the OK
// button.
void StartUpView::SendBundleDownloadStart() {
    AnalyticsManager::instance().SendNewUserBundleDownloadStart();
    AnalyticsManager::instance().SendBundleDownloadStartOnce();
}

void StartUpView::OnNeedToDownload(uint64_t amount, std::function<void()> allow) {
    SetActive(Part(kWaitCheckDownloadFileSize), false);
    AssetBundleLoader* loader = AssetBundleLoader::instance();
    // Without a need for consent the download starts here. Otherwise allow is kept, and the loader
    // waits until the player presses OK.
    if (!loader || !loader->isShowAssetBundleDownloadSizePopup()) {
        SendBundleDownloadStart();
        if (allow) allow();
        return;
    }
    if (engine::GameObject* label = NumberedChild(Part(kDownloadAllow), 1))
        if (auto* text = label->GetComponent<engine::UILabel>())
            text->SetText(TextFormat::Format(UI(935), {Megabytes(amount)}, TextFormat::MissingArgument::Empty));
    _downloadAllowOkButtonAction = std::move(allow);
    SetActive(Part(kDownloadAllow), true);
}

void StartUpView::DownloadAllowOkButtonClick() {
    // The action is taken out and the member emptied before the call, so a second press finds
    // nothing to run and cannot start the download again. The explicit reset matters because a
    // moved-from std::function has no guaranteed state.
    std::function<void()> allow = std::move(_downloadAllowOkButtonAction);
    _downloadAllowOkButtonAction = {};
    if (allow) allow();
    SetActive(Part(kDownloadAllow), false);
    SendBundleDownloadStart();
}

// The scene cannot go on without the bundles, so refusing the download leaves the application.
void StartUpView::DownloadAllowCancelButtonClick() { engine::Engine::Current().Quit(); }

void StartUpView::OnDownloadError() {
    SetActive(Part(kWaitCheckDownloadFileSize), false);
    QuitPopup(710);
}

void StartUpView::Update() {
    AssetBundleLoader* loader = AssetBundleLoader::instance();
    if (!_progress || !loader) return;
    const auto& info = loader->assetBundleDownloadInfo();
    // Also reached before a download starts and after it ends, so the bar is visible only while
    // bundles are coming in.
    if (!info.isDownloadAssetBundle()) {
        SetActive(&_progress->gameObject(), false);
        return;
    }
    SetActive(Part(kWaitCheckDownloadFileSize), false);
    SetActive(&_progress->gameObject(), true);
    // Progress is a fraction from 0 upwards, and a negative value is shown as 0.
    const float p = std::max(0.0f, info.currentDownloadAssetBundleProgress());
    _progress->SetGageSliderValue(p);
    // The description is set once, when progress first rises above zero, and not again on later
    // frames.
    if (!_isActiveDesc && p * 100 > 0) {
        _progress->SetGageDesc(UI(1056));
        _isActiveDesc = true;
    }
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f", p * 100);
    // The order counts from 0, hence the added 1: order 1 of 5 bundles at 0.5 reads "2 / 5
    // [50.0%]".
    _progress->SetGageStringValue(std::to_string(info.currnetDownloadAssetBundleOrder() + 1) + " / " +
                                  std::to_string(info.totalDownloadAssetBundleCount()) + " [" + percent + "%]");
}

void StartUpView::OnLoadFinished() {
    SetActive(Part(kWaitCheckDownloadFileSize), false);
    SettingDatas();
    AnalyticsManager::instance().SendNewUserBundleDownloadEnd();
    AnalyticsManager::instance().SendBundleDownloadEndOnce();
}

// Drops what was read before the bundles were in place, then asks for the user's state. The
// clearing must come before the request, or the reply's data could be wiped after it was applied.
// StorageUser is not cleared, since its key and user number identify the player in that request.
void StartUpView::SettingDatas() {
    ResourceLoader::ReleaseAllResource();
    // The language has to be read before the tables are cleared, so that it can be handed on
    // afterwards to be applied again.
    const LocalizingNations before = StringTableLoader::instance().localizing();
    TableSingletonManager::ClearAllTableSingleton();
    LanguageSelection::ApplyAfterTableClear(engine::Engine::Current().prefs(), before);
    TableCustomDataManager::ClearTableCustomDataList();
    KingdomDataPoolManager::instance().ClearAllData();
    LeagueDataManager::instance().ClearAllData();
    TrophyDataManager::instance().ClearAllData();
    WorldRaidDataManager::instance().ClearAllData();
    UserDataPoolManager::instance().ClearData();
    BuffDataManager::instance().ClearData();
    StorageShop::instance().ClearFlag();
    StorageUnit::instance().ClearData();
    StorageUnitStat::instance().ClearData();
    if (SignInStory* story = SignInStory::Installed()) story->ClearStoryState();
    StorageUser& user = StorageUser::instance();
    engine::Ref<StartUpView> self(this);
    UserRequests::instance().RequestMyInfo(user.key(), user.userNo(), [self](const HTTPResponse& res) {
        if (self) self->ResponseMyInfo(res);
    });
}

void StartUpView::ResponseMyInfo(const HTTPResponse& res) {
    // A reply the client cannot read stops here, logged, and nothing goes on
    // half-applied. The scene has no way on without it: the player is told
    // as of any unreadable reply and goes back to the login from there.
    try {
        ApplyMyInfo(res);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[StartUpView] ResponseMyInfo, the reply is not applied: ") + e.what());
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UI(405), UI(470), UI(311), [] {
            if (GameHTTPHandler_Clone* handler = GameHTTPHandler::instance()) handler->ChangeToLoginScene();
        });
    }
}

// Stores the reply part by part. Parts guarded by IsEmpty are optional, and their stores are left
// alone when the reply lacks them. An exception leaves this method for ResponseMyInfo, which logs
// it and offers the way back to the login.
void StartUpView::ApplyMyInfo(const HTTPResponse& res) {
    StorageUser& user = StorageUser::instance();
    ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, res.DecodeStr({"serverTime"}).value_or(""));
    user.SetUserData(res);
    // An absent value is passed as none and not as 0, so the story can tell a player without the
    // field from one whose value is 0.
    if (SignInStory* story = SignInStory::Installed())
        story->RestoreTutorial(res.IsEmpty({"completedTutorial"})
                                   ? std::nullopt
                                   : std::optional<int>(res.DecodeInt({"completedTutorial"})));
    if (!res.IsEmpty({"shop"})) StorageShop::instance().SetShopData(res.At({"shop"}), true);
    if (!res.IsEmpty({"contents"})) {
        if (!res.IsEmpty({"contents", "on"})) StorageEvent::instance().SetContentsOnData(res.At({"contents", "on"}));
        if (!res.IsEmpty({"contents", "events"}))
            StorageEvent::instance().SetContentsEventData(res.At({"contents", "events"}));
    }
    if (!res.IsEmpty({"shopItemLimits"})) user.SetShopItemLimitDataList(res.At({"shopItemLimits"}));
    if (!res.IsEmpty({"shopItemActLimits"})) user.SetShopItemActLimitDataList(res.At({"shopItemActLimits"}));
    const bool enablePush = res.DecodeBool({"enablePush"});
    GameOptionController::instance().SetPushNotificationEnable(enablePush);
    if (LocalPushManager* push = LocalPushManager::instance()) push->isLocalPushEnable(enablePush);
    // The server addresses are asked of the user, so this has to follow SetUserData.
    if (auto* message = MessageServerManager::instance()) message->Initialize(user.MessageServerAddress());
    if (auto* matchmaking = MatchmakingServerManager::instance())
        matchmaking->Initialize(user.MatchmakingServerAddress());
    StorageNotice::instance().SetCurrNoticeNo(res.DecodeInt({"currNoticeNo"}));
    StorageNotice::instance().SetCurrPatchNoteNo(res.DecodeInt({"currPatchNoteNo"}));
    if (auto me = user.userData()) {
        me->setIsInLeague(res.DecodeBool({"isInLeague"}));
        me->setIsInWorldRaid(res.DecodeBool({"isInWorldRaid"}));
        me->setIsInTrophy(res.DecodeBool({"isInTrophy"}));
    }
    if (!res.IsEmpty({"loginReward"})) user.SetConnectionReward(res.At({"loginReward"}));
    if (!res.IsEmpty({"renewalRewards"})) user.SetRenewalRewardData(res.At({"renewalRewards"}));

    // Checked after the stores are filled, so a resumed battle finds the user's state in place. A
    // resume returns here: the pause action is not registered, and no scene change is made until
    // the battle server answers.
    if (auto resume = PVPReconnectData::ConvertToData(res)) {
        ResumeBattle(*resume);
        return;
    }
    if (LocalPushManager* push = LocalPushManager::instance())
        push->SetPushAddWhenApplicationPauseAction({this, "AddEventQuestRewardPush", &AddEventQuestRewardPush});
    CheckTutorial();
}

void StartUpView::AddEventQuestRewardPush() {
    // The old entry is removed first, so repeated pauses do not pile up reminders, and a reward
    // collected since the last pause leaves none behind.
    KROVUtil::RemoveLocalPushData(kEventQuestRewardPushNo);
    if (StorageUser::instance().userData() && StorageUser::instance().HasGetReceiveAbleEventQuestData())
        KROVUtil::AddLocalPushData(kEventQuestRewardPushNo, 0);
}

std::optional<StartUpView::PVPReconnectData> StartUpView::PVPReconnectData::ConvertToData(const HTTPResponse& res) {
    // A reply without data, without the flag or with the flag false means no resume. Past this
    // point a missing field falls back to 0 or an empty string, so the caller gets a value even
    // from a sparse reply.
    if (res.IsDataNull() || res.IsEmpty({"isRestart"}) || !res.DecodeBool({"isRestart"})) return std::nullopt;
    PVPReconnectData data;
    data.pvpPort = res.IsEmpty({"port"}) ? 0 : res.DecodeInt({"port"});
    if (!res.IsEmpty({"hosts"}))
        for (const HTTPResponse& host : res.DecodeArr({"hosts"})) {
            if (host.IsDataNull()) continue;
            // The reply carries one port for the whole list, and it is copied into each host: port
            // 9000 with two hosts gives two entries on 9000. Null entries are skipped, so the list
            // may end up shorter than the reply's, or empty.
            data.pvpHostInfoDataList.push_back(
                {host.IsEmpty({"host"}) ? "" : host.DecodeStr({"host"}).value_or(""), data.pvpPort,
                 host.IsEmpty({"addressFamily"}) ? 0 : host.DecodeInt({"addressFamily"})});
        }
    data.roomIndex = res.IsEmpty({"roomNo"}) ? 0 : res.DecodeUInt64({"roomNo"});
    data.battleToken = res.IsEmpty({"token"}) ? "" : res.DecodeStr({"token"}).value_or("");
    data.battleModeType =
        static_cast<BattleModeType>(res.IsEmpty({"battleModeType"}) ? 0 : res.DecodeInt({"battleModeType"}));
    data.battleRuleTableNo = res.IsEmpty({"battleRule"}) ? 0 : res.DecodeInt({"battleRule"});
    data.isRestart = true;
    return data;
}

void StartUpView::ResumeBattle(const PVPReconnectData& resume) {
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    if (!matchmaking) return;
    // Registered before StartGame, so that the server's answer finds its listener.
    matchmaking->AddPVPResponseAction(
        MatchmakingManager::PVPResponseAction::Bind<&StartUpView::ProcessReconnectPVPResponse>(this));
    matchmaking->StartGame(resume.pvpHostInfoDataList, resume.battleToken, resume.battleModeType,
                           resume.battleRuleTableNo, true);
}

bool StartUpView::IsResumeRefused(const Protocol::Response& response) {
    using Protocol::ErrorCode;
    // These errors refuse by themselves. Any other error code falls through to the matching
    // status, so a response with a different error is still refused when its status is WAIT or
    // CANCEL, and is not refused when it carries no matching.
    switch (response.Error) {
        case ErrorCode::MATCHING_FAILED:
        case ErrorCode::ROOM_NOT_EXIST:
        case ErrorCode::CANT_ENTER_THIS_ROOM:
        case ErrorCode::CLOSE_BY_ANORMAL_ACTIVITY:
            return true;
        default:
            break;
    }
    if (!response.Matching) return false;
    const Protocol::GameStatus status = response.Matching->Status;
    return status == Protocol::GameStatus::WAIT || status == Protocol::GameStatus::CANCEL;
}

void StartUpView::ProcessReconnectPVPResponse(const Protocol::Response& response) {
    // Goes straight to the lobby, past the synopsis check that a normal start makes.
    if (IsResumeRefused(response)) SceneChanger::ChangeScene(SceneList::Lobby, true);
}

void StartUpView::CheckTutorial() {
    SetActive(Part(kTutorialSkip), false);
    CheckSynopsisAndChangeScene(SceneList::Lobby);
}

void StartUpView::TutorialProceedButtonClick() { StartTutorialAt(TutorialSkipType::Section1); }
void StartUpView::TutorialSkipButtonClick() { StartTutorialAt(TutorialSkipType::SkipBattleTutorial); }

// The step is stored before CheckTutorial changes the scene. If the section table or the story is
// absent the step stays as it was, and the player still moves on.
void StartUpView::StartTutorialAt(TutorialSkipType section) {
    using Sections = TableCustomDataManager::TutorialSectionTableNoData;
    if (auto sections = TableCustomDataManager::GetTableCustomData<Sections>(
            TableCustomDataManager::kTutorialSectionTableNoData))
        if (SignInStory* story = SignInStory::Installed())
            story->SetNormalTutorialStep(sections->GetTutorialStartTableNo(section));
    CheckTutorial();
}

void StartUpView::CheckSynopsisAndChangeScene(SceneList nextScene) {
    // The flag is kept per user: user number 42 reads "42_SYNOPSIS_INTRO", so another account on
    // the same device has its own. It is only read here. When it is set, the config is not
    // consulted; when it is not, a missing config row means no synopsis.
    const std::string key = std::to_string(StorageUser::instance().userNo()) + SYNOPSIS_POSTFIX;
    bool synopsis = false;
    if (!QVPlayerPrefs::GetBool(key, false)) {
        const auto* config = TableInGameConfig::GetData(1);
        synopsis = config && config->isViewingPrologueAfterAB();
    }
    if (synopsis) {
        // The synopsis takes the place of nextScene, so the destination is handed to the story
        // before the change.
        if (SignInStory* story = SignInStory::Installed()) story->SetSynopsisNextScene(nextScene);
        SceneChanger::ChangeScene(SceneList::Synopsis, true);
        return;
    }
    SceneChanger::ChangeScene(nextScene, true);
}

}  // namespace krov
