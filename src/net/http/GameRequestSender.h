#pragma once

#include <functional>

#include "engine/Link.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;

// What the game-server requests stand on: the game handler, which posts a
// request and runs the reply handler only for a successful reply (its error
// popup covers failures).
using GameRequestSender =
    engine::RequiredFunctionLink<void(HTTPRequest request, std::function<void(const HTTPResponse&)> onReply),
                                 "GameRequestSender">;

}  // namespace krov
