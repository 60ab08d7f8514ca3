/*
 * Reads a typed command, builds the one server request it stands for, and writes what the reply
 * carries into the signed-in account. UseCheatCode cuts the text into words, resolves the first to
 * a CheatCode and hands the rest to CheatArguments, which BuildRequest consumes in order. Reading
 * errors travel as CheatParseError and end in a toast, so no half-built request is sent. The reply
 * arrives separately in ResponseCheat, which goes by the keys present and is not told which
 * command was sent.
 */
#include "devtools/CheatManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <memory>
#include <stdexcept>

#include "framework/NumberText.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "rules/WealthRules.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using CheatCode = CheatManager::CheatCode;

constexpr float kCheatToastSeconds = 0.75f;

void CheatToast(const std::string& message) { ToastMessage::SetMessage(message, kCheatToastSeconds, 0); }

// A command that cannot be read; its message follows the parse-failure toast.
class CheatParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sizes are compared first because this form of std::equal takes no end for the second range.
// The casts are needed since std::tolower is undefined for negative char values.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Runs of separators yield no empty words: "GetWealth  1 500" gives three. The results are views
// into `text`, so its characters must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(CheatManager::SPLIT_KEYS, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) words.push_back(text.substr(start, stop - start));
        // Steps over the separator just found; after the last word this passes the end of the text
        // and stops the loop.
        start = stop + 1;
    }
    return words;
}

// The words after the command word, read one by one.
class CheatArguments {
public:
    explicit CheatArguments(std::vector<std::string_view> words) : _words(std::move(words)) {}

    // Throws both when no word is left and when the word is not a number, so callers get a usable
    // value or none at all.
    int Number() {
        const std::string_view word = Next();
        int value = 0;
        if (!TryParseInt32(word, value)) throw CheatParseError("not a number: " + std::string(word));
        return value;
    }
    // Keeps "not typed" apart from "not readable": the first gives nullopt, the second throws.
    std::optional<bool> OptionalFlag() {
        if (_next >= _words.size()) return std::nullopt;
        const std::string_view word = Next();
        const auto flag = TryParseBoolText(word);
        if (!flag) throw CheatParseError("not a flag: " + std::string(word));
        return flag;
    }
    // A member name in any case, or a decimal number.
    template <class E>
    E Enumeration() {
        // Names are tried before numbers. A number is cast as it stands, without a check that a
        // member has that value.
        const std::string_view word = Next();
        for (const auto& entry : EnumEntries<E>())
            if (SameWord(entry.name, word)) return entry.value;
        int value = 0;
        if (TryParseInt32(word, value)) return static_cast<E>(value);
        throw CheatParseError("unknown name: " + std::string(word));
    }

private:
    std::string_view Next() {
        if (_next >= _words.size()) throw CheatParseError("missing argument");
        return _words[_next++];
    }

    // Views into the string given to UseCheatCode, so the reader must not be kept beyond that
    // call.
    std::vector<std::string_view> _words;
    size_t _next = 0;
};

// "//ChangeLevel 20", "//changelevel 20" and "//7 20" all select ChangeLevel. A number without a
// member, such as 99, passes here too; it matches no case in BuildRequest and ends in the
// null-request toast.
CheatCode ParseCheatCode(std::string_view word) {
    for (const auto& entry : EnumEntries<CheatCode>())
        if (SameWord(entry.name, word)) return entry.value;
    int value = 0;
    if (TryParseInt32(word, value)) return static_cast<CheatCode>(value);
    throw CheatParseError("unknown command: " + std::string(word));
}

// The pack whose activation time comes first; the first of equal times.
std::shared_ptr<FreeBoosterData> EarliestPack(const StorageUser::FreeBoosterMap& packs) {
    std::shared_ptr<FreeBoosterData> earliest;
    int64_t earliestTime = std::numeric_limits<int64_t>::max();
    for (const auto& [no, pack] : packs) {
        if (!pack) continue;
        // std::from_chars leaves its target untouched on failure, so a pack with an unreadable
        // time counts as the latest possible. It can still be picked when no pack has an earlier
        // time, because the first pack seen is taken whatever its time.
        int64_t time = std::numeric_limits<int64_t>::max();
        const std::string& text = pack->activateTime();
        std::from_chars(text.data(), text.data() + text.size(), time);
        if (!earliest || time < earliestTime) {
            earliest = pack;
            earliestTime = time;
        }
    }
    return earliest;
}

