#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace krov {

// The distinct texts of one table's string cells. Sheets repeat a few
// values down a column (routes, sounds, empty cells), so rows share one
// string per value instead of holding a copy each; the texts live as long
// as the table and never move.
class SheetStrings {
public:
    const std::string* Intern(std::string_view text);
    // Makes room for about `texts` more distinct texts at once, for a reader
    // that knows how many it is about to keep, rather than growing by halves.
    void Reserve(size_t texts);
    // The text of a cell never set.
    static const std::string* Empty() { return &kEmpty; }
    // Keeps the texts of another table alive with these, for rows whose
    // cells point to them (the resolved texts of text columns).
    void Keep(const std::shared_ptr<SheetStrings>& texts) {
        if (texts.get() == this || (!kept_.empty() && kept_.back() == texts)) return;
        for (const auto& held : kept_)
            if (held == texts) return;
        kept_.push_back(texts);
    }

private:
    // Open addressing: a power of two of slots, at most half of them used,
    // each with its text's hash so that a probe rarely reads a text.
    struct Slot {
        std::size_t hash = 0;
        const std::string* text = nullptr;
    };
    // Grows the slots and answers the free one where a new text of `hash` goes.
    [[gnu::noinline]] std::size_t GrowFor(std::size_t hash);
    void Place(Slot slot);
    void Grow();
    void Rehash(size_t slots);

    static const std::string kEmpty;

    std::deque<std::string> texts_;
    std::size_t count_ = 0;  // of texts_, without the deque's counting of its blocks
    std::vector<Slot> slots_;
    std::vector<std::shared_ptr<SheetStrings>> kept_;
};

// A string cell of a row: one of its table's shared texts.
class SheetString {
public:
    const std::string& get() const { return *text_; }
    void Set(const std::string* text) { text_ = text; }

private:
    const std::string* text_ = SheetStrings::Empty();
};

}  // namespace krov
