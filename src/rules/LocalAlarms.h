#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krov {

// Local alarms from the push-notification table. Stateless; a failure is
// logged and answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

bool AddLocalPushData(int pushNotificationTableNo, int32_t settingPushLaunchDelayMilliSecond,
                      const std::vector<std::string>& pushDescriptionAddtionalText = {});
void RemoveLocalPushData(int pushNotificationTableNo);

}  // namespace KROVUtil
}  // namespace krov
