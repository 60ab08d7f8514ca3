#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Link.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;

// What a caller hears of one game request: its successful reply, named by
// `method` in the handler's log. A request that ends without a reply
// (dropped while another waits, refused, unreadable, given up) is not
// called back; the handler's popup tells the player why. `onFailure` is
// for a caller that holds something until its request ends (a blocker of
// its own, a click ignored while it waits) and would otherwise hold it for
// good.
class GameReply {
public:
    using OnReply = std::function<void(const HTTPResponse&)>;
    using OnFailure = std::function<void()>;

    GameReply() = default;
    // Implicit, so that a reply handler alone is a GameReply.
    template <class Handler>
        requires(!std::is_same_v<std::remove_cvref_t<Handler>, GameReply> &&
                 std::is_constructible_v<OnReply, Handler>)
    GameReply(Handler&& onReply, std::string method = {}, OnFailure onFailure = {})
        : _onReply(std::forward<Handler>(onReply)), _method(std::move(method)), _onFailure(std::move(onFailure)) {}

    void operator()(const HTTPResponse& reply) const {
        if (_onReply) _onReply(reply);
    }
    void Fail() const {
        if (_onFailure) _onFailure();
    }
    const std::string& method() const { return _method; }
    const OnFailure& onFailure() const { return _onFailure; }

private:
    OnReply _onReply;
    std::string _method;
    OnFailure _onFailure;
};

// What the game-server requests stand on: the game handler, which posts a
// request and hands the caller its successful reply.
using GameRequestSender = engine::RequiredFunctionLink<void(HTTPRequest request, GameReply reply), "GameRequestSender">;

}  // namespace krov
