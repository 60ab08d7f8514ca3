#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace krov {

class TimerClock;

// The client's own preference store: a map of texts kept in the enciphered
// file "QVPF.dat" under the persistent data folder. Reads are served from
// memory; changes are written by a timer thread shortly afterwards, so a
// burst of changes costs one file write, and at once when the application
// pauses or quits. Lists are one text joined by "<".
//
// File: key(value) lines joined by LF, enciphered with the text cipher and
// Base64-encoded. A key or value that would not read back as written (a
// line feed, unbalanced parentheses) has those characters escaped with
// ESC (0x1B) followed by 'o' "(", 'c' ")", 'n' LF, 'e' ESC; other values are
// stored as they are, so files of earlier versions read unchanged.
//
// Main thread, except the timer's writes, which share one lock with it.
class QVPlayerPrefs {
public:
    static constexpr std::string_view FILE_NAME = "QVPF.dat";
    static constexpr std::string_view BRACKET_OPEN = "(";
    static constexpr std::string_view BRACKET_CLOSE = ")";
    static constexpr std::string_view LIST_SPLIT_CHARACTER = "<";
    static constexpr int64_t WRITE_TIMER_STOP_DELAY = 20'000'000;  // 100-ns ticks (2 s)

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    // A stored text of another type is logged as an error and reads as the default; a list leaves it out.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // "1" and "0" read as the default; "True"/"False" in any case as the flag.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);

    static std::vector<std::string> GetList(const std::string& key);
    static std::vector<uint64_t> GetListByUINT64(const std::string& key);
    // An empty list deletes the key.
    template <class T>
    static void SetList(const std::string& key, const std::vector<T>& list) {
        if (list.empty()) {
            DeleteKey(key);
            return;
        }
        SetString(key, Join(Texts(list)));
    }
    // Appends the value unless the list holds it already (overlab: append anyway).
    template <class T>
    static void AddList(const std::string& key, const T& value, bool overlab) {
        AddListText(key, ValueText(value), overlab);
    }
    template <class T>
    static void ConcatList(const std::string& key, const std::vector<T>& list) {
        ConcatListText(key, Join(Texts(list)));
    }
    // An empty or missing list takes the value alone, whatever the index; into
    // a stored list, an index at or past the end appends and a negative index
    // throws std::out_of_range.
    template <class T>
    static void InsertList(const std::string& key, int index, const T& value, bool overlab) {
        InsertListText(key, index, ValueText(value), overlab);
    }
    // Removes the first element whose text is the value's.
    template <class T>
    static void RemoveList(const std::string& key, const T& value) {
        RemoveListText(key, ValueText(value));
    }
    // An empty or missing list and an index past the end change nothing; a
    // negative index into a stored list throws std::out_of_range.
    static void RemoveAtList(const std::string& key, int index);

    static void DeleteKey(const std::string& key);
    // Empties the map and deletes the file; a change not yet written stays
    // pending, so the next tick writes the emptied map.
    static void DeleteAll();

    // Writes pending changes now (the application pauses or quits).
    static void Flush();
    static std::string filePath();
    static bool isWriteTimerRunning();
    // The timer's time source; takes effect from the next change.
    static void SetTimerClock(std::shared_ptr<TimerClock> clock);

    // Text forms of stored values: decimal integers, "True"/"False", and
    // floats in the invariant shortest form ("0.1", "1e-05").
    static std::string FloatText(float value);
    template <class T>
    static std::string ValueText(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>)
            return FloatText(static_cast<float>(value));
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(value);
        else
            return std::string(value);
    }

private:
    template <class T>
    static std::vector<std::string> Texts(const std::vector<T>& list) {
        std::vector<std::string> texts;
        texts.reserve(list.size());
        for (const auto& element : list) texts.push_back(ValueText(element));
        return texts;
    }
    static std::string Join(const std::vector<std::string>& texts);
    static void AddListText(const std::string& key, const std::string& value, bool overlab);
    static void ConcatListText(const std::string& key, const std::string& joined);
    static void InsertListText(const std::string& key, int index, const std::string& value, bool overlab);
    static void RemoveListText(const std::string& key, const std::string& value);
};

}  // namespace krov
