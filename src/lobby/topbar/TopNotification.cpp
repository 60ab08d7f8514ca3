/*
 * Keeps a list of notices sorted by the time of their next showing and plays the due ones one
 * after another. Both SetMessage overloads put a notice in the list and sort it again; a routine
 * looks at the first entry about once a second and, when its time has come and no banner is up,
 * resolves its texts and hands them to a banner. Each showing is then counted, which moves the
 * notice to its next time or removes it. The banner's end callback hides it, and that frees the
 * routine to take the next notice.
 */
#include "lobby/topbar/TopNotification.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/Utf8.h"
#include "framework/YieldUtil.h"
#include "framework/enums/ServerType.h"
#include "lobby/LobbyTexts.h"
#include "rules/DisplayTexts.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

using Data = TopNotification::TopNotificationData;

DateTime LobbyNow() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }
bool IsTimeOver(DateTime time) { return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, time); }

// The bracketed token of a text, found by scanning from both ends at once
// over the first half of its UTF-16 length; none when either end is missing.
std::optional<std::string> FindToken(const std::string& text) {
    // Byte offset of each UTF-16 unit of the text.
    std::vector<size_t> offsets;
    // A code point outside the basic plane adds two units with the same byte offset, so unit
    // indexes and byte offsets drift apart; the substring must be cut with the offsets.
    std::vector<char32_t> units;
    size_t byte = 0;
    for (char32_t codePoint : utf8::Decode(text)) {
        for (int i = 0; i < utf8::Utf16Units(codePoint); ++i) {
            offsets.push_back(byte);
            units.push_back(codePoint);
        }
        std::string encoded;
        utf8::Append(encoded, codePoint);
        byte += encoded.size();
    }
    const size_t length = units.size();
    // Half the length, rounded down, keeps the opening index below the closing one and the
    // subtraction from going under zero. In "Hi [LANG:12]", 12 units give 6 steps: the closing
    // bracket is met at step 0, the opening one at step 3, and the token is "LANG:12". An empty
    // text takes no step.
    const auto steps = static_cast<size_t>(static_cast<double>(length) * 0.5);
    std::optional<size_t> open, close;
    for (size_t i = 0; i < steps; ++i) {
        // A later opening bracket replaces an earlier one until a closing bracket has been met
        // too.
        if (units[i] == static_cast<char32_t>(TopNotification::OPEN_BLOCK)) open = i;
        if (units[length - 1 - i] == static_cast<char32_t>(TopNotification::CLOSE_BLOCK)) close = length - 1 - i;
        if (open && close) {
            const size_t from = offsets[*open] + 1;
            return text.substr(from, offsets[*close] - from);
        }
    }
    return std::nullopt;
}

// A row text of a table by number: empty for a bad number or a missing row.
template <class Lookup>
std::string RowText(const std::string& number, Lookup lookup) {
    int32_t no = 0;
    if (!TryParseInt32(number, no)) return {};
    return TextOrEmpty([&] { return lookup(no); });
}

}  // namespace

Data::TopNotificationData(std::string titleText, std::string messageText, DateTime now)
    : _startTime(now), _endTime(now), _titleText(std::move(titleText)), _messageText(std::move(messageText)) {}

