#pragma once

#include <string>

namespace krov {

namespace KROVUtil {

// A toast for 0.75 s with an effect sound, or with the given times.
void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                  const std::string& soundName);
void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                  const std::string& soundName, float messageDurationTime, float messageDelayTime,
                                  float soundDelayTime);

}  // namespace KROVUtil
}  // namespace krov
