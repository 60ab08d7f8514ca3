/*
 * Builds analytics events in one shared parameter dictionary and hands them to the registered
 * back-ends. A typical send passes the build check in IsAnalyticsSendAble, which also empties the
 * dictionary, then adds its parameters and calls SendAnalytics, so these steps must stay in that
 * order. The enum overload turns a log type into a prefixed name for the string overload, which
 * filters once-only events and loops over the back-ends. The dictionary is not emptied after a
 * send, so a method that sends several events clears it in between.
 */
#include "framework/AnalyticsManager.h"

#include <algorithm>
#include <charconv>

#include "framework/Debug.h"
#include "framework/PlatformGameHooks.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/WealthType.h"

namespace krov {

std::string AnalyticsValue::ToText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Bool needs its own branch: std::to_string would turn true into "1" instead of
            // "True".
            if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, EnumValue>)
                return v.name;
            else if constexpr (std::is_floating_point_v<T>) {
                // to_chars gives the shortest text that reads back as the same value, so 0.5
                // becomes "0.5" where std::to_string would give "0.500000". It writes no
                // terminator, so the string is cut at the returned end pointer.
                char buffer[32];
                return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
            } else
                return std::to_string(v);
        },
        value_);
}

namespace {

std::string Prefixed(std::string_view name) { return std::string(AnalyticsManager::ANALYTICS_EVENT_NAME_PREFIX) + std::string(name); }

}  // namespace

void AnalyticsManager::AddAnalytics(IAnalytics* analytics) {
    // Null is ignored, and so is a back-end already listed, which would otherwise receive each
    // event twice.
    if (!analytics || std::find(_analyticsList.begin(), _analyticsList.end(), analytics) != _analyticsList.end()) return;
    _analyticsList.push_back(analytics);
}

std::string AnalyticsManager::GetEventName(AnalyticsLogType logType) { return Prefixed(EnumName(logType)); }

// More than a test: a true result has also emptied the dictionary. Call it before the first Add of
// an event, since a call between Add and SendAnalytics would lose the parameters. On false the
// dictionary keeps its old content.
bool AnalyticsManager::IsAnalyticsSendAble() {
    const QVConfigHandler& config = QVConfigHandler::instance();
    if (!config.IsLive() || config.IsDebug()) return false;
    _analyticsDataDictionary.clear();
    return true;
}

// Neither overload checks the build or clears old parameters; the caller must have passed
// IsAnalyticsSendAble first.
void AnalyticsManager::SendAnalytics(AnalyticsLogType logType) {
    if (!_analyticsList.empty()) SendAnalytics(GetEventName(logType));
}

void AnalyticsManager::SendAnalytics(const std::string& eventName) {
    // Returns before the once-only mark is written, so an event is not used up while no back-end
    // is registered.
    if (_analyticsList.empty()) return;
    if (eventName.starts_with(LOCAL_ONCE_PREFIX)) {
        // The user number makes the mark one per account: for user 42 the first battle try is
        // saved as "Analytics_QUADDLELog_OnlyOne_FirstBattleTry42".
        const std::string onceKey = std::string(SAVE_PREFIX) + eventName + std::to_string(PlatformGame::UserNo());
        if (QVPlayerPrefs::GetBool(onceKey)) {
            Debug::LogErrorOnLocal("[AnalyticsManager] SendAnalytics, ALREADY SEND");
            return;
        }
        // Marked before sending: the event counts as sent even when no listed back-end is ready.
        QVPlayerPrefs::SetBool(onceKey, true);
    }
    for (IAnalytics* analytics : _analyticsList) {
        // A back-end that is not ready misses this event; nothing here queues it for later.
        if (!analytics->IsAnalyticsReady()) continue;
        analytics->SendAnalytics(eventName, _analyticsDataDictionary);
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::Log("[AnalyticsManager] SendAnalytics, " + eventName + ", to " + analytics->AnalyticsName());
    }
}

// Sends an event without parameters. The once-only rule does not come from here but from the
// event's name: a type whose name lacks OnlyOne_, such as ForceResync, goes out at every call.
void AnalyticsManager::SendOnce(AnalyticsLogType logType) {
    if (IsAnalyticsSendAble()) SendAnalytics(logType);
}

// Does no build check of its own, so that callers can run IsAnalyticsSendAble exactly once, before
// these Adds.
void AnalyticsManager::SendWithMode(AnalyticsLogType logType, BattleModeType battleModeType, float matchingWaitTime) {
    Add("BattleModeType", battleModeType);
    Add("MatchingTime", matchingWaitTime);
    SendAnalytics(logType);
}

