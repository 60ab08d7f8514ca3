#include "net/http/LoginKeyMask.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"

namespace krov {
namespace {

constexpr std::size_t kShortestKey = 4;

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// The text as JSON, or discarded when it is none; one nested past the client's
// limit is read as plain text, as the walks and the writer below recurse once a level.
Json ParseWithinDepth(std::string_view text) {
    return engine::JsonDepthWithinLimit(text) ? Json::parse(text, nullptr, false) : Json(Json::value_t::discarded);
}

// Masks every member below `value` that `members` names, collecting the texts
// they held.
void MaskMembers(Json& value, const Names& members, std::vector<std::string>& found) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (std::find(members.begin(), members.end(), it.key()) != members.end()) {
                if (it.value().is_string()) found.push_back(it.value().get<std::string>());
                it.value() = LoginKeyMask::kMasked;
            } else {
                MaskMembers(it.value(), members, found);
            }
        }
    } else if (value.is_array()) {
        for (Json& element : value) MaskMembers(element, members, found);
    }
}

// Builds the text anew rather than replacing in place, so that a text with
// many copies of the secret is still written once.
void ReplaceAll(std::string& text, const std::string& secret) {
    std::string masked;
    size_t from = 0;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, from)) {
        masked.append(text, from, at - from).append(LoginKeyMask::kMasked);
        from = at + secret.size();
    }
    if (from == 0) return;
    masked.append(text, from);
    text = std::move(masked);
}

}  // namespace

void LoginKeyMask::HideMember(const std::string& name) {
    if (std::find(_members.begin(), _members.end(), name) == _members.end()) _members.push_back(name);
}

void LoginKeyMask::Learn(const std::string& key) {
    if (key.size() < kShortestKey || std::find(_keys.begin(), _keys.end(), key) != _keys.end()) return;
    _keys.push_back(key);
}

void LoginKeyMask::LearnFrom(std::string_view jsonText) {
    Json value = ParseWithinDepth(jsonText);
    if (value.is_discarded()) return;
    std::vector<std::string> found;
    MaskMembers(value, _members, found);
    for (const std::string& key : found) Learn(key);
}

std::string LoginKeyMask::Mask(std::string_view text) const {
    LoginKeyMask all = *this;
    std::string masked(text);
    Json value = ParseWithinDepth(text);
    if (!value.is_discarded()) {
        std::vector<std::string> found;
        MaskMembers(value, _members, found);
        for (const std::string& key : found) all.Learn(key);
        masked = value.dump();
    }
    // Longest first, so that a key containing another is masked whole.
    std::sort(all._keys.begin(), all._keys.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& key : all._keys) ReplaceAll(masked, key);
    return masked;
}

}  // namespace krov
