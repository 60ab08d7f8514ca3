/*
 * Holds a map of texts in memory and mirrors it to one enciphered file. Typed and list calls turn
 * their values into text and go through Lookup for reading and WriteValue for changing; both first
 * call Use, which binds the store to the running engine, and then EnsureLoaded, which reads the
 * file once. A change marks the map and enables a timer whose ticks call WritePending, while a
 * quitting engine gets its write at once. The main thread and the timer thread share the map,
 * path, flag and snapshot numbers under one mutex. That mutex is not recursive, so WritePending
 * must be called without it.
 */
#include "framework/QVPlayerPrefs.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "engine/Engine.h"
#include "engine/KeepAside.h"
#include "engine/NumberRead.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/IntervalTimer.h"
#include "framework/TextCipher.h"

namespace krov {

namespace {

constexpr char kEscape = '\x1B';
// Ticks of 100 ns become milliseconds: 20,000,000 / 10,000 = 2000.
constexpr int64_t kStopDelayMs = QVPlayerPrefs::WRITE_TIMER_STOP_DELAY / 10'000;

struct Store {
    std::mutex lock;  // guards everything below but the main-thread fields
    bool loaded = false;
    std::string path;
    std::map<std::string, std::string> values;
    bool isValueChanged = false;
    std::shared_ptr<TimerClock> clock = std::make_shared<SystemTimerClock>();
    // Initialised from the clock, so it has to stay declared after it.
    int64_t lastWriteTime = clock->UtcNowMs();
    // Snapshots of the map are numbered; an older one never replaces a newer file.
    uint64_t snapshotCount = 0;
    // Highest snapshot number whose state the file reflects, whether by a write or by DeleteAll.
    uint64_t writtenSnapshot = 0;