Data::TopNotificationData(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount, std::string titleText,
                          const std::string& messageText)
    : _sequence(sequence),
      _startTime(DateTime::FromUnixMilliseconds(startTime)),
      _endTime(DateTime::FromUnixMilliseconds(endTime)),
      _remainingShowCount(showCount < 2 ? 1 : showCount),
      _titleText(std::move(titleText)) {
    // The window is split evenly: 60 minutes and 4 showings give one every 15 minutes. The count
    // is at least 1 here, so the division is sound.
    _nextNotificationMillieSecond =
        static_cast<double>(TimeSpan::Between(_startTime, _endTime).TotalMilliseconds()) / _remainingShowCount;
    // Text nested too deeply is not parsed at all, and a parse error yields a discarded value
    // instead of an exception; neither is an object, so both end in the plain text branch.
    const auto json =
        engine::JsonDepthWithinLimit(messageText) ? nlohmann::json::parse(messageText, nullptr, false) : nlohmann::json();
    if (json.is_object()) {
        if (auto message = json.find("message"); message != json.end() && message->is_string())
            _messageText = message->get<std::string>();
        // An empty list leaves the arguments unset, and GetText then skips formatting altogether.
        // An argument that is no string becomes an empty one, so that those after it keep their
        // positions.
        if (auto args = json.find("args"); args != json.end() && args->is_array() && !args->empty()) {
            _messageArguments.emplace();
            for (const auto& arg : *args) _messageArguments->push_back(arg.is_string() ? arg.get<std::string>() : "");
        }
    } else {
        // A notice that is no template shows its text as it is.
        _messageText = messageText;
    }
    // Showings whose time has already passed are dropped; the first one to come stays.
    if (_remainingShowCount > 1) {
        // Showings fall at the end of each interval, not at its start. With 4 showings in 60
        // minutes, a notice arriving at minute 35 has 2 behind it; the start moves 3 steps to
        // minute 45 and 2 showings remain, at 45 and 60.
        const int passed = PassedShowings(_remainingShowCount);
        const int moved = passed < _remainingShowCount ? passed + 1 : passed;
        MoveShowings(moved);
        _remainingShowCount -= passed;
    }
}

int Data::PassedShowings(int limit) const {
    const int64_t step = StepTicks();
    const int64_t now = LobbyNow().ticks;
    if (_startTime.ticks + step > now) return 0;
    // Equal or reversed start and end times, or an interval shorter than a tick, give no positive
    // step; this must be caught before the division below.
    if (step <= 0) return limit;
    // The limit is applied in 64 bits, before the cast, so a long gap with a tiny step can't
    // overflow the int.
    return static_cast<int>(std::min<int64_t>(limit, (now - _startTime.ticks) / step));
}

// Widening the count first keeps the product from being computed in 32 bits.
void Data::MoveShowings(int count) { _startTime.ticks += static_cast<int64_t>(count) * StepTicks(); }

int64_t Data::StepTicks() const {
    return static_cast<int64_t>(_nextNotificationMillieSecond * DateTime::kTicksPerMillisecond);
}

void Data::UpdateData(const TopNotificationData& newer) {
    if (newer._sequence != _sequence) {
        Debug::LogError("[TopNotification] UpdateData, _sequence is not equal.");
        return;
    }
    _startTime = newer._startTime;
    _endTime = newer._endTime;
    _remainingShowCount = newer._remainingShowCount;
    _nextNotificationMillieSecond = newer._nextNotificationMillieSecond;
    _titleText = newer._titleText;
    _messageText = newer._messageText;
    _messageArguments = newer._messageArguments;
}

bool Data::IsRemovedDataByDecreaseShowCount() {
    // This showing, and with it each later one whose time has already passed.
    const int counted = std::max(1, std::min(_remainingShowCount, PassedShowings(_remainingShowCount) + 1));
    // With 15-minute steps and 4 showings left, one due at minute 15 but shown at minute 47 also
    // uses up those of 30 and 45: 3 are counted, 1 remains, and the start moves to 60. At least
    // one is counted each time, so a notice can't stay in the list forever.
    _remainingShowCount -= counted;
    MoveShowings(counted);
    return _remainingShowCount < 1;
}

void TopNotification::SetMessage(const std::string& titleText, const std::string& messageText) {
    // Local messages have sequence 0, which is never matched against the list, so the same text
    // sent twice is shown twice.
    _messageList.emplace_back(titleText, messageText, LobbyNow());
    SortTopNotificationData();
}