// Sends up to three events for one battle: the full one with mode and waiting time, then one named
// after the mode that carries the tier, then one named after the tier that carries the mode.
// Without user data only the first is sent.
void AnalyticsManager::SendBattleLog(BattleModeType battleModeType, float matchingWaitTime) {
    if (!IsAnalyticsSendAble()) return;
    SendWithMode(AnalyticsLogType::Battle, battleModeType, matchingWaitTime);
    auto user = PlatformGame::User();
    if (!user) return;
    const std::string simple = GetEventName(AnalyticsLogType::Battle) + "Simple_";
    // Without this clear, the mode and waiting time of the first event would go out with the
    // simple one too.
    _analyticsDataDictionary.clear();
    Add("tier", user->tier);
    SendAnalytics(simple + EnumName(battleModeType));
    _analyticsDataDictionary.clear();
    Add("mode", EnumName(battleModeType));
    SendAnalytics(simple + EnumName(user->tier));
}

void AnalyticsManager::SendBattleCancelLog(BattleModeType battleModeType, float matchingWaitTime) {
    if (IsAnalyticsSendAble()) SendWithMode(AnalyticsLogType::BattleCancel, battleModeType, matchingWaitTime);
}

void AnalyticsManager::SendBattleTrainingLog() { SendOnce(AnalyticsLogType::BattleTraining); }

void AnalyticsManager::SendBattleAIExcept() { SendOnce(AnalyticsLogType::BattleAIExcept); }

void AnalyticsManager::SendBattleCardLog(BattleModeType battleModeType,
                                         const std::vector<std::optional<int32_t>>& cardTableNos) {
    if (!IsAnalyticsSendAble()) return;
    // Each present card's number, with a comma after every one but the list's last entry.
    std::string list = "[";
    for (size_t i = 0; i < cardTableNos.size(); ++i) {
        // An absent card leaves no placeholder, so positions in the text need not match deck
        // slots: cards 5, none, 7 give "[5,7]".
        if (!cardTableNos[i]) continue;
        list += std::to_string(*cardTableNos[i]);
        if (i + 1 < cardTableNos.size()) list += ",";
    }
    list += "]";
    Add("DeckCardTableNos", list);
    Add("BattleModeType", battleModeType);
    SendAnalytics(AnalyticsLogType::BattleCard);
}

void AnalyticsManager::SendShopBuyLog(int32_t shopItemPackTableNo) {
    if (!IsAnalyticsSendAble()) return;
    Add("ShopItemPackTableNo", shopItemPackTableNo);
    SendAnalytics(AnalyticsLogType::ShopBuy);
}

void AnalyticsManager::SendShopBuyWithLog(int32_t shopItemPackTableNo) {
    if (!IsAnalyticsSendAble()) return;
    auto pack = PlatformGame::ShopItemPack(shopItemPackTableNo);
    // An unknown pack sends nothing, as both the price and the event name depend on its row.
    if (!pack) return;
    // A cash pack has its store product id as the price text; any other wealth type has its
    // amount.
    Add("price", pack->wealthType == WealthType::Cash ? pack->storeProductId : std::to_string(pack->wealthValue));
    Add("tableNo", shopItemPackTableNo);
    SendAnalytics(EnumName(AnalyticsLogType::ShopBuyWith) + EnumName(pack->wealthType));
}

void AnalyticsManager::SendWithCard(AnalyticsLogType logType, int32_t cardTableNo) {
    if (!IsAnalyticsSendAble()) return;
    Add("CardTableNo", cardTableNo);
    SendAnalytics(logType);
}

void AnalyticsManager::SendIndivisualCardDonateLog(int32_t cardTableNo) {
    SendWithCard(AnalyticsLogType::IndivisualCardDonate, cardTableNo);
}

void AnalyticsManager::SendIndivisualCardDonationRequestLog(int32_t cardTableNo) {
    SendWithCard(AnalyticsLogType::IndivisualCardDonationRequest, cardTableNo);
}

void AnalyticsManager::SendTutorialCompleteLog(int32_t tutorialTableNo) {
    if (!IsAnalyticsSendAble()) return;
    Add("tutorial", tutorialTableNo);
    SendAnalytics(AnalyticsLogType::TutorialComplete);
}

void AnalyticsManager::SendFirstPVPBattleResult(GameResult gameResult) {
    if (!IsAnalyticsSendAble()) return;
    Add("result", EnumName(gameResult));
    SendAnalytics(AnalyticsLogType::FirstPVPBattleResult);
}

void AnalyticsManager::SendTemporaryPack(AnalyticsLogType logType, int32_t packTableNo, int64_t candy) {
    if (!IsAnalyticsSendAble()) return;
    // Both numbers go out as text here, unlike the card and shop events, which add the number
    // itself.
    Add("pack", std::to_string(packTableNo));
    Add("candy", std::to_string(candy));
    SendAnalytics(logType);
}

void AnalyticsManager::SendTemporaryPackOpen(int32_t packTableNo, int64_t candy) {
    SendTemporaryPack(AnalyticsLogType::TemporaryPackOpen, packTableNo, candy);
}

void AnalyticsManager::SendTemporaryPackThrowAway(int32_t packTableNo, int64_t candy) {
    SendTemporaryPack(AnalyticsLogType::TemporaryPackThrowAway, packTableNo, candy);
}