    // Main thread only.
    engine::Ref<engine::GameObject> lifecycleObject;
    // Made on the first change, and made anew after SetTimerClock drops it.
    std::unique_ptr<IntervalTimer> timer;  // declared last: its thread ends before the rest goes
};

Store& TheStore() {
    static Store store;
    return store;
}

// Written so that it reads back as written: see the header.
bool NeedsEscape(std::string_view text, bool isKey) {
    // The reader ends a value at the parenthesis that balances its opening one, so "a(b)c" can
    // stay plain, while ")(" dips to -1 and "(" ends at 1 and both need escaping. In a key a
    // single parenthesis is enough, because the first "(" ends the key.
    int depth = 0;
    for (char c : text) {
        if (c == '\n' || c == kEscape) return true;
        if (c == '(' || c == ')') {
            if (isKey) return true;
            depth += c == '(' ? 1 : -1;
            if (depth < 0) return true;
        }
    }
    return depth != 0;
}

// Once a text needs escaping, all its special characters are escaped, balanced parentheses
// included, so the reader's depth count sees none of them.
std::string Escape(std::string_view text, bool isKey) {
    if (!NeedsEscape(text, isKey)) return std::string(text);
    std::string out;
    for (char c : text) {
        switch (c) {
            case '(': out += {kEscape, 'o'}; break;
            case ')': out += {kEscape, 'c'}; break;
            case '\n': out += {kEscape, 'n'}; break;
            case kEscape: out += {kEscape, 'e'}; break;
            default: out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view text) {
    if (text.find(kEscape) == std::string_view::npos) return std::string(text);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An ESC at the very end, or one before any other letter, decodes to nothing and is copied
        // as it stands, so a stray ESC in a stored text survives.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const char decoded = next == 'o' ? '(' : next == 'c' ? ')' : next == 'n' ? '\n' : next == 'e' ? kEscape : '\0';
        if (text[i] == kEscape && decoded) {
            out += decoded;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The map is ordered by key, so equal maps give equal texts. An empty map gives an empty text,
// which ReadLines turns back into an empty map.
std::string PlainText(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        if (!text.empty()) text += '\n';
        text += Escape(key, true) + "(" + Escape(value, false) + ")";
    }
    return text;
}

// The key is the text before the first "("; the value runs to the ")" that
// balances it, or to the end of the line when none does.
std::pair<std::string, std::string> SplitLine(std::string_view line) {
    // For "a(b(c)d)" the depth goes 1, 2, 1, 0 and reaches 0 at position 7, so the value is the 5
    // characters "b(c)d"; whatever follows on the line is dropped. Splitting comes before
    // unescaping, otherwise escaped parentheses would disturb the count.
    const size_t open = line.find('(');
    // A line without "(" is a key with an empty value.
    if (open == std::string_view::npos) return {Unescape(line), {}};
    size_t end = line.size();
    int depth = 1;
    for (size_t i = open + 1; i < line.size(); ++i) {
        if (line[i] == '(') ++depth;
        if (line[i] == ')' && --depth == 0) {
            end = i;
            break;
        }
    }
    return {Unescape(line.substr(0, open)), Unescape(line.substr(open + 1, end - open - 1))};
}

void ReadLines(Store& s, std::string_view text) {
    s.values.clear();
    size_t start = 0;
    // The last line sets start to size + 1, which ends the loop. A text ending in a line feed
    // gives one more, empty line, which is skipped.
    while (start <= text.size()) {
        size_t lf = text.find('\n', start);
        std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        start = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
        if (line.empty()) continue;
        auto [key, value] = SplitLine(line);
        // With a duplicate key the first value stays and the later one is only reported.
        if (!s.values.emplace(key, value).second)
            Debug::LogErrorWithAdditionalData(
                "[QVPlayerPrefs] GetDataFromFile, dictionary already contain key. key= ", key);
    }
}

// Lock held. False when the file exists but cannot be read: the next call tries again.
bool EnsureLoaded(Store& s) {
    if (s.loaded) return true;
    // The path stays empty until Use has met a running engine.
    if (s.path.empty()) return false;
    std::error_code ec;
    // No file yet is a normal first start: the empty map counts as loaded.
    if (!std::filesystem::exists(s.path, ec)) {
        s.values.clear();
        s.loaded = true;
        return true;
    }
    std::string bytes;
    if (!engine::ReadFile(s.path, bytes)) {
        Debug::LogError("[QVPlayerPrefs] GetDataFromFile, can't read the file. path= " + s.path);
        return false;
    }
    auto plain = TextCipher::Decrypt128(bytes);
    if (!plain) {
        // Kept aside rather than overwritten, so that nothing is lost for good.
        const auto aside = engine::KeepFileAside(s.path);
        if (!aside) {
            Debug::LogError("[QVPlayerPrefs] GetDataFromFile, can't decipher the file nor keep it aside. path= " +
                            s.path);
            // Still not loaded, so WritePending refuses to run and the file that could not be
            // moved stays untouched.
            return false;
        }
        Debug::LogError("[QVPlayerPrefs] GetDataFromFile, can't decipher the file; starting empty. kept as " + *aside);
        s.values.clear();
        s.loaded = true;
        return true;
    }
    ReadLines(s, *plain);
    s.loaded = true;
    return true;
}

// Writes the map when it changed; enciphering runs outside the lock.
void WritePending(Store& s) {
    std::string plain, path;
    uint64_t snapshot;
    {
        std::lock_guard lock(s.lock);
        // Without the loaded check, an empty map could replace a file that has not been read.
        if (!s.isValueChanged || !s.loaded) return;
        plain = PlainText(s.values);
        // Cleared before the slow part, so a change made during enciphering sets it again and is
        // picked up by the next write.
        s.isValueChanged = false;
        // Numbered under the same lock as the copy, so a higher number means a later state of the
        // map.
        snapshot = ++s.snapshotCount;
        path = s.path;
    }
    const std::string cipher = TextCipher::Encrypt128(plain);
    std::lock_guard lock(s.lock);
    // If the timer holds snapshot 4 while a flush writes 5, the timer finds 4 <= 5 and drops its
    // older text.
    if (snapshot <= s.writtenSnapshot) return;  // a newer state reached the file meanwhile
    if (!engine::WriteFile(path, cipher)) {
        Debug::LogError("[QVPlayerPrefs] HandleWriteTimer, can't write the file. path= " + path);
        // Marked as changed again so that a later tick or flush retries.
        s.isValueChanged = true;
        return;
    }
    s.writtenSnapshot = snapshot;
    s.lastWriteTime = s.clock->UtcNowMs();
}

// Each timer tick, on the timer thread; false stops the timer.
bool HandleWriteTimer() {
    Store& s = TheStore();
    Debug::Log("[QVPlayerPrefs] HandleWriteTimer, Running write timer");
    WritePending(s);
    // Taken only now, since WritePending locks the same mutex itself.
    std::lock_guard lock(s.lock);
    // With ticks 333 ms apart and the last write at 0, the tick at 1998 ms keeps the timer going
    // and the one at 2331 ms stops it. The next change enables it again.
    if (s.clock->UtcNowMs() - s.lastWriteTime <= kStopDelayMs) return true;
    Debug::Log("[QVPlayerPrefs] HandleWriteTimer, Stop write timer");
    return false;
}

// Call it without the store's lock: a tick in progress needs that lock to finish.
void StopTimer(Store& s) {
    if (s.timer) s.timer->Stop();
}

// The store belongs to one engine: a new engine starts from its own file.
void Forget(Store& s) {
    // The snapshot numbers are left to run on, so the next engine's first snapshot is still higher
    // than the last one written.
    StopTimer(s);
    std::lock_guard lock(s.lock);
    s.loaded = false;
    s.values.clear();
    s.path.clear();
    s.isValueChanged = false;
    // With no lifecycle object, the next Use binds the store afresh.
    s.lifecycleObject.reset();
}

// Flushes when the application pauses or quits; its end is the engine's end.
class QVPlayerPrefsLifecycle final : public engine::Component {
protected:
    void OnApplicationPause(bool paused) override {
        if (paused) QVPlayerPrefs::Flush();
    }
    void OnApplicationQuit() override {
        QVPlayerPrefs::Flush();
        StopTimer(TheStore());
    }
    void OnDestroy() override {
        // The flush has to come first, because Forget drops the map and the changed flag.
        QVPlayerPrefs::Flush();
        Forget(TheStore());
    }
};

// No engine counts as quitting too, since no later tick can be relied on.
bool EngineQuitting() { return !engine::Engine::HasCurrent() || engine::Engine::Current().quitting(); }

// Main thread: binds the store to the running engine.
Store& Use() {
    Store& s = TheStore();
    if (!engine::Engine::HasCurrent()) return s;
    engine::Engine& running = engine::Engine::Current();
    // A quitting engine gets no new object; the store then only has its path filled in.
    if (!s.lifecycleObject && !running.quitting()) {
        Forget(s);  // whatever an engine that has ended left
        auto* holder = engine::GameObject::Create("__QVPlayerPrefs");
        // The object must outlive scene changes, because its destruction flushes and forgets the
        // store.
        running.DontDestroyOnLoad(holder);
        holder->AddComponent<QVPlayerPrefsLifecycle>();
        s.lifecycleObject = holder;
    }
    std::lock_guard lock(s.lock);
    // Set once per binding; Forget empties it again.
    if (s.path.empty()) s.path = running.persistentDataPath() + "/" + std::string(QVPlayerPrefs::FILE_NAME);
    return s;
}

// 10000 / target frame rate, in whole milliseconds: 333 ms at 30 frames a second.
int TimerIntervalMs() {
    // No engine, or a rate of zero or less, counts as 30. A rate of 60 gives 166 ms.
    int rate = engine::Engine::HasCurrent() ? engine::Engine::Current().targetFrameRate() : 0;
    return 10000 / (rate > 0 ? rate : 30);
}

// Common path of every set and delete. The engine is queried before the lock is taken; the map
// changes under it.
void WriteValue(const std::string& key, const std::string& value, bool isDelete) {
    Store& s = Use();
    const bool quitting = EngineQuitting();
    const int interval = TimerIntervalMs();
    {
        std::lock_guard lock(s.lock);
        // A change to a map that was not loaded is logged and dropped, not queued.
        if (!EnsureLoaded(s)) {
            Debug::LogError("[QVPlayerPrefs] WriteValue, the file is not loaded. key= " + key);
            return;
        }
        s.values.erase(key);
        if (!isDelete) s.values.emplace(key, value);
        // Set even when the value is the same or the deleted key was absent, so either still leads
        // to a write.
        s.isValueChanged = true;
        if (!quitting) {
            // Clock and interval are handed over only here, so a later change of frame rate does
            // not alter an existing timer.
            if (!s.timer) s.timer = std::make_unique<IntervalTimer>(s.clock, interval, HandleWriteTimer);
            s.timer->Enable();
            return;
        }
    }
    WritePending(s);  // no frames follow a quit: write at once
}

// Returns a copy, so callers work on it without the lock. A file that cannot be loaded looks the
// same as a missing key.
std::optional<std::string> Lookup(const std::string& key) {
    Store& s = Use();
    std::lock_guard lock(s.lock);
    if (!EnsureLoaded(s)) return std::nullopt;
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    return it->second;
}

// Gives at least one element: an empty text yields one empty string, and "a<<b" yields "a", "" and
// "b". An element that itself contains the separator comes back as several.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> elements;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(QVPlayerPrefs::LIST_SPLIT_CHARACTER, start);
        elements.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return elements;
        start = at + 1;
    }
}

// Compares whole elements, so "1" is not found in "12<3".
bool HoldsElement(const std::string& stored, const std::string& value) {
    auto elements = Split(stored);
    return std::find(elements.begin(), elements.end(), value) != elements.end();
}

// A text of another type is a damaged file's: reported, and read as a missing
// key is, so that one bad value does not stop every reader of it at every
// start. The text stays stored.
void ReportUnreadable(const char* method, const std::string& key, const std::string& text) {
    Debug::LogError(std::string("[QVPlayerPrefs] ") + method + ", stored text is not readable. key= " + key +
                    ", text= " + text);
}

// One leading plus is dropped first, so "+5" is read as "5". Any fault the reader reports becomes
// nullopt, and the caller logs it and decides what to do.
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    N value{};
    if (engine::ReadNumber(text, value) != engine::NumberFault::None) return std::nullopt;
    return value;
}

// Has to run before the index is cast to size_t, where -1 would turn into a huge value and pass
// for one past the end.
void CheckIndex(const char* method, int index) {
    if (index < 0) throw std::out_of_range(std::string("[QVPlayerPrefs] ") + method + ", negative index");
}

}  // namespace

// A key stored with an empty value counts as present.
bool QVPlayerPrefs::HasKey(const std::string& key) { return Lookup(key).has_value(); }

std::string QVPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    // The default stands in only for a missing key; a stored empty text is returned as empty.
    return Lookup(key).value_or(defaultValue);
}

