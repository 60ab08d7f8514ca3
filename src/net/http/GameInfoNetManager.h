#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/GSingleton.h"
#include "state/records/events/QuestDoneData.h"
#include "state/records/shop/ShopItemPackData.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;

// What every game-server request stands on: the link to the game handler,
// the login fields each request starts with, the sending, and the records
// more than one request family sends or hands back.
class GameInfoNetManager : public GSingleton<GameInfoNetManager> {
public:
    using ReplyHandler = std::function<void(const HTTPResponse&)>;
    // Hears that a request ended without applying a reply.
    using OnNoReply = std::function<void()>;
    using ProductList = std::vector<ProductData>;
    template <class T>
    using RecordList = std::vector<std::shared_ptr<T>>;
    using RewardGrant = std::function<void(const std::vector<int>& shopItemTableNoList, const ProductList& products,
                                           const ProductList& productsFromPack)>;

    using QuestDoneData = krov::QuestDoneData;

    // A request of `type` with the login "key" and the "userNo".
    HTTPRequest GetBaseRequest(const std::string& type) const;

    // Sends on the game handler; `apply` reads and applies the reply and
    // calls back last. A reply it cannot read is logged under `operation`
    // and stops there, what was applied before staying applied; a failed
    // request is not called back at all. `onNoReply` runs instead when the
    // request ends either way (dropped, refused, given up, unreadable), for
    // a caller that holds something until its request ends.
    void Send(HTTPRequest request, std::string operation, ReplyHandler apply, OnNoReply onNoReply = {});
};

// The base of one domain's requests (UserRequests, CardRequests, ...). Every
// operation sends its request on the game handler and returns at once; a
// successful reply is applied to the client's state and then, last, the
// caller is called back. A failed request or a reply that cannot be read
// is not called back.
class GameRequestFamily {
public:
    using ReplyHandler = GameInfoNetManager::ReplyHandler;
    using OnNoReply = GameInfoNetManager::OnNoReply;
    using ProductList = GameInfoNetManager::ProductList;
    template <class T>
    using RecordList = GameInfoNetManager::RecordList<T>;
    using RewardGrant = GameInfoNetManager::RewardGrant;
    using QuestDoneData = GameInfoNetManager::QuestDoneData;

protected:
    static HTTPRequest GetBaseRequest(const std::string& type);
    static void Send(HTTPRequest request, std::string operation, ReplyHandler apply, OnNoReply onNoReply = {});
    // `apply` for a caller that has no way on without its reply (a battle waiting for its result): a reply it
    // cannot read is told the player as the game handler tells any unreadable reply, and still stops there.
    static ReplyHandler ToldWhenUnreadable(ReplyHandler apply);
    // `apply` told when unreadable for a caller that waits for its reply, as one that asks for `onNoReply` does.
    static ReplyHandler ToldWhenAwaited(const OnNoReply& onNoReply, ReplyHandler apply);
};

}  // namespace krov
