#pragma once

#include <string>

namespace engine {
class UIButton;
}  // namespace engine

namespace krov {

// What the rules show the user. Stateless (rules/RuleSupport.h).
namespace KROVUtil {

// A toast for 0.75 s with an effect sound, or with the given times.
void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                  const std::string& soundName);
void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                  const std::string& soundName, float messageDurationTime, float messageDelayTime,
                                  float soundDelayTime);
// Greys a button and every sprite in it out, or restores them; the
// button stays clickable.
void SetButtonDisable(engine::UIButton* button, bool isDisable);

}  // namespace KROVUtil
}  // namespace krov
