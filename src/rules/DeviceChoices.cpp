// Choices kept per device: lobby music, deck names, soft-tutorial marks and
// local alarms; and the refusal feedback.

#include "rules/DeviceChoices.h"
#include "rules/Feedback.h"
#include "rules/LocalAlarms.h"

#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/LocalPushManager.h"
#include "framework/NumberText.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "rules/RuleSupport.h"
#include "tables/content/SoundTables.h"

namespace krov {

// Reads and writes small choices stored on the device, schedules local alarms from the push table
// and greys out buttons. Lobby music and deck names are stored under keys built with the signed-in
// user's number, so they change with the account, while the soft-tutorial marks share one key for
// the whole device. Missing choices fall back to a default.
std::string KROVUtil::GetLobbyBGMName() {
    const std::string key = QVConst::UserKey(QVConst::BGM_SAVE, rules::SignedInUserNo());
    const int soundNo = QVPlayerPrefs::GetInt(key, QVConst::DEFAULT_BGM_SAVE);
    const auto* row = TableSound::GetData(soundNo);
    // A saved number that no longer has a sound row falls back to the general lobby music.
    return row ? row->bGMResourceName() : rules::LobbyMusicName();
}

// GetDeckName and SetDeckName both build their key here, so a name is found again only under the
// same user and deck index.
std::string KROVUtil::GetDeckSavedKey(int deckIndex) { return QVConst::DeckNameKey(deckIndex, rules::SignedInUserNo()); }

std::string KROVUtil::GetDeckName(int deckIndex) {
    const std::string name = QVPlayerPrefs::GetString(GetDeckSavedKey(deckIndex));
    // An empty stored name counts as no name, so saving an empty one brings back the default text.
    return name.empty() ? rules::FormatUIString("GetDeckName", 741, {deckIndex}) : name;
}

void KROVUtil::SetDeckName(int deckIndex, const std::string& deckName) {
    QVPlayerPrefs::SetString(GetDeckSavedKey(deckIndex), deckName);
}

std::string KROVUtil::ConvertSoftTutorialTableNoToBitMask(int tableNo, const std::string& savedFlag) {
    // The result is a comma-separated list, not a bit mask: "0" and table number 5 give "0,5".
    // Repeats are not filtered out; the search simply stops at the first match.
    return savedFlag + "," + std::to_string(tableNo);
}

// The marks are the device's, not an account's: they live in the engine's
// preferences, guarded by their integrity value.
void KROVUtil::SetSoftTutorialFlag(int tableNo) {
    EncryptedPlayerPrefs::SetString(std::string(QVConst::SOFT_TUTORIAL_KEY),
                                    ConvertSoftTutorialTableNoToBitMask(tableNo, GetSavedSoftTutorialFlag()));
}

std::string KROVUtil::GetSavedSoftTutorialFlag() {
    // The default "0" gives the first mark something to be appended to. It also means that table
    // number 0 reads as already shown.
    return EncryptedPlayerPrefs::GetString(std::string(QVConst::SOFT_TUTORIAL_KEY), "0");
}

bool KROVUtil::IsShownSoftTutorial(int tableNo) {
    const std::string saved = GetSavedSoftTutorialFlag();
    size_t start = 0;
    for (;;) {
        const size_t comma = saved.find(',', start);
        int32_t shown = 0;
        // Whole numbers are compared, so 1 is not found in "0,12". For the last entry comma is
        // npos, and substr cuts the oversized length down to the end of the text.
        if (TryParseInt32(std::string_view(saved).substr(start, comma - start), shown) && shown == tableNo) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

bool KROVUtil::AddLocalPushData(int pushNotificationTableNo, int32_t settingPushLaunchDelayMilliSecond,
                                const std::vector<std::string>& pushDescriptionAddtionalText) {
    const auto* row = TablePushNotification::GetData(pushNotificationTableNo);
    if (!row) {
        rules::LogRuleError("GetLocalPushData", "pushNotificationTableData is null. pushNotificationTableNo= ",
                            std::to_string(pushNotificationTableNo));
        return false;
    }
    // Rows with another use type are turned down without a log line, so false does not by itself
    // mean an error.
    if (row->pushNotificationUseType() != 1) return false;
    std::string text = row->contentsText();
    if (!pushDescriptionAddtionalText.empty()) {
        std::vector<FormatArgument> arguments(pushDescriptionAddtionalText.begin(), pushDescriptionAddtionalText.end());
        text = rules::FormatText("AddLocalPushData", text, arguments);
    }
    // A caller's delay of at least 1 ms wins; 0 or less selects the table's seconds. These are
    // multiplied in 64 bits, since 3,000,000 seconds already make 3,000,000,000 ms, more than an
    // int32_t can hold.
    const int32_t delay = settingPushLaunchDelayMilliSecond >= 1
                              ? settingPushLaunchDelayMilliSecond
                              : LocalPushManager::DelayWithin32Bits(int64_t{row->secondValue()} * 1000);
    LocalPushManager* manager = LocalPushManager::instance();
    if (!manager) return false;
    manager->AddPushAlarmData(row->titleText(), text, delay, row->registerID());
    return true;
}

void KROVUtil::RemoveLocalPushData(int pushNotificationTableNo) {
    const auto* row = TablePushNotification::GetData(pushNotificationTableNo);
    if (!row) return;
    // The registerID is what ties this to the alarm added by AddLocalPushData, so rows sharing one
    // cannot be told apart here.
    if (LocalPushManager* manager = LocalPushManager::instance()) manager->RemovePushAlarmData(row->registerID());
}

void KROVUtil::SetButtonDisable(engine::UIButton* button, bool isDisable) {
    if (!button) return;
    const engine::Color color = isDisable ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
    // Hover and pressed get the same colour as the sprites, so the button does not light up under
    // the pointer. Only colours change, clicks are not blocked here, and enabling paints the
    // sprites white instead of restoring an earlier tint.
    button->hoverColor = color;
    button->pressedColor = color;
    for (auto* sprite : button->gameObject().GetComponentsInChildren<engine::UISprite>(true)) sprite->color = color;
}

}  // namespace krov
