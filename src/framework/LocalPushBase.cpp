/*
 * Keeps the list of planned local notifications, stores it as JSON in the player preferences, and
 * hands it to the system on request. The dictionary is the working copy; changes to it are written
 * back through UpdatePushDataTextFile, which first drops alarms already due. Adding an alarm only
 * records it: RegisterAllPushAlarm is what passes the list to the platform class. Due times are
 * kept as local time text in the device's culture, so LaunchTimeText and ParseLaunchTime have to
 * stay inverse to each other. Initialize must run first, as it loads the list and sets up the
 * platform side.
 */
#include "framework/LocalPushBase.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/PlayerPrefs.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "platform/DateTimeCulture.h"
#include "platform/Device.h"
#include "platform/LocalNotificationService.h"

namespace krov {

namespace {
engine::PlayerPrefs& Prefs() { return engine::Engine::Current().prefs(); }

// The whole text must be one number that fits: "12" and "-3" pass, while "", "12x" and 3000000000
// fail.
bool ParseId(std::string_view text, int32_t& id) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}
}  // namespace

int64_t LocalPushBase::UtcNowMs() { return engine::Engine::Current().wallClock().UtcNowMs(); }

// The text holds local time to the second. Milliseconds are cut off, so a time read back can be up
// to 999 ms earlier than the one given.
std::string LocalPushBase::LaunchTimeText(int64_t utcMs) {
    using namespace std::chrono;
    const int64_t localMs = utcMs + engine::Engine::Current().wallClock().LocalOffsetMs();
    // Rounds down for times before 1970 too: -1 ms gives (-1 - 86,399,999) / 86,400,000 = -1, the
    // last day of 1969. Plain division would give day 0 and a negative time of day below.
    const sys_days day{days{localMs >= 0 ? localMs / 86'400'000 : (localMs - 86'399'999) / 86'400'000}};
    const year_month_day ymd{day};
    const int64_t msOfDay = localMs - static_cast<int64_t>(day.time_since_epoch().count()) * 86'400'000;
    // With msOfDay = 49,530,000 the three divisions give 13, 45 and 30, that is 13:45:30.
    return platform::Device::dateTimeCulture().Format(
        {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
         static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(msOfDay / 3'600'000),
         static_cast<int>(msOfDay / 60'000 % 60), static_cast<int>(msOfDay / 1000 % 60)});
}

// The stored text carries no offset and is read with the present one. After a change of time zone
// an alarm therefore keeps its clock time, not its UTC instant.
std::optional<int64_t> LocalPushBase::DueUtcMs(const BasePushAlarmInfo& alarm) {
    return ParseLaunchTime(alarm._pushLaunchTime, engine::Engine::Current().wallClock().LocalOffsetMs());
}

void LocalPushBase::Initialize() {
    _basePushAlarmInfoDictionary = FromJson(Prefs().GetString(std::string(PLAYERPREFS_KEY), "{}"));
    // Saving at once removes alarms that came due while the game was not running, before the
    // platform side starts.
    UpdatePushDataTextFile();
    Init();
}

int32_t LocalPushBase::AddPushAlarmData(const std::string& pushTitle, const std::string& pushDescription,
                                        int32_t pushLaunchMillisecond, int32_t pushRegisterID) {
    // 0 asks for a fresh ID. The return value tells the caller which ID was used.
    if (pushRegisterID == 0) pushRegisterID = GetPushID();
    BasePushAlarmInfo alarm{pushRegisterID, LaunchTimeText(UtcNowMs() + pushLaunchMillisecond), pushTitle,
                            pushDescription};
    if (_basePushAlarmInfoDictionary.Contains(pushRegisterID)) {
        Debug::LogWarning("[LocalPushBase] AddPushAlarm, Already contain key= " + std::to_string(pushRegisterID));
        _basePushAlarmInfoDictionary.Set(pushRegisterID, alarm);
        // The system may still hold the alarm under its old time. It is withdrawn here, and the
        // new one reaches the system with the next RegisterAllPushAlarm.
        RemoveRegisterPushAlarm(pushRegisterID);
    } else {
        _basePushAlarmInfoDictionary.Add(pushRegisterID, alarm);
    }
    Debug::Log("[LocalPushBase] AddPushAlarm, BrenmoorPush RegisterAlarm regID=" + std::to_string(pushRegisterID) +
               ", LaunchTime= " + alarm._pushLaunchTime);
    // This save also drops the new alarm if its time, cut to the second, is not after now: at
    // 10.200 s a delay of 500 ms is stored as 10 s and goes. The ID is returned all the same.
    UpdatePushDataTextFile();
    return pushRegisterID;
}

// Changes the stored list only; an alarm the system already holds is withdrawn by
// RemoveRegisterPushAlarm. An unknown ID returns without a save.
void LocalPushBase::RemovePushAlarmData(int32_t pushRegisterID) {
    if (!_basePushAlarmInfoDictionary.Remove(pushRegisterID)) return;
    Debug::Log("[LocalPushBase] RemovePushAlarm, BrenmoorPush RemoveAlarm regID=" + std::to_string(pushRegisterID));
    UpdatePushDataTextFile();
}

void LocalPushBase::RegisterAllPushAlarm() {
    // Saving first leaves only alarms that are still ahead and whose time can be read.
    UpdatePushDataTextFile();
    for (const auto& [id, alarm] : _basePushAlarmInfoDictionary) RegisterPushAlarm(alarm);
}

void LocalPushBase::RemoveRegisterAllPushAlarm() {
    UpdatePushDataTextFile();
    for (const auto& [id, alarm] : _basePushAlarmInfoDictionary) RemoveRegisterPushAlarm(id);
    RemoveAllDisplayingPushAlarm();
}

void LocalPushBase::ClearLocalPushData() {
    // Has to come before the clear, because the IDs to withdraw are read from the dictionary.
    RemoveRegisterAllPushAlarm();
    _basePushAlarmInfoDictionary.clear();
    Prefs().SetString(std::string(PLAYERPREFS_KEY), "{}");
}

const LocalPushBase::BasePushAlarmInfo* LocalPushBase::GetPushInfo(int32_t pushRegisterID) const {
    return _basePushAlarmInfoDictionary.Find(pushRegisterID);
}

// The counter is stored apart from the alarms and survives ClearLocalPushData, so IDs are not
// handed out again. It starts at 1, which leaves 0 free to mean "no ID given".
int32_t LocalPushBase::GetPushID() {
    const int32_t id = Prefs().GetInt(std::string(PUSH_COUNTER_KEY), 0) + 1;
    Prefs().SetInt(std::string(PUSH_COUNTER_KEY), id);
    return id;
}

void LocalPushBase::UpdatePushDataTextFile() {
    // Pruning before writing keeps passed alarms out of the stored text.
    RemovePassedPushAlarm();
    Prefs().SetString(std::string(PLAYERPREFS_KEY), ToJson(_basePushAlarmInfoDictionary));
}

void LocalPushBase::RemovePassedPushAlarm() {
    const int64_t now = UtcNowMs();
    // IDs are collected first and removed afterwards, so the dictionary does not change while it
    // is being walked. An alarm due exactly now counts as passed.
    std::vector<int32_t> passed;
    // A due time that no longer reads (the culture changed) goes as well.
    for (const auto& [id, alarm] : _basePushAlarmInfoDictionary) {
        const std::optional<int64_t> due = DueUtcMs(alarm);
        if (!due || *due <= now) passed.push_back(id);
    }
    for (int32_t id : passed) _basePushAlarmInfoDictionary.Remove(id);
}

std::string LocalPushBase::ToJson(const OrderedMap<int32_t, BasePushAlarmInfo>& alarms) {
    // The ordered JSON type keeps members in the order they were added, so the list comes back in
    // the same order.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [id, alarm] : alarms) {
        nlohmann::ordered_json entry;
        entry["_pushRegisterID"] = alarm._pushRegisterID;
        entry["_pushLaunchTime"] = alarm._pushLaunchTime;
        entry["_pushTitle"] = alarm._pushTitle;
        entry["_pushDescription"] = alarm._pushDescription;
        root[std::to_string(id)] = std::move(entry);
    }
    return root.dump();
}

OrderedMap<int32_t, LocalPushBase::BasePushAlarmInfo> LocalPushBase::FromJson(std::string_view text) {
    OrderedMap<int32_t, BasePushAlarmInfo> alarms;
    // The last argument turns parse exceptions off. Broken text gives a discarded value and text
    // nested too deeply gives null; neither is an object, so both end in the error log and an
    // empty list.
    const auto root =
        engine::JsonDepthWithinLimit(text) ? nlohmann::ordered_json::parse(text, nullptr, false) : nlohmann::ordered_json();
    if (!root.is_object()) {
        Debug::LogError("[LocalPushBase] Initialize, stored alarms are no JSON object");
        return alarms;
    }
    for (const auto& [name, value] : root.items()) {
        int32_t id = 0;
        // A bad entry is skipped by itself and the rest are still read.
        if (!ParseId(name, id) || !value.is_object()) continue;
        BasePushAlarmInfo alarm;
        // The member name serves as the ID unless the entry holds an integer of its own within the
        // int32 range. The range is checked before the cast, which would otherwise wrap a larger
        // number.
        alarm._pushRegisterID = id;
        if (auto it = value.find("_pushRegisterID"); it != value.end() && it->is_number_integer()) {
            const int64_t stored = it->get<int64_t>();
            if (stored >= std::numeric_limits<int32_t>::min() && stored <= std::numeric_limits<int32_t>::max())
                alarm._pushRegisterID = static_cast<int32_t>(stored);
        }
        // A member that is absent or not a string leaves its field empty instead of making the
        // entry fail.
        const auto read = [&](const char* member, std::string& into) {
            if (auto it = value.find(member); it != value.end() && it->is_string()) into = it->get<std::string>();
        };
        read("_pushLaunchTime", alarm._pushLaunchTime);
        read("_pushTitle", alarm._pushTitle);
        read("_pushDescription", alarm._pushDescription);
        // Keyed by the parsed number: "7" and "07" are both 7, and the later one replaces the
        // earlier.
        alarms.Set(id, std::move(alarm));
    }
    return alarms;
}

std::optional<int64_t> LocalPushBase::ParseLaunchTime(std::string_view text, int64_t localOffsetMs) {
    const auto time = platform::Device::dateTimeCulture().Parse(text);
    if (!time) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{time->year}, month{static_cast<unsigned>(time->month)},
                              day{static_cast<unsigned>(time->day)}};
    // Days and time of day add up to local milliseconds, and the offset then leads back to UTC: 2
    // January 1970 00:00:00 at +9 hours is 86,400,000 - 32,400,000 = 54,000,000.
    const int64_t localMs = static_cast<int64_t>(sys_days{date}.time_since_epoch().count()) * 86'400'000 +
                            ((time->hour * 60 + time->minute) * 60 + time->second) * int64_t{1000};
    return localMs - localOffsetMs;
}

void LocalPushForAndroid::Init() {
    Debug::LogWarning("[LocalPushForAndroid] Init, AndroidLocalPush");
    platform::LocalNotificationService::Current().CreatePluginObject();
    // Until this is set, the three overrides below do nothing, so calls made before Init do not
    // reach the service.
    _androidNativeObject = true;
}

void LocalPushForAndroid::RegisterPushAlarm(const BasePushAlarmInfo& pushAlarm) {
    if (!_androidNativeObject) return;
    const int64_t now = UtcNowMs();
    // Saving before the hand-over drops every due time that does not read.
    const std::optional<int64_t> due = DueUtcMs(pushAlarm);
    if (!due) return;
    // Counted in ticks of 100 ns, 10,000 to the millisecond: 1,500 ms are 15,000,000 ticks. The
    // service gets milliseconds again.
    const int64_t delayTicks = (*due - now) * 10'000;
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[LocalPushForAndroid] RegisterPushAlarm, regID=" + std::to_string(pushAlarm._pushRegisterID) +
                   ", LaunchTime= " + pushAlarm._pushLaunchTime + ", currentTime= " +
                   LaunchTimeText(now) + ", delayMillisecond= " + std::to_string(delayTicks / 10'000));
    // The ticks are a multiple of 10,000, so this refuses anything from -1 ms (-10,000) down and
    // lets 0 through. The clock is read anew for each alarm, so one can come due after the save
    // that pruned the list.
    if (delayTicks < -9'999) return;
    platform::LocalNotificationService::Current().RegisterAlarm(pushAlarm._pushRegisterID, delayTicks / 10'000,
                                                               pushAlarm._pushTitle, pushAlarm._pushDescription);
}

void LocalPushForAndroid::RemoveRegisterPushAlarm(int32_t registerPushID) {
    if (_androidNativeObject) platform::LocalNotificationService::Current().RemoveAlarm(registerPushID);
}

// Clears notifications already on display, which the withdrawal by ID above is not used for.
void LocalPushForAndroid::RemoveAllDisplayingPushAlarm() {
    if (_androidNativeObject) platform::LocalNotificationService::Current().RemoveAllNotification();
}

}  // namespace krov