void QVPlayerPrefs::SetString(const std::string& key, const std::string& value) { WriteValue(key, value, false); }

int QVPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto text = Lookup(key);
    if (!text) return defaultValue;
    auto value = ParseNumber<int>(*text);
    if (!value) {
        ReportUnreadable("GetInt", key, *text);
        return defaultValue;
    }
    return *value;
}

void QVPlayerPrefs::SetInt(const std::string& key, int value) { SetString(key, ValueText(value)); }

bool QVPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    auto text = Lookup(key);
    // These texts return ahead of the report below, so they log nothing.
    if (!text || *text == "1" || *text == "0") return defaultValue;
    if (auto flag = TryParseBoolText(*text)) return *flag;
    ReportUnreadable("GetBool", key, *text);
    return defaultValue;
}

void QVPlayerPrefs::SetBool(const std::string& key, bool value) { SetString(key, ValueText(value)); }

float QVPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto text = Lookup(key);
    if (!text) return defaultValue;
    auto value = ParseNumber<double>(*text);
    // "1,5" is retried as "1.5". A text with a point or with two commas, such as "1.234,5" or
    // "1,234,5", is left alone, since its commas may separate thousands.
    if (!value && text->find('.') == std::string::npos) {
        // Files of earlier versions wrote the device's decimal comma.
        std::string dotted = *text;
        if (auto comma = dotted.find(','); comma != std::string::npos && dotted.rfind(',') == comma) {
            dotted[comma] = '.';
            value = ParseNumber<double>(dotted);
        }
    }
    if (!value) {
        ReportUnreadable("GetFloat", key, *text);
        return defaultValue;
    }
    return static_cast<float>(*value);
}

