/*
 * Declares the analytics event types and the manager that sends them. The public Send methods each
 * stand for one game event and mostly go through a few private helpers that share the steps of
 * checking, filling and sending. All of them work on the one dictionary held here, which is why an
 * event must be finished before the next begins. The flags at the end limit the new-user download
 * events to a run in which a registration was reported.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/IAnalytics.h"

namespace krov {

// Declared with their underlying type, so that this header can take them by value without their
// definitions; the type must match the one in each definition.
enum class BattleModeType : int;
enum class GameResult : int;
enum class LoginPlatformType : int;
enum class WealthType : int;

// The kinds of analytics event; the member name is the event's name.
#define KROV_ENUM_AnalyticsLogType(X)                                                                          \
    X(Battle, 1) X(ShopBuy, 2) X(BattleCard, 3) X(IndivisualCardDonate, 4) X(IndivisualCardDonationRequest, 5) \
    X(BattleTraining, 6) X(BattleCancel, 7) X(BattleAIExcept, 8) X(TutorialComplete, 9)                        \
    X(OnlyOne_FirstBattleTry, 10) X(OnlyOne_SecondBattleTry, 11) X(OnlyOne_ThirdBattleTry, 12)                 \
    X(FirstPVPBattleResult, 13) X(TemporaryPackOpen, 14) X(TemporaryPackThrowAway, 15) X(ForceResync, 16)      \
    X(ShopBuyWith, 17) X(OnlyOne_WelcomeBattleTry, 18) X(OnlyOne_WelcomeBattleEnd, 19) X(NewUserRegister, 20)  \
    X(NewUserBundleDownloadStart, 21) X(NewUserBundleDownloadEnd, 22) X(OnlyOne_BundleDownloadStart, 23)       \
    X(OnlyOne_BundleDownloadEnd, 24) X(CannotConnectAllHosts, 25) X(PackOpen, 26) X(StageTry, 27)              \
    X(StageFirstClear, 28) X(RepeatStageTry, 29) X(RepeatStageClear, 30)
// Renaming a member renames the event the back-ends receive. A name that starts with OnlyOne_
// makes the event once-only, with no other code needed.
KROV_DECLARE_ENUM(AnalyticsLogType)

// The one entry point of analytics: names each event, fills its parameters,
// sends once-only events once per account, and forwards every event to each
// ready back-end. Nothing is sent outside LIVE builds (nor in debug ones).
// Main thread only.
class AnalyticsManager : public GSingleton<AnalyticsManager> {
public:
    using AnalyticsLogType = krov::AnalyticsLogType;
    static constexpr std::string_view ANALYTICS_EVENT_NAME_PREFIX = "QUADDLELog_";
    // Must remain ANALYTICS_EVENT_NAME_PREFIX followed by OnlyOne_: SendAnalytics compares it with
    // the full event name, and a mismatch would let once-only events repeat.
    static constexpr std::string_view LOCAL_ONCE_PREFIX = "QUADDLELog_OnlyOne_";
    // Part of the saved key of each once-only event; with another value the old marks are no
    // longer found and the events go out again.
    static constexpr std::string_view SAVE_PREFIX = "Analytics_";

    // Keeps the bare pointer and takes no ownership, so the back-end must live as long as events
    // are sent.
    void AddAnalytics(IAnalytics* analytics);
    static std::string GetEventName(AnalyticsLogType logType);
    void SendAnalytics(AnalyticsLogType logType);
    // Takes the full name as the back-ends will see it; no prefix is added here.
    void SendAnalytics(const std::string& eventName);

    void SendBattleLog(BattleModeType battleModeType, float matchingWaitTime);
    void SendBattleCancelLog(BattleModeType battleModeType, float matchingWaitTime);
    void SendBattleTrainingLog();
    void SendBattleAIExcept();
    // The deck's card table numbers; an absent card is none.
    void SendBattleCardLog(BattleModeType battleModeType, const std::vector<std::optional<int32_t>>& cardTableNos);
    void SendShopBuyLog(int32_t shopItemPackTableNo);
    void SendShopBuyWithLog(int32_t shopItemPackTableNo);
    void SendIndivisualCardDonateLog(int32_t cardTableNo);
    void SendIndivisualCardDonationRequestLog(int32_t cardTableNo);
    void SendTutorialCompleteLog(int32_t tutorialTableNo);
    // The Once methods may be called at every occasion, as the saved mark stops repeats for the
    // same account.
    void SendWelcomeBattleTryOnce() { SendOnce(AnalyticsLogType::OnlyOne_WelcomeBattleTry); }
    void SendWelcomeBattleEndOnce() { SendOnce(AnalyticsLogType::OnlyOne_WelcomeBattleEnd); }
    void SendFirstBattleTryOnce() { SendOnce(AnalyticsLogType::OnlyOne_FirstBattleTry); }
    void SendSecondBattleTryOnce() { SendOnce(AnalyticsLogType::OnlyOne_SecondBattleTry); }
    void SendThirdBattleTryOnce() { SendOnce(AnalyticsLogType::OnlyOne_ThirdBattleTry); }
    void SendFirstPVPBattleResult(GameResult gameResult);
    void SendTemporaryPackOpen(int32_t packTableNo, int64_t candy);
    void SendTemporaryPackThrowAway(int32_t packTableNo, int64_t candy);
    void SendForceResync();
    void SendNewUserRegister(LoginPlatformType loginPlatformType);
    // Sent only after SendNewUserRegister in the same run, and then at most once.
    void SendNewUserBundleDownloadStart();
    void SendNewUserBundleDownloadEnd();
    void SendBundleDownloadStartOnce() { SendOnce(AnalyticsLogType::OnlyOne_BundleDownloadStart); }
    void SendBundleDownloadEndOnce() { SendOnce(AnalyticsLogType::OnlyOne_BundleDownloadEnd); }
    void SendCannotConnectAllHostsLog();
    void SendPackOpen(WealthType wealthType);
    void SendStageTry(int32_t subStoryTableNo);
    void SendStageFirstClear(int32_t subStoryTableNo, int32_t count);
    void SendRepeatStageTry(int32_t subStoryTableNo);
    void SendRepeatStageClear(int32_t subStoryTableNo);
    void SendFirebaseLevelUp_Card(int32_t cardTableNo, int32_t level);
    void SendFirebaseLevelUp_UserLevel(int32_t level);
    void SendFirebaseEarnVirtualCurrency(WealthType wealthType, uint64_t deltaValue);
    void SendFirebaseSpendVirtualCurrency(const std::string& itemName, WealthType wealthType, uint64_t deltaValue);

private:
    // True in LIVE builds without debug; then starts a new event.
    bool IsAnalyticsSendAble();
    void SendOnce(AnalyticsLogType logType);
    void SendWithMode(AnalyticsLogType logType, BattleModeType battleModeType, float matchingWaitTime);
    void SendStage(AnalyticsLogType logType, int32_t subStoryTableNo);
    void SendWithCard(AnalyticsLogType logType, int32_t cardTableNo);
    void SendTemporaryPack(AnalyticsLogType logType, int32_t packTableNo, int64_t candy);
    // Sets `sentFlag` after sending; each event passes its own flag.
    void SendNewUserDownload(AnalyticsLogType logType, bool& sentFlag);
    void Add(const std::string& key, AnalyticsValue value) { _analyticsDataDictionary.Set(key, std::move(value)); }

    // Not owned; holds no null and no duplicate, and events go out in the order of registration.
    std::vector<IAnalytics*> _analyticsList;
    // The parameters of the event being built. They stay after a send until the next clear.
    AnalyticsDictionary _analyticsDataDictionary;
    // Set by SendNewUserRegister and never saved, so a restart of the game ends the new-user
    // state.
    bool _isNewUser = false;
    bool _isNewUserBundleDownloadStartSend = false;
    bool _isNewUserBundleDownloadEndSend = false;
};

}  // namespace krov
