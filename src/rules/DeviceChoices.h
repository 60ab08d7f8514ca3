#pragma once

#include <string>

namespace krov {

// Per-device choices: lobby music, deck names, soft-tutorial marks.
// Stateless beyond the device's saved settings; a failure is logged and
// answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

std::string GetLobbyBGMName();
std::string GetDeckSavedKey(int deckIndex);
std::string GetDeckName(int deckIndex);
void SetDeckName(int deckIndex, const std::string& deckName);
std::string ConvertSoftTutorialTableNoToBitMask(int tableNo, const std::string& savedFlag);
void SetSoftTutorialFlag(int tableNo);
std::string GetSavedSoftTutorialFlag();
bool IsShownSoftTutorial(int tableNo);

}  // namespace KROVUtil
}  // namespace krov