void QVPlayerPrefs::SetFloat(const std::string& key, float value) { SetString(key, ValueText(value)); }

// to_chars ignores the locale, so the text does not depend on the device's language. A failed
// conversion gives an empty text.
std::string QVPlayerPrefs::FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// A missing key gives no elements, but a key stored with an empty text gives one empty element.
std::vector<std::string> QVPlayerPrefs::GetList(const std::string& key) {
    auto text = Lookup(key);
    return text ? Split(*text) : std::vector<std::string>{};
}

// Unreadable elements are skipped, so the result can be shorter than the stored list and its
// positions need not match the indexes RemoveAtList takes.
std::vector<uint64_t> QVPlayerPrefs::GetListByUINT64(const std::string& key) {
    std::vector<uint64_t> numbers;
    for (const auto& element : GetList(key)) {
        if (auto number = ParseNumber<uint64_t>(element))
            numbers.push_back(*number);
        else
            ReportUnreadable("GetListByUINT64", key, element);
    }
    return numbers;
}

// Undoes Split as long as no element contains the separator. An empty list and a list of one empty
// text both give "".
std::string QVPlayerPrefs::Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) joined += LIST_SPLIT_CHARACTER;
        joined += texts[i];
    }
    return joined;
}

// When the value is already held and overlab is false, the unchanged text is stored again, which
// still counts as a change.
void QVPlayerPrefs::AddListText(const std::string& key, const std::string& value, bool overlab) {
    std::string stored = GetString(key);
    if (stored.empty())
        stored = value;
    else if (overlab || !HoldsElement(stored, value))
        stored += std::string(LIST_SPLIT_CHARACTER) + value;
    SetString(key, stored);
}

