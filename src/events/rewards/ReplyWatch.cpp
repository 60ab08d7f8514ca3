/*
 * Polls every 0.1 seconds until a reply is flagged or the request counts as failed.
 */
#include "events/rewards/ReplyWatch.h"

#include "framework/GlobalMessagePopup.h"
#include "framework/YieldUtil.h"
#include "net/http/HTTPHandlers.h"

namespace krov {

engine::Routine WatchGameReply(std::shared_ptr<bool> replied, std::function<void()> onNoReply) {
    const auto wait = YieldUtil::GetWaitForSeconds(0.1f);
    while (!*replied) {
        co_await *wait;
        // The reply may arrive during the wait and leave the handler idle; without this second
        // test it would be taken for a failure.
        if (*replied) co_return;
        const GameHTTPHandler_Clone* handler = GameHTTPHandler::instance();
        if ((!handler || !handler->isWaitingForResponse()) && !GlobalMessagePopup::IsMessagePopupOpen()) {
            if (onNoReply) onNoReply();
            co_return;
        }
    }
}

}  // namespace krov