// With no pack to name there is no request, and UseCheatCode reports that instead of sending one.
std::optional<HTTPRequest> PackTimeRequest(const std::string& path, const StorageUser::FreeBoosterMap& packs) {
    const auto pack = EarliestPack(packs);
    if (!pack) return std::nullopt;
    HTTPRequest request = CheatManager::GetBaseRequest(path);
    request.EncodeUInt64("packNo", pack->boosterNo());
    return request;
}

// The order of the reads is the command's syntax: "//GetWealth 1 500" takes 1 as the type and 500
// as the quantity, so swapping two reads changes what users must type. Words beyond those read are
// ignored.
std::optional<HTTPRequest> BuildRequest(CheatCode code, CheatArguments& arguments) {
    StorageUser& user = StorageUser::instance();
    switch (code) {
        case CheatCode::GetWealth: {
            const WealthType type = arguments.Enumeration<WealthType>();
            const int quantity = arguments.Number();
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/wealth");
            request.EncodeInt("wealthType", static_cast<int>(type));
            request.EncodeInt("quantity", quantity);
            return request;
        }
        case CheatCode::GetCardAll: {
            const auto withMaxQuantity = arguments.OptionalFlag();
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/card/all");
            // An omitted flag is left out of the request rather than sent as false.
            if (withMaxQuantity) request.EncodeBool("withMaxQuantity", *withMaxQuantity);
            return request;
        }
        case CheatCode::GetSpecialAll: return CheatManager::GetBaseRequest("cheat/costume/add");
        case CheatCode::GetEmoticonAll: return CheatManager::GetBaseRequest("cheat/emoticon/add/all");
        case CheatCode::GetPack: {
            const WealthType type = arguments.Enumeration<WealthType>();
            const LadderTier tier = arguments.Enumeration<LadderTier>();
            // Tested after both arguments are read, so a missing tier is reported before a wrong
            // type. Returning nullopt makes UseCheatCode raise its own toast as well.
            if (!KROVUtil::IsPack(type)) {
                CheatToast("[CheatManager] GetPackRequest, \n" + EnumName(type) + " is not pack.");
                return std::nullopt;
            }
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/pack");
            request.EncodeInt("boosterPackType", static_cast<int>(type));
            request.EncodeInt("tier", static_cast<int>(tier));
            return request;
        }
        case CheatCode::ChangeTier: {
            const LadderTier tier = arguments.Enumeration<LadderTier>();
            const auto changeMaxTier = arguments.OptionalFlag();
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/tier/change");
            request.EncodeInt("tier", static_cast<int>(tier));
            if (changeMaxTier) request.EncodeBool("changeMaxTier", *changeMaxTier);
            return request;
        }
        case CheatCode::ChangeLadderPoint: {
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/ladder_point/change");
            // Number may throw with the request already begun; the request is local, so it is
            // dropped unsent.
            request.EncodeInt("ladderPoint", arguments.Number());
            return request;
        }
        case CheatCode::ChangeLevel: {
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/level");
            request.EncodeInt("level", arguments.Number());
            return request;
        }
        case CheatCode::FreeBoosterActive:
            // The free and tile commands share their two paths; they differ in the map the pack
            // number is taken from.
            return PackTimeRequest("cheat/pack/free/activate_time", user.freePackDictionary());
        case CheatCode::FreeBoosterOpen: return PackTimeRequest("cheat/pack/free/open_time", user.freePackDictionary());
        case CheatCode::TileBoosterActive:
            return PackTimeRequest("cheat/pack/free/activate_time", user.tileBoosterPackDictionary());
        case CheatCode::TileBoosterOpen:
            return PackTimeRequest("cheat/pack/free/open_time", user.tileBoosterPackDictionary());
        case CheatCode::ResetAllQuest: return CheatManager::GetBaseRequest("cheat/quest/reset/all");
        case CheatCode::StoryClear: {
            HTTPRequest request = CheatManager::GetBaseRequest("cheat/story/clear");
            request.EncodeInt("storyNo", arguments.Number());
            return request;
        }
    }
    // Reached by codes that no case handles, which only a typed number can produce.
    return std::nullopt;
}

}  // namespace

