/*
 * Keeps at most one posted request, with its callback, in a function-local static. Request builds
 * the body and sends it; the reply then waits until UpdateRequestStatus finds the request done and
 * passes on the parsed JSON.
 */
#include "framework/AssetBundleNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "framework/EngineBinding.h"

namespace krov {

namespace {

struct Pending {
    EngineBinding binding;
    std::shared_ptr<engine::WebRequest> request;
    AssetBundleNetwork::ResponseAction responseAction;
};

// The pending request of the running engine.
Pending& ThePending() {
    static Pending pending;
    // When Rebind answers true, the old request and its callback are dropped without the callback
    // being run.
    if (pending.binding.Rebind()) {
        pending.request.reset();
        pending.responseAction = nullptr;
    }
    return pending;
}

void PutString(std::string& out, std::string_view text) {
    size_t length = text.size();
    // The loop runs at least once, so an empty string still writes its length as one zero byte. A
    // length of 13 gives 0D; 300 gives AC 02.
    do {
        unsigned char group = length & 0x7F;
        length >>= 7;
        if (length) group |= 0x80;
        out += static_cast<char>(group);
    } while (length);
    out += text;
}

}  // namespace

// A null dictionary writes the same body as an empty one. Request type "x" alone gives 20 bytes:
// 14 for the prefix and 2 each for "/", "x" and "/".
std::string AssetBundleNetwork::BuildBody(const std::string& requestType, const DataDictionary* dataDictionary) {
    std::string body;
    PutString(body, DATA_PREFIX);
    PutString(body, END_MARK);
    PutString(body, requestType);
    PutString(body, END_MARK);
    if (dataDictionary) {
        for (const auto& [key, value] : *dataDictionary) {
            PutString(body, key);
            PutString(body, END_MARK);
            if (const auto* binary = std::get_if<BinaryData>(&value)) {
                PutString(body, BINARY_DATA);
                PutString(body, END_MARK);
                PutString(body, std::to_string(binary->bytes.size()));
                PutString(body, END_MARK);
                // Goes in without a length of its own, because the decimal count before it already
                // tells where the bytes end.
                body += binary->bytes;
            } else {
                PutString(body, std::get<std::string>(value));
            }
            PutString(body, END_MARK);
        }
    }
    return body;
}

void AssetBundleNetwork::Request(const std::string& serverURL, const std::string& requestType,
                                 const DataDictionary* dataDictionary, ResponseAction responseAction) {
    Pending& pending = ThePending();
    if (pending.request) {
        engine::Log::Warning("[AssetBundleNetwork] Request, Alreay request something. Please Wait.");
        return;
    }
    engine::FormSection section;
    // The dictionary is read completely here, so the caller's pointer need not outlive the call.
    section.data = BuildBody(requestType, dataDictionary);
    pending.request = engine::Engine::Current().web().Send(engine::WebRequest::PostForm(serverURL, {section}));
    pending.responseAction = std::move(responseAction);
}

void AssetBundleNetwork::UpdateRequestStatus() {
    Pending& pending = ThePending();
    if (!pending.request || !pending.request->isDone()) return;
    // Both are taken out before the action runs, so that the action can call Request again at
    // once. The local pointer keeps the reply body alive meanwhile.
    const auto request = std::exchange(pending.request, nullptr);
    const auto action = std::exchange(pending.responseAction, nullptr);
    if (request->isNetworkError()) {
        engine::Log::Error("[AssetBundleNetwork] UpdateRequestStatus, Request Error= " + request->error());
    } else if (request->responseCode() != 200) {
        engine::Log::Info("[AssetBundleNetwork] UpdateRequestStatus, responseCode is not 200");
    } else {
        std::shared_ptr<const nlohmann::json> response;
        const std::string& text = request->responseBody();
        if (!text.empty()) {
            // Text nested too deeply is never parsed and counts as discarded, like malformed text;
            // the action is not called for either.
            auto parsed = engine::JsonDepthWithinLimit(text) ? nlohmann::json::parse(text, nullptr, false)
                                                              : nlohmann::json(nlohmann::json::value_t::discarded);
            if (parsed.is_discarded()) {
                engine::Log::Error("[AssetBundleNetwork] UpdateRequestStatus, the reply is not JSON");
                return;
            }
            response = std::make_shared<const nlohmann::json>(std::move(parsed));
        }
        if (action) action(response);
    }
}

// Stays true after the reply has arrived, until UpdateRequestStatus picks it up.
bool AssetBundleNetwork::IsWaitResponse() { return ThePending().request != nullptr; }

}  // namespace krov
