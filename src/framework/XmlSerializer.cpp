#include "framework/XmlSerializer.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/NumberRead.h"
#include "framework/QVPlayerPrefs.h"

namespace krov {

namespace {

// A cursor over the text of one file.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Next(std::string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }
    void SkipBlanks() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Blanks, the declaration and comments.
    bool SkipMisc() {
        for (;;) {
            SkipBlanks();
            const char* end = Next("<?") ? "?>" : Next("<!--") ? "-->" : nullptr;
            if (!end) return true;
            const size_t found = text_.find(end, pos_);
            if (found == std::string_view::npos) return false;
            pos_ = found + std::string_view(end).size();
        }
    }
    std::string Name() {
        const size_t start = pos_;
        while (!AtEnd() && !std::isspace(static_cast<unsigned char>(text_[pos_])) && text_[pos_] != '>' &&
               text_[pos_] != '/' && text_[pos_] != '=')
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    bool Take(char c) {
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // The rest of a start tag after its name: attributes, each logged as
    // unknown; false when the tag does not close. `empty` tells "<x/>".
    bool Attributes(bool& empty) {
        for (;;) {
            SkipBlanks();
            if (Take('>')) {
                empty = false;
                return true;
            }
            if (Next("/>")) {
                pos_ += 2;
                empty = true;
                return true;
            }
            const std::string name = Name();
            SkipBlanks();
            if (name.empty() || !Take('=')) return false;
            SkipBlanks();
            if (AtEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) return false;
            const char quote = text_[pos_++];
            const size_t close = text_.find(quote, pos_);
            if (close == std::string_view::npos) return false;
            engine::Log::Warning("Unknown attribute " + name + "='" + std::string(text_.substr(pos_, close - pos_)) +
                                 "'");
            pos_ = close + 1;
        }
    }
    // The text up to the end tag of `name`, which is passed.
    std::optional<std::string_view> Until(const std::string& name) {
        const std::string end = "</" + name;
        const size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) return std::nullopt;
        const std::string_view inner = text_.substr(pos_, found - pos_);
        pos_ = found + end.size();
        SkipBlanks();
        if (!Take('>')) return std::nullopt;
        return inner;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::string Unescape(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities)
            if (text.substr(i).starts_with(entity)) {
                out += c;
                i += entity.size() - 1;
                replaced = true;
                break;
            }
        if (!replaced) out += text[i];
    }
    return out;
}

std::string_view WithoutBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string XmlSerializer::RootName(const std::string& qualified) {
    const size_t colon = qualified.rfind("::");
    return colon == std::string::npos ? qualified : qualified.substr(colon + 2);
}

std::string XmlSerializer::Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string XmlSerializer::ToText(float value) {
    return QVPlayerPrefs::FloatText(value);
}

bool XmlSerializer::FromText(const std::string& text, int& value) {
    return engine::ReadNumber(WithoutBlanks(text), value) == engine::NumberFault::None;
}

bool XmlSerializer::FromText(const std::string& text, float& value) {
    return engine::ReadNumber(WithoutBlanks(text), value) == engine::NumberFault::None;
}

bool XmlSerializer::FromText(const std::string& text, bool& value) {
    const std::string_view word = WithoutBlanks(text);
    if (word != "true" && word != "1" && word != "false" && word != "0") return false;
    value = word == "true" || word == "1";
    return true;
}

XmlSerializer::Document XmlSerializer::Parse(std::string_view text, const std::string& root) {
    const auto noRecord = [&root]() -> Document { throw XmlFormatError("the text holds no " + root); };
    Cursor cursor(text);
    bool empty = false;
    if (!cursor.SkipMisc() || !cursor.Take('<') || cursor.Name() != root || !cursor.Attributes(empty)) return noRecord();
    Document document;
    if (empty) return document;
    for (;;) {
        if (!cursor.SkipMisc()) return noRecord();
        if (cursor.Next("</")) break;
        if (!cursor.Take('<')) return noRecord();
        Element element{cursor.Name(), {}, false};
        if (element.name.empty() || !cursor.Attributes(empty)) return noRecord();
        if (!empty) {
            const auto inner = cursor.Until(element.name);
            if (!inner) return noRecord();
            element.text = Unescape(*inner);
        }
        document.members.push_back(std::move(element));
    }
    if (!cursor.Until(root)) return noRecord();
    return document;
}

void XmlSerializer::Reader::LogUnknown() const {
    for (const Element& element : document.members)
        if (!element.known) engine::Log::Warning("Unknown Node:" + element.name + "\t" + element.text);
}

void XmlSerializer::LogMissingResource(const std::string& path) { engine::Log::Error(path + " 파일을 찾을 수 없어요"); }

}  // namespace krov
