#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/OrderedMap.h"

namespace krov {

// The client's list of local alarms, kept in the engine preferences as JSON
// and handed to the device's notification service only while the
// application is in the background. The base keeps the list; the platform
// classes talk to the device.
class LocalPushBase {
public:
    static constexpr std::string_view PLAYERPREFS_KEY = "PUSH_ALARM_DATA";
    static constexpr std::string_view PUSH_COUNTER_KEY = "PUSH_COUNTER";

    // One alarm; also its stored form. The due time is the device's local
    // date and time as its current culture writes them in the general form
    // (whole seconds), so an alarm keeps its wall-clock time when the time
    // zone changes, and is compared with the local time of each moment.
    struct BasePushAlarmInfo {
        int32_t _pushRegisterID = 0;
        std::string _pushLaunchTime;
        std::string _pushTitle;
        std::string _pushDescription;
    };

    virtual ~LocalPushBase() = default;

    void Initialize();
    int32_t AddPushAlarmData(const std::string& pushTitle, const std::string& pushDescription,
                             int32_t pushLaunchMillisecond, int32_t pushRegisterID);
    void RemovePushAlarmData(int32_t pushRegisterID);
    void RegisterAllPushAlarm();
    void RemoveRegisterAllPushAlarm();
    void ClearLocalPushData();
    const BasePushAlarmInfo* GetPushInfo(int32_t pushRegisterID) const;
    int32_t GetPushID();
    void UpdatePushDataTextFile();
    void RemovePassedPushAlarm();

    // The stored form of the list, and its reading (members whose names are
    // no integers are left out; a due time that cannot be read goes at the
    // next save).
    static std::string ToJson(const OrderedMap<int32_t, BasePushAlarmInfo>& alarms);
    static OrderedMap<int32_t, BasePushAlarmInfo> FromJson(std::string_view text);
    // A due time: the device's local date and time as its current culture
    // writes them, turned into UTC milliseconds with the given offset; a text
    // of another form (another culture's) is nothing.
    static std::optional<int64_t> ParseLaunchTime(std::string_view text, int64_t localOffsetMs);
    // The due time `utcMs` as the device's local date and time in the
    // general form of its current culture.
    static std::string LaunchTimeText(int64_t utcMs);
    // An alarm's due time in UTC milliseconds, read with the device's offset
    // of this moment; nothing when it does not read.
    static std::optional<int64_t> DueUtcMs(const BasePushAlarmInfo& alarm);

protected:
    virtual void Init() {}
    virtual void RegisterPushAlarm(const BasePushAlarmInfo& /*pushAlarm*/) {}
    virtual void RemoveRegisterPushAlarm(int32_t /*registerPushID*/) {}
    virtual void RemoveAllDisplayingPushAlarm() {}

    static int64_t UtcNowMs();

    OrderedMap<int32_t, BasePushAlarmInfo> _basePushAlarmInfoDictionary;
};

// Android: hands the alarms to the native plug-in
// "com.tamblewick.localpush.BrenmoorPushManager".
class LocalPushForAndroid : public LocalPushBase {
protected:
    void Init() override;
    void RegisterPushAlarm(const BasePushAlarmInfo& pushAlarm) override;
    void RemoveRegisterPushAlarm(int32_t registerPushID) override;
    void RemoveAllDisplayingPushAlarm() override;

private:
    bool _androidNativeObject = false;
};

// iOS: the list is kept, nothing is handed to the device.
class LocalPushForiOS : public LocalPushBase {};

}  // namespace krov
