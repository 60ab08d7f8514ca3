#pragma once

#include <string>

#include "framework/FeedbackToast.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace krov {

// What the rules show the user. Stateless (rules/RuleSupport.h).
namespace KROVUtil {

// Greys a button and every sprite in it out, or restores them; the
// button stays clickable.
void SetButtonDisable(engine::UIButton* button, bool isDisable);

}  // namespace KROVUtil
}  // namespace krov
