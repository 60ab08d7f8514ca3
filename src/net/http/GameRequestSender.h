#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Link.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;

// What a caller hears of one game request: its reply, or that the request
// ended without one (refused by the server, unreadable, given up, or never
// sent because another was under way). The handler's popup has told the
// player why; the failure lets a caller undo what it holds for the reply,
// such as an input blocker of its own.
class GameReply {
public:
    using OnReply = std::function<void(const HTTPResponse&)>;
    using OnFailure = std::function<void()>;

    GameReply() = default;
    // Implicit, so that a reply handler alone is a GameReply.
    template <class Handler>
        requires(!std::is_same_v<std::remove_cvref_t<Handler>, GameReply> &&
                 std::is_constructible_v<OnReply, Handler>)
    GameReply(Handler&& onReply, OnFailure onFailure = {})
        : _onReply(std::forward<Handler>(onReply)), _onFailure(std::move(onFailure)) {}

    void operator()(const HTTPResponse& reply) const {
        if (_onReply) _onReply(reply);
    }
    void Fail() const {
        if (_onFailure) _onFailure();
    }

private:
    OnReply _onReply;
    OnFailure _onFailure;
};

// What the game-server requests stand on: the game handler, which posts a
// request and hands the caller either its successful reply or its failure.
using GameRequestSender = engine::RequiredFunctionLink<void(HTTPRequest request, GameReply reply), "GameRequestSender">;

}  // namespace krov