void TopNotification::SetMessage(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount,
                                 const std::string& titleText, const std::string& messageText) {
    Data notice(sequence, startTime, endTime, showCount, titleText, messageText);
    // A notice sent again under a nonzero sequence updates the queued one in place, and the sort
    // that follows is needed because its time may have changed.
    auto same = std::find_if(_messageList.begin(), _messageList.end(),
                             [sequence](const Data& queued) { return sequence != 0 && queued.sequence() == sequence; });
    if (same != _messageList.end())
        same->UpdateData(notice);
    else
        _messageList.push_back(std::move(notice));
    SortTopNotificationData();
}

int TopNotification::Sort(const Data& x, const Data& y, bool isOrderBy) {
    const int order = x.startTime() < y.startTime() ? -1 : y.startTime() < x.startTime() ? 1 : 0;
    return isOrderBy ? -order : order;
}

void TopNotification::SortTopNotificationData() {
    // The routine tests the first entry alone, so the list must be sorted after every change of a
    // start time. A stable sort keeps notices with equal times in the order they had.
    std::stable_sort(_messageList.begin(), _messageList.end(), [](const Data& x, const Data& y) { return Sort(x, y) < 0; });
}

void TopNotification::DisplayTopNotificationEnd(NotificationType notificationType) {
    auto it = _topNotificationDictionary.find(notificationType);
    if (it != _topNotificationDictionary.end() && it->second) it->second->gameObject().SetActive(false);
}

void TopNotification::OnEnable() { StartRoutine(UpdateMessageList(), kUpdateMessageList); }

void TopNotification::OnDisable() { StopRoutine(kUpdateMessageList); }

bool TopNotification::IsBannerOnScreen() const {
    return _currentNotificationPrefab && _currentNotificationPrefab->gameObject().activeInHierarchy();
}

engine::Routine TopNotification::UpdateMessageList() {
    if (!_updateDelay) _updateDelay = YieldUtil::GetWaitForSeconds(1);
    while (true) {
        // The empty check has to come before the look at the first entry. Each pass through the
        // loop suspends at least once or has just put a banner on screen, which makes the next
        // pass wait.
        const SceneList scene = SceneChanger::curScene();
        if (IsBannerOnScreen() || _messageList.empty() || scene == SceneList::Loading || scene == SceneList::StartUp ||
            !IsTimeOver(_messageList.front().startTime())) {
            co_await *_updateDelay;
            continue;
        }
        SetTopNotification();
        // A notice that found no banner to show in stays first; asking again
        // at once would never let the frame end, so it is tried a second later.
        if (!IsBannerOnScreen()) co_await *_updateDelay;
    }
}

void TopNotification::SetTopNotification() {
    if (_messageList.empty()) {
        Debug::LogError("[TopNotifiaction] SetTopNotification, _messageList.Count <= 0");
        return;
    }
    Data& first = _messageList.front();
    const NotificationType kind = first.titleText().empty() ? NotificationType::kTranslucent : NotificationType::kNormal;
    TopNotificationPrefab* banner = GetTopNotificationPrefab(kind);
    // Without a banner the notice is neither counted nor removed.
    if (!banner) return;
    _currentNotificationPrefab = banner;
    banner->gameObject().SetActive(true);
    // The banner keeps the callback for the whole run, and this object may be gone by then; the
    // reference is tested before use.
    engine::Ref<TopNotification> self(this);
    banner->SetData(GetText(first.titleText(), first), GetText(first.messageText(), first),
                    [self](NotificationType endedKind) {
                        if (self) self->DisplayTopNotificationEnd(endedKind);
                    });
    // Counting comes after both texts are made, because it moves the start time that the remaining
    // time is measured from. It also ends the use of `first`, which erasing or sorting would leave
    // on another notice.
    if (first.IsRemovedDataByDecreaseShowCount())
        _messageList.erase(_messageList.begin());
    else
        SortTopNotificationData();
}