// Joins without looking for duplicates: "1<2" and "2<3" give "1<2<2<3". An empty addition leaves
// the key as it was.
void QVPlayerPrefs::ConcatListText(const std::string& key, const std::string& joined) {
    if (joined.empty()) return;
    const std::string stored = GetString(key);
    SetString(key, stored.empty() ? joined : stored + std::string(LIST_SPLIT_CHARACTER) + joined);
}

void QVPlayerPrefs::InsertListText(const std::string& key, int index, const std::string& value, bool overlab) {
    const std::string stored = GetString(key);
    if (stored.empty()) {
        SetString(key, value);
        return;
    }
    // This and the empty case return before the index check, so a negative index throws only when
    // an insertion would really take place.
    if (!overlab && HoldsElement(stored, value)) return;
    CheckIndex("InsertList", index);
    auto elements = Split(stored);
    // Index 1 puts x into "a<b" as "a<x<b"; index 9 is cut to 2 and appends it.
    const size_t at = std::min(static_cast<size_t>(index), elements.size());
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), value);
    SetList(key, elements);
}

void QVPlayerPrefs::RemoveListText(const std::string& key, const std::string& value) {
    const std::string stored = GetString(key);
    if (stored.empty()) return;
    auto elements = Split(stored);
    auto it = std::find(elements.begin(), elements.end(), value);
    if (it == elements.end()) return;
    elements.erase(it);
    // Removing the only element leaves an empty list, for which SetList deletes the key.
    SetList(key, elements);
}

void QVPlayerPrefs::RemoveAtList(const std::string& key, int index) {
    const std::string stored = GetString(key);
    if (stored.empty()) return;
    CheckIndex("RemoveAtList", index);
    auto elements = Split(stored);
    // The index is known not to be negative here, so the cast keeps its value.
    if (static_cast<size_t>(index) >= elements.size()) return;
    elements.erase(elements.begin() + index);
    SetList(key, elements);
}

// A deletion takes the same route as a change, so the file loses the key at the next write.
void QVPlayerPrefs::DeleteKey(const std::string& key) { WriteValue(key, {}, true); }

void QVPlayerPrefs::DeleteAll() {
    Store& s = Use();
    std::lock_guard lock(s.lock);
    // The result does not matter, as the map is emptied either way, but a file that cannot be
    // deciphered is still kept aside before the removal below.
    EnsureLoaded(s);
    s.values.clear();
    // Set even after a failed load, so later changes are accepted and the old content is not read
    // again.
    s.loaded = true;
    s.writtenSnapshot = ++s.snapshotCount;  // a write still being enciphered must not bring the file back
    std::error_code ec;
    if (!s.path.empty()) std::filesystem::remove(s.path, ec);
}

// Writes on the calling thread and returns when done. It does not go through Use, so a flush
// during shutdown creates no new lifecycle object.
void QVPlayerPrefs::Flush() { WritePending(TheStore()); }

// Empty when no engine has been running to supply the folder.
std::string QVPlayerPrefs::filePath() {
    Store& s = Use();
    std::lock_guard lock(s.lock);
    return s.path;
}

bool QVPlayerPrefs::isWriteTimerRunning() {
    Store& s = TheStore();
    return s.timer && s.timer->running();
}

void QVPlayerPrefs::SetTimerClock(std::shared_ptr<TimerClock> clock) {
    Store& s = TheStore();
    StopTimer(s);
    // The old timer was built with the old clock, so it is dropped and the next change builds one
    // with the new clock.
    s.timer.reset();
    std::lock_guard lock(s.lock);
    // A null clock brings back the system clock.
    s.clock = clock ? std::move(clock) : std::make_shared<SystemTimerClock>();
    // Restarted because the two clocks may count from different points, which would make the stop
    // delay meaningless.
    s.lastWriteTime = s.clock->UtcNowMs();
}

}  // namespace krov
