#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Enum.h"
#include "framework/GSingleton.h"
#include "social/chat/CheatCommandLink.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;

#define KROV_ENUM_CheatManagerCheatCode(X)                                                            \
    X(GetWealth, 0) X(GetCardAll, 1) X(GetSpecialAll, 2) X(GetEmoticonAll, 3) X(GetPack, 4)           \
    X(ChangeTier, 5) X(ChangeLadderPoint, 6) X(ChangeLevel, 7) X(FreeBoosterActive, 8)                \
    X(FreeBoosterOpen, 9) X(TileBoosterActive, 10) X(TileBoosterOpen, 11) X(ResetAllQuest, 12) X(StoryClear, 13)

// Turns a command typed into the chat of a development build ("//word
// arguments") into one "cheat/..." request and applies its reply to the
// signed-in account.
class CheatManager : public GSingleton<CheatManager> {
public:
    // The command words.
    enum class CheatCode : int { KROV_ENUM_CheatManagerCheatCode(KROV_ENUM_MEMBER_) };
    static constexpr std::string_view CHEAT_PREFIX_KEY = "//";
    // The separators between a command's words: space, tab and line break.
    static constexpr std::string_view SPLIT_KEYS = " \t\n";

    static bool IsCheatCode(std::string_view text);
    void UseCheatCode(const std::string& text);
    static void ResponseCheat(const HTTPResponse& reply);
    static HTTPRequest GetBaseRequest(const std::string& path);
};

KROV_ENUM_TRAITS_(CheatManager::CheatCode, KROV_ENUM_CheatManagerCheatCode)

// The chat's way to the cheat manager.
class ChatCheatCommands : public CheatCommandLink {
public:
    bool IsCheatCode(const std::string& text) const override { return CheatManager::IsCheatCode(text); }
    void UseCheatCode(const std::string& text) override { CheatManager::instance().UseCheatCode(text); }
};

}  // namespace krov
