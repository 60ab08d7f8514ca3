/*
 * Checks when the shared notice queue delivers and to whom, with frames run by hand. Listeners are
 * lambdas that turn a notice into short text and append it to a local vector, so order and
 * repetition show in one comparison. Post only queues a notice; the next Step hands it to the
 * listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/NoticeQueue.h"
#include "support/EngineFixture.h"

namespace {

using krov::ChatRefreshNotice;
using krov::Notice;
using krov::NoticeQueue;
using krov::TopBannerNotice;

class NoticeQueueTest : public testsupport::EngineFixture {
protected:
    static TopBannerNotice Banner(const std::string& title) {
        TopBannerNotice banner;
        banner.title = title;
        return banner;
    }
    // Whatever is not a banner reads as "chat", so two kinds of notice can be told apart here, not
    // three.
    static std::string Describe(const Notice& notice) {
        const auto* banner = std::get_if<TopBannerNotice>(&notice);
        return banner ? banner->title : "chat";
    }
};

TEST_F(NoticeQueueTest, EveryListenerHearsEachNoticeOnceAtTheNextFrameInPostingOrder) {
    auto& queue = NoticeQueue::instance();
    std::vector<std::string> first, second;
    queue.Listen([&](const Notice& n) { first.push_back(Describe(n)); });
    queue.Listen([&](const Notice& n) { second.push_back(Describe(n)); });
    queue.Post(Banner("a"));
    queue.Post(ChatRefreshNotice{});
    EXPECT_TRUE(first.empty()) << "nothing is delivered while it is posted";
    Step();
    EXPECT_EQ(first, (std::vector<std::string>{"a", "chat"}));
    EXPECT_EQ(second, first);
    Step();
    EXPECT_EQ(first.size(), 2u) << "delivered once";
}

TEST_F(NoticeQueueTest, ListenersMayPostOrStopWhileANoticeIsDelivered) {
    auto& queue = NoticeQueue::instance();
    std::vector<std::string> heard;
    int later = 0;
    // The id is kept because StopListening takes it, not the callback.
    const int laterId = queue.Listen([&](const Notice&) { ++later; });
    queue.Listen([&](const Notice& n) {
        heard.push_back(Describe(n));
        // Runs for "a" and again for "b", so stopping an id that is already stopped must do no
        // harm.
        queue.StopListening(laterId);
        // The condition ends the chain: "b" posts nothing further.
        if (Describe(n) == "a") queue.Post(Banner("b"));
    });
    // The counting listener came first, so it hears "a" before the other stops it.
    queue.Post(Banner("a"));
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"a"}) << "a notice posted meanwhile waits for the next frame";
    EXPECT_EQ(later, 1);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(later, 1) << "a stopped listener hears nothing more";
}

}  // namespace
