/*
 * Converts between the text on the wire and the structs the client works with, in both directions.
 * Readers report bad input through their result, by a false ok, an empty optional or kept
 * defaults, and parse JSON with exceptions turned off. Nesting depth is checked before a server's
 * JSON is parsed. The encoder is the counterpart of the packet parser: it writes type, attachment
 * count, namespace, ack id and JSON in the order in which the parser reads them.
 */
#include "net/socket/SocketIOWire.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/JsonDepth.h"
#include "net/socket/SocketIOClient.h"

namespace krov::socketio {

using json = nlohmann::json;

ParsedUrl ParseUrl(const std::string& url) {
    ParsedUrl parsed;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return parsed;
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "https" || scheme == "wss") {
        parsed.tls = true;
    } else if (scheme != "http" && scheme != "ws") {
        return parsed;
    }
    std::string rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, authorityEnd);
    if (authorityEnd != std::string::npos && rest[authorityEnd] == '/') {
        // With no query or fragment the search yields npos, and the huge length that results is
        // cut by substr to the end of the text.
        parsed.path = rest.substr(authorityEnd, rest.find_first_of("?#", authorityEnd) - authorityEnd);
    }
    std::string port;
    // An IPv6 literal holds colons itself, so the port is looked for after the closing bracket
    // rather than at the last colon.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return parsed;
        parsed.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
    } else {
        const auto colon = authority.rfind(':');
        parsed.host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (parsed.host.empty()) return parsed;
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return parsed;
    parsed.port = port.empty() ? (parsed.tls ? "443" : "80") : port;
    parsed.ok = true;
    return parsed;
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, taken as unsigned so that c >> 4 stays within 0 to 15: a space becomes "%20"
    // and a two-byte UTF-8 character becomes two escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Yields 0 for empty or overflowing digits, as from_chars then leaves value untouched. The callers
// cap the length at 6 and 15 digits, which fit their types.
template <class N>
N DigitsValue(std::string_view digits) {
    N value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

json Deconstruct(const EmitArgument& argument, std::vector<Bytes>& attachments) {
    if (const Bytes* bytes = std::get_if<Bytes>(&argument)) {
        attachments.push_back(*bytes);
        // The number is the index of the bytes just pushed, 0 for the first, so the binary frames
        // must be sent in the order of this vector.
        return json{{"_placeholder", true}, {"num", attachments.size() - 1}};
    }
    return std::get<json>(argument);
}

}  // namespace

// Reads the parts from left to right, with i at the first unread character. For 51-/chat,12["img"]
// the type is '5', the attachment count 1, the namespace "/chat", the ack id 12, and the rest is
// JSON. Parts left out keep the struct's defaults, so data stays null when no JSON follows.
std::optional<SocketPacket> ParseSocketPacket(std::string_view text) {
    SocketPacket packet;
    size_t i = 0;
    if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
    packet.type = text[i++];
    if (packet.type == '5' || packet.type == '6') {
        const size_t dash = text.find('-', i);
        // The dash found may lie far off in the JSON; the limit of six digits and the digit test
        // below turn such a packet away.
        if (dash == std::string_view::npos || dash == i || dash - i > 6) return std::nullopt;
        if (!AllDigits(text.substr(i, dash - i))) return std::nullopt;
        packet.attachmentCount = DigitsValue<size_t>(text.substr(i, dash - i));
        i = dash + 1;
    }
    if (i < text.size() && text[i] == '/') {
        const size_t comma = text.find(',', i);
        packet.nsp = std::string(text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
        // Without a comma the namespace runs to the end of the text, as in "0/chat", and nothing
        // is left for id or data.
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) && digits - i < 15) ++digits;
    if (digits > i) packet.ackId = DigitsValue<int64_t>(text.substr(i, digits - i));
    i = digits;
    if (i < text.size()) {
        if (!engine::JsonDepthWithinLimit(text.substr(i))) return std::nullopt;
        packet.data = json::parse(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), nullptr, false);
        if (packet.data.is_discarded()) return std::nullopt;
    }
    return packet;
}

Handshake ReadHandshake(std::string_view text, std::string* rejected) {
    Handshake handshake;
    // Text nested too deeply becomes a null value, which fails the object test below and so yields
    // the defaults, as malformed JSON does.
    const json value = engine::JsonDepthWithinLimit(text) ? json::parse(text.begin(), text.end(), nullptr, false) : json();
    if (!value.is_object()) return handshake;
    const auto read = [&](const char* key, int64_t& out) {
        const auto found = value.find(key);
        if (found == value.end()) return;
        // The upper bound is 2147483647: 3000000000 is rejected, and so is 25000.0, which JSON
        // parsing stores as a float. Two values within the bound add up without overflow in the
        // session's ping wait.
        if (found->is_number_unsigned() && found->get<uint64_t>() <= std::numeric_limits<int32_t>::max()) {
            out = found->get<int64_t>();
            return;
        }
        if (found->is_number_integer() && found->get<int64_t>() >= 0 &&
            found->get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            out = found->get<int64_t>();
            return;
        }
        if (rejected) *rejected += std::string(rejected->empty() ? "" : ", ") + key;
    };
    read("pingInterval", handshake.pingInterval);
    read("pingTimeout", handshake.pingTimeout);
    return handshake;
}

std::string ConnectErrorReason(const json& data) {
    if (data.is_object()) {
        const auto message = data.find("message");
        if (message != data.end() && message->is_string()) return message->get<std::string>();
    }
    return "connect error";
}

// Event "join" with argument 7, namespace "/chat" and ack id 3 becomes 2/chat,3["join",7]. An ack
// leaves the event name out, and a negative ackId writes no id. Pass attachments empty: its size
// gives both the count and the placeholder numbers.
std::string EncodeEventPacket(const std::string& nsp, const std::string& event, const std::vector<EmitArgument>& args,
                              int64_t ackId, bool isAck, std::vector<Bytes>& attachments) {
    json data = json::array();
    if (!isAck) data.push_back(event);
    for (const EmitArgument& argument : args) data.push_back(Deconstruct(argument, attachments));
    // Chosen after the arguments are taken apart, since whether any of them held bytes decides
    // between the plain and the binary type.
    std::string out(1, attachments.empty() ? (isAck ? '3' : '2') : (isAck ? '6' : '5'));
    if (!attachments.empty()) out += std::to_string(attachments.size()) + "-";
    if (nsp != "/") out += nsp + ",";
    if (ackId >= 0) out += std::to_string(ackId);
    // Invalid UTF-8 is replaced here; the default handler of dump would throw on it.
    out += data.dump(-1, ' ', false, json::error_handler_t::replace);
    return out;
}

}  // namespace krov::socketio
