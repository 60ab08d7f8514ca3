// Chat bodies that stand for a fixed phrase or an emoticon. Received bodies
// come from other players: they are read defensively and shown as they came
// whenever they cannot be read.

#include "rules/ChatBodies.h"

#include <charconv>

#include "framework/NumberText.h"
#include "framework/enums/SocialEnums.h"
#include "rules/DisplayNames.h"
#include "rules/RuleSupport.h"
#include "tables/content/ChatTables.h"

namespace krov {

namespace {
// Builds and reads the chat bodies that carry a table number instead of plain text. A fixed phrase
// travels as marker, number and optional arguments, such as "###FixedChat&12:7", and an emoticon
// as marker, number and index, such as "###EmoticonChat&3:2". Reading cuts the body at '&', then
// ':', and for phrases also ','. The Make and Convert functions must therefore agree on these
// separators.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // The last part is added before returning, so even an empty text yields one part. The
        // calls to front() below depend on this.
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool ParseWhole(std::string_view text, int& value) {
    int32_t parsed = 0;
    if (!TryParseInt32(text, parsed)) return false;
    // Written only after a successful parse, so a failure leaves the caller's value alone.
    value = parsed;
    return true;
}
}  // namespace

bool KROVUtil::IsFixedChatPrefixString(std::string_view data) {
    // The marker is accepted anywhere in the text, not just at its start, so the Convert functions
    // still have to check the shape of the body.
    return data.find(FIXED_CHAT_PREFIX_NAME) != std::string_view::npos;
}

bool KROVUtil::IsEmoticonChatPrefixString(std::string_view data) {
    return data.find(EMOTICON_CHAT_PREFIX_NAME) != std::string_view::npos;
}

std::string KROVUtil::MakeFixedChatStringAddPrefix(const TableFixedChattingDetailData* fixedChattingDetailTableData) {
    if (!fixedChattingDetailTableData) {
        rules::LogRuleError("MakeFixedChatStringAddPrefix", "fixedChattingDetailTableData is null");
        return {};
    }
    std::string body = std::string(FIXED_CHAT_PREFIX_NAME) + std::to_string(fixedChattingDetailTableData->no());
    const FixedChatType type = fixedChattingDetailTableData->type();
    // Just these three types carry a value of the sender; other phrases are complete with their
    // number.
    if (type != FixedChatType::Level && type != FixedChatType::World && type != FixedChatType::Trophy) return body;
    const auto user = rules::SignedInUser();
    if (!user) {
        rules::LogRuleError("MakeFixedChatStringAddPrefix", "userData is null");
        // Without a signed-in user the body goes out with no argument, and
        // ConvertPrefixToFixedChat then returns the phrase's format unfilled.
        return body;
    }
    const int argument = type == FixedChatType::Level   ? user->level
                         : type == FixedChatType::World ? static_cast<int>(user->tier)
                                                        : user->ladderPoint;
    return body + ":" + std::to_string(argument);
}

std::string KROVUtil::ConvertPrefixToFixedChat(const std::string& prefixString) {
    if (!IsFixedChatPrefixString(prefixString)) return prefixString;
    const auto parts = Split(prefixString, '&');
    if (parts.size() < 2) return prefixString;
    // "###FixedChat&12:7,9" gives "12:7,9" here, then table number 12 and the values 7 and 9. An
    // extra '&' before the marker shifts the parts: "a&b###FixedChat&5" leaves "b###FixedChat",
    // which is no number, so the text is returned as it came.
    const auto pieces = Split(parts[1], ':');
    int tableNo = 0;
    if (!ParseWhole(pieces.front(), tableNo)) return prefixString;
    const auto* row = TableFixedChattingDetail::GetData(tableNo);
    if (!row) {
        rules::LogRuleError("ConverPrefixToFixedChat",
                            "fixedChattingDetailTableData is null. prefixString= ", prefixString);
        // A readable number without a table row gives an empty string, unlike the unreadable
        // bodies, which are returned unchanged.
        return {};
    }
    const std::string& format = row->fixedChattingContentText();
    if (pieces.size() < 2) return format;

    std::vector<FormatArgument> arguments;
    const auto values = Split(pieces[1], ',');
    if (row->type() == FixedChatType::World) {
        // The body carries the tier as a number and its name is looked up on the reading side.
        // Values after the first are ignored.
        int tier = 0;
        if (!ParseWhole(values.front(), tier)) return prefixString;
        arguments.emplace_back(GetTierName(static_cast<LadderTier>(tier)));
    } else {
        for (auto value : values) arguments.emplace_back(value);
    }
    try {
        // A phrase the sender's arguments cannot fill is shown as it came.
        return TextFormat::Format(format, arguments);
    } catch (const TextFormatError& e) {
        rules::LogRuleError("ConverPrefixToFixedChat", std::string(e.what()) + " prefixString= " + prefixString);
        return prefixString;
    }
}

std::string KROVUtil::MakeEmoticonChatStringAddPrefix(int emoticonTableNo, int emoticonIndex) {
    return std::string(EMOTICON_CHAT_PREFIX_NAME) + std::to_string(emoticonTableNo) + ":" +
           std::to_string(emoticonIndex);
}

void KROVUtil::ConvertPrefixToEmoticonChat(const std::string& prefixString, int& emoticonTableNo, int& emoticonIndex) {
    // Zeroing both first means that every early return reports 0 and 0. There is no other sign of
    // failure.
    emoticonTableNo = 0;
    emoticonIndex = 0;
    if (!IsEmoticonChatPrefixString(prefixString)) return;
    const auto parts = Split(prefixString, '&');
    // Stricter than the fixed phrase: an additional '&' or ':' rejects the whole body.
    if (parts.size() != 2) return;
    const auto pieces = Split(parts[1], ':');
    if (pieces.size() != 2) return;
    // Both numbers are parsed into locals first, so a good table number with a bad index does not
    // leave half a result.
    int tableNo = 0;
    int index = 0;
    if (!ParseWhole(pieces[0], tableNo) || !ParseWhole(pieces[1], index)) {
        rules::LogRuleError("ConvertPrefixToEmoticonChat", "Exception e= ", "not a whole number: " + prefixString);
        return;
    }
    emoticonTableNo = tableNo;
    emoticonIndex = index;
}

}  // namespace krov
