#pragma once

#include <string>
#include <string_view>

namespace krov {

class TableFixedChattingDetailData;

// Chat bodies of fixed phrases and emoticons. Stateless; a failure is
// logged and answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

// Markers of the two kinds of chat bodies that are no plain text.
inline constexpr std::string_view FIXED_CHAT_PREFIX_NAME = "###FixedChat&";
inline constexpr std::string_view EMOTICON_CHAT_PREFIX_NAME = "###EmoticonChat&";

std::string MakeFixedChatStringAddPrefix(const TableFixedChattingDetailData* fixedChattingDetailTableData);
// The phrase a received fixed-phrase body stands for; the text as it came
// when it is no such body or cannot be read.
std::string ConvertPrefixToFixedChat(const std::string& prefixString);
bool IsFixedChatPrefixString(std::string_view data);
std::string MakeEmoticonChatStringAddPrefix(int emoticonTableNo, int emoticonIndex);
void ConvertPrefixToEmoticonChat(const std::string& prefixString, int& emoticonTableNo, int& emoticonIndex);
bool IsEmoticonChatPrefixString(std::string_view data);

}  // namespace KROVUtil
}  // namespace krov