TopNotificationPrefab* TopNotification::GetTopNotificationPrefab(NotificationType kind) {
    // One banner per kind is kept for reuse. The lookup adds an empty entry for a new kind, and an
    // empty reference leads to a new banner being created.
    engine::Ref<TopNotificationPrefab>& held = _topNotificationDictionary[kind];
    if (!held) {
        const char* path =
            kind == NotificationType::kNormal ? TOP_NOTIFICATION_PREFAB_PATH : TOP_NOTIFICATION_TRANSLUCENT_PREFAB_PATH;
        engine::GameObject* created = ResourceLoader::CreatePrefab(path, GetUIRootTransform(), false);
        TopNotificationPrefab* banner = created ? created->GetComponent<TopNotificationPrefab>() : nullptr;
        if (!banner) {
            // The notice is tried again each second: a layout that is no banner
            // must not pile up on the screen meanwhile.
            if (created) engine::Engine::Current().Destroy(created);
            return nullptr;
        }
        held = banner;
        banner->SetNotificationType(kind);
    }
    held->gameObject().SetActive(false);
    return held.get();
}

engine::GameObject* TopNotification::GetUIRootTransform() {
    if (!_uiRoot) {
        auto roots = engine::UIRoot::list();
        if (!roots.empty()) _uiRoot = &roots.front()->gameObject();
    }
    if (!_uiRoot) Debug::LogError("[TopNotification] GetUIRootTransform, Can't find 'UIRoot'");
    return _uiRoot.get();
}

std::string TopNotification::GetText(const std::string& text, const TopNotificationData& notice) {
    // The token is resolved before the arguments are put in, so a table text may itself hold
    // placeholders. Arguments go through the same conversion: "[STAGE:3]" as an argument becomes
    // the name in row 3.
    const std::string format = GetConvertingValue(text, notice);
    if (format.empty()) return {};
    if (!notice.messageArguments()) return format;
    std::vector<FormatArgument> arguments;
    for (const std::string& argument : *notice.messageArguments()) arguments.emplace_back(GetConvertingValue(argument, notice));
    // Placeholders past the arguments stay empty; a malformed template shows as it is.
    try {
        return TextFormat::Format(format, arguments, TextFormat::MissingArgument::Empty);
    } catch (const TextFormatError&) {
        return format;
    }
}

std::string TopNotification::GetConvertingValue(const std::string& text, const TopNotificationData& notice) {
    const std::optional<std::string> token = FindToken(text);
    if (!token) return text;
    // Measured from this showing's scheduled time, not from the present: a showing at minute 45 of
    // a 60-minute window tells of 15 minutes.
    if (*token == REMAINING_TIME_KEY_WORD)
        return TextOrEmpty([&] { return KROVUtil::GetDisplayTimeString(TimeSpan::Between(notice.startTime(), notice.endTime())); });
    const size_t split = token->find(SPLIT_KEY);
    // Exactly one separator is accepted. "LANG:12" splits into "LANG" and "12", while a token with
    // none or two leaves the text untouched, brackets included.
    if (split == std::string::npos || token->find(SPLIT_KEY, split + 1) != std::string::npos) return text;
    const std::string key = token->substr(0, split);
    const std::string number = token->substr(split + 1);
    // Once a key is known, its result stands for the whole text, and a bad number or missing row
    // gives an empty one; an unknown key returns the text unchanged.
    if (key == REPLACE_TO_LANG)
        return RowText(number, [](int no) {
            const TableUIStringData* row = TableUIString::GetData(no);
            return row ? row->uIString() : std::string();
        });
    if (key == REPLACE_TO_SUBSTORY)
        return RowText(number, [](int no) {
            const TableSubStoryData* row = TableSubStory::GetData(no);
            return row ? row->subStoryNameText() : std::string();
        });
    if (key == REPLACE_TO_SHOPITEM)
        return RowText(number, [](int no) {
            const TableShopItemData* row = TableShopItem::GetData(no);
            return row ? row->nameText() : std::string();
        });
    return text;
}

}  // namespace krov