// Looks at the prefix alone: "//" by itself passes and is later refused as "no command", while a
// leading space makes the text ordinary chat.
bool CheatManager::IsCheatCode(std::string_view text) { return text.starts_with(CHEAT_PREFIX_KEY); }

// The requests built above all start here, so each names the account and carries its key before
// the command's own fields are added.
HTTPRequest CheatManager::GetBaseRequest(const std::string& path) {
    HTTPRequest request(path);
    request.EncodeUInt64("userNo", StorageUser::instance().userNo());
    request.EncodeStr("key", StorageUser::instance().key());
    return request;
}

void CheatManager::UseCheatCode(const std::string& text) {
    std::optional<HTTPRequest> request;
    // Declared outside the try block because the null-request toast below still names it.
    CheatCode code{};
    try {
        // Drops the prefix by length without checking it, so callers test IsCheatCode first. The
        // std::min keeps substr from throwing on a text shorter than the prefix.
        std::vector<std::string_view> words = SplitWords(std::string_view(text).substr(std::min(text.size(), CHEAT_PREFIX_KEY.size())));
        if (words.empty()) throw CheatParseError("no command");
        code = ParseCheatCode(words.front());
        words.erase(words.begin());
        CheatArguments arguments(std::move(words));
        request = BuildRequest(code, arguments);
    } catch (const CheatParseError& e) {
        CheatToast(std::string("[CheatManager] UseCheatCode, \n") + e.what());
        return;
    }
    // The command was readable but gave nothing to send: no pack was found, the type was not a
    // pack, or the code has no case.
    if (!request) {
        CheatToast("[CheatManager] UseCheatCode, Request is null. CheatCode = " + EnumName(code));
        return;
    }
    // Without an installed sender the command ends here with no toast.
    if (!GameRequestSender::Installed()) return;
    GameRequestSender::Call(std::move(*request), &CheatManager::ResponseCheat);
}

// Each block depends on its own key, so a reply may carry any mix of parts, and an absent part
// leaves the stored state as it was.
void CheatManager::ResponseCheat(const HTTPResponse& reply) {
    StorageUser& user = StorageUser::instance();
    const auto has = [&reply](const char* key) { return GameReplyEntries::Has(reply, key); };
    if (has("level")) user.SetUserLevelInfo(reply.DecodeInt("level"));
    if (has("exp")) user.SetUserExpInfo(reply.DecodeInt("exp"));
    if (has("wealth")) GameReplyEntries::ApplyWealthList(reply);
    if (has("cards")) GameReplyEntries::StoreCards(reply);
    if (has("costumes")) GameReplyEntries::StoreCostumes(reply);
    if (has("emoticons")) GameReplyEntries::StoreEmoticons(reply, true);
    if (has("player")) {
        const HTTPResponse player = reply.At({"player"});
        // The player's tier and points are written only if the account already has user data;
        // otherwise this part of the reply is passed over.
        if (const auto me = user.userData()) {
            me->SetTier(static_cast<LadderTier>(player.DecodeInt("tier")));
            me->SetLadderPoint(player.DecodeInt("ladderPoint"));
        }
    }
    if (has("pack"))
        if (auto pack = BoosterData::ConvertToData(reply.At({"pack"}), false)) user.SetBoosterPackData(std::move(pack));
    // Both keys hold the same kind of pack and go through the same setter; a pack that converts to
    // null is not stored.
    for (const char* key : {"freePack", "winnerPack"})
        if (has(key))
            if (auto pack = FreeBoosterData::ConvertToData(reply.At({key}))) user.SetFreeBoosterPack(std::move(pack));
    if (has("quests")) GameReplyEntries::StoreQuests(reply);
    // Confirms that a reply was handled, even one with none of the keys above.
    CheatToast("[CheatManager] Success To Response");
}

}  // namespace krov