void AnalyticsManager::SendForceResync() { SendOnce(AnalyticsLogType::ForceResync); }

// Sends one event with the login platform as a parameter and a second with the platform in its
// name and no parameters. It also opens the way for the two bundle download events, which need
// _isNewUser.
void AnalyticsManager::SendNewUserRegister(LoginPlatformType loginPlatformType) {
    if (!IsAnalyticsSendAble()) return;
    Add("loginPlatformType", EnumName(loginPlatformType));
    SendAnalytics(AnalyticsLogType::NewUserRegister);
    _analyticsDataDictionary.clear();
    SendAnalytics(GetEventName(AnalyticsLogType::NewUserRegister) + "Simple_" + EnumName(loginPlatformType));
    _isNewUser = true;
}

void AnalyticsManager::SendNewUserDownload(AnalyticsLogType logType, bool& sentFlag) {
    // The flag belongs to the calling event, so start and end are each sent at most once per run,
    // and only after SendNewUserRegister has sent its events in that run.
    if (!IsAnalyticsSendAble() || !_isNewUser || sentFlag) return;
    SendAnalytics(logType);
    sentFlag = true;
}

void AnalyticsManager::SendNewUserBundleDownloadStart() {
    SendNewUserDownload(AnalyticsLogType::NewUserBundleDownloadStart, _isNewUserBundleDownloadStartSend);
}

void AnalyticsManager::SendNewUserBundleDownloadEnd() {
    SendNewUserDownload(AnalyticsLogType::NewUserBundleDownloadEnd, _isNewUserBundleDownloadEndSend);
}

void AnalyticsManager::SendCannotConnectAllHostsLog() { SendOnce(AnalyticsLogType::CannotConnectAllHosts); }

void AnalyticsManager::SendPackOpen(WealthType wealthType) {
    if (!IsAnalyticsSendAble()) return;
    Add("wealthType", EnumName(wealthType));
    SendAnalytics(AnalyticsLogType::PackOpen);
}

void AnalyticsManager::SendStageTry(int32_t subStoryTableNo) {
    if (!IsAnalyticsSendAble()) return;
    // The stage number is part of the name, so each stage is an event of its own: stage 12 gives
    // "QUADDLELog_StageTry12". The repeat events below instead share one name and carry the stage
    // as a parameter.
    SendAnalytics(GetEventName(AnalyticsLogType::StageTry) + std::to_string(subStoryTableNo));
}

void AnalyticsManager::SendStageFirstClear(int32_t subStoryTableNo, int32_t count) {
    if (!IsAnalyticsSendAble()) return;
    Add("count", std::to_string(count));
    SendAnalytics(GetEventName(AnalyticsLogType::StageFirstClear) + std::to_string(subStoryTableNo));
}

void AnalyticsManager::SendStage(AnalyticsLogType logType, int32_t subStoryTableNo) {
    if (!IsAnalyticsSendAble()) return;
    Add("stage", std::to_string(subStoryTableNo));
    SendAnalytics(logType);
}

void AnalyticsManager::SendRepeatStageTry(int32_t subStoryTableNo) { SendStage(AnalyticsLogType::RepeatStageTry, subStoryTableNo); }

void AnalyticsManager::SendRepeatStageClear(int32_t subStoryTableNo) {
    SendStage(AnalyticsLogType::RepeatStageClear, subStoryTableNo);
}

// This and the three methods below use Firebase's standard event and parameter names, which must
// be kept exactly and so take no prefix.
void AnalyticsManager::SendFirebaseLevelUp_Card(int32_t cardTableNo, int32_t level) {
    if (!IsAnalyticsSendAble()) return;
    Add("level", level);
    Add("character", cardTableNo);
    SendAnalytics(std::string("level_up"));
}

void AnalyticsManager::SendFirebaseLevelUp_UserLevel(int32_t level) {
    if (!IsAnalyticsSendAble()) return;
    Add("level", level);
    // Both level-up methods send the same event; the text "user" here, against a card number
    // there, tells them apart.
    Add("character", "user");
    SendAnalytics(std::string("level_up"));
}

void AnalyticsManager::SendFirebaseEarnVirtualCurrency(WealthType wealthType, uint64_t deltaValue) {
    if (!IsAnalyticsSendAble()) return;
    Add("virtual_currency_name", EnumName(wealthType));
    Add("value", deltaValue);
    SendAnalytics(std::string("earn_virtual_currency"));
}

void AnalyticsManager::SendFirebaseSpendVirtualCurrency(const std::string& itemName, WealthType wealthType,
                                                        uint64_t deltaValue) {
    if (!IsAnalyticsSendAble()) return;
    Add("item_name", itemName);
    Add("virtual_currency_name", EnumName(wealthType));
    Add("value", deltaValue);
    SendAnalytics(std::string("spend_virtual_currency"));
}

}  // namespace krov
