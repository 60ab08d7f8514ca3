/*
 * Runs a Socket.IO connection on its own network thread and hands what arrives to the caller's
 * thread. Open builds a plain or TLS transport whose frames feed the session; packets the session
 * yields reach Deliver, wait in a queue, and run their listeners or acknowledgement callbacks when
 * the owner calls Dispatch. Emit goes the other way, encoding on the calling thread and posting
 * the frames to the I/O context. Close posts the shutdown, joins the thread and drops whatever was
 * still undelivered.
 */
#include "net/socket/SocketIOClient.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/Log.h"
#include "net/socket/SocketIOSession.h"
#include "net/socket/SocketIOTransport.h"
#include "net/socket/SocketIOWire.h"

namespace krov::socketio {

namespace asio = boost::asio;

class SocketManager::Impl : public std::enable_shared_from_this<Impl>, private Session::Link {
public:
    // An explicit namespace wins; otherwise the URL's path is used, so /chat selects /chat and an
    // empty path the root. The handshake's HTTP path comes from options_.path instead.
    Impl(ParsedUrl url, Options options)
        : url_(std::move(url)),
          options_(std::move(options)),
          session_(!options_.nsp.empty() ? options_.nsp : (url_.path.empty() || url_.path == "/" ? "/" : url_.path),
                   *this),
          watchdog_(ioc_) {}

    ~Impl() { Stop(); }

    void Open() {
        session_.SetState(SocketManagerState::Opening);
        // A bad address is reported like any other packet: the Error waits in the queue for
        // Dispatch, and no thread is started.
        if (!url_.ok) {
            session_.SetState(SocketManagerState::Closed);
            Packet packet;
            packet.kind = Packet::Kind::Error;
            packet.reason = "invalid address";
            Deliver({false, std::move(packet)});
            return;
        }
        Transport::Settings settings{url_, options_.path + "?EIO=4&transport=websocket", options_.connectTimeout,
                                     options_.extraTrustedCertificates};
        for (const auto& [key, value] : options_.query)
            settings.target += "&" + UrlEncode(key) + "=" + UrlEncode(value);
        // Weak references, because this object owns the transport and the transport is given these
        // callbacks; shared ones would form a cycle.
        Transport::Events events{[weak = weak_from_this()](std::string data, bool binary) {
                                     if (auto self = weak.lock()) self->session_.OnFrame(std::move(data), binary);
                                 },
                                 [weak = weak_from_this()](const std::string& reason) {
                                     if (auto self = weak.lock()) self->session_.Fail(reason);
                                 }};
        transport_ = url_.tls ? MakeTlsTransport(ioc_, std::move(settings), std::move(events))
                              : MakePlainTransport(ioc_, std::move(settings), std::move(events));
        asio::post(ioc_, [transport = transport_] { transport->Start(); });
        // Keeps run() from returning while the connection is idle; Stop releases it.
        work_.emplace(ioc_.get_executor());
        // std::thread has no timed join, so this promise lets Stop wait with a limit.
        std::promise<void> finished;
        finished_ = finished.get_future();
        thread_ = std::thread([this, finished = std::move(finished)]() mutable {
            Run();
            finished.set_value();
        });
    }

    void Close() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock Deliver takes, so no packet slips in after the queue is cleared.
            // Nothing resets it: a closed manager delivers no more.
            closedByUser_ = true;
            queue_.clear();
            ackCallbacks_.clear();
        }
        // Events emitted while open still leave: the I/O thread takes them before the close, in order.
        asio::post(ioc_, [this] { session_.SetState(SocketManagerState::Closed); });
        Stop();
        // Repeated here because the posted change never runs if no network thread was started.
        session_.SetState(SocketManagerState::Closed);
    }

    SocketManagerState state() const { return session_.state(); }

    void Emit(const std::string& event, std::vector<EmitArgument> args, AckCallback ack, int64_t ackIdOfAnswer = -1) {
        int64_t ackId = ackIdOfAnswer;
        // Registered before the packet is posted, or a quick reply could find no callback. Ids
        // count from 0; without a callback the id stays -1, while an answer to event 7 carries 7.
        if (ack) {
            ackId = nextAckId_++;
            std::lock_guard lock(mutex_);
            ackCallbacks_[ackId] = std::move(ack);
        }
        std::vector<Bytes> frames;
        std::string text = "4" + EncodeEventPacket(session_.nsp(), event, args, ackId, ackIdOfAnswer >= 0, frames);
        asio::post(ioc_, [weak = weak_from_this(), text = std::move(text), frames = std::move(frames)]() mutable {
            if (auto self = weak.lock()) self->session_.Emit(std::move(text), std::move(frames));
        });
    }

    void Dispatch() {
        std::deque<Delivery> items;
        {
            std::lock_guard lock(mutex_);
            // Taken in one swap so callbacks run without the mutex, which Emit and Close may lock
            // again. Packets arriving meanwhile wait for the next Dispatch.
            items.swap(queue_);
        }
        // A callback may destroy the SocketManager; this reference keeps the members alive until
        // the loop ends.
        auto keepAlive = shared_from_this();
        for (Delivery& item : items) {
            if (closedByUser_) return;
            if (item.isAck) {
                AckCallback callback;
                {
                    std::lock_guard lock(mutex_);
                    auto found = ackCallbacks_.find(item.packet.ackId);
                    if (found == ackCallbacks_.end()) continue;
                    callback = std::move(found->second);
                    // Erased before the call, so a callback runs once and a repeated id is
                    // skipped.
                    ackCallbacks_.erase(found);
                }
                callback(item.packet.args, item.packet.attachments);
                continue;
            }
            auto listener = listeners_.find(item.packet.kind);
            if (listener == listeners_.end() || !listener->second) continue;
            // A copy, so a listener can replace itself through On while it is running.
            Listener copy = listener->second;
            copy(item.packet);
        }
    }

    bool WaitForPacket(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
    }

    // Not covered by mutex_, so On and Dispatch belong on the same thread.
    std::map<Packet::Kind, Listener> listeners_;

private:
    // Network thread from here on. Whatever a handler throws ends the
    // connection with its reason rather than the process.
    void Run() {
        // After an exception run() can be entered again, so handlers still queued get their turn.
        // A normal return ends the thread.
        for (;;) {
            try {
                ioc_.run();
                return;
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[SocketIOClient] network thread: ") + e.what());
                session_.Fail(std::string("client error: ") + e.what());
            } catch (...) {
                engine::Log::Error("[SocketIOClient] network thread: unknown exception");
                session_.Fail("client error");
            }
        }
    }

    void SendFrame(std::string data, bool binary) override { transport_->Send(std::move(data), binary); }

    void ArmWatchdog(std::chrono::milliseconds timeout) override {
        // Re-arming cancels the earlier wait, whose handler then gets an error code and returns;
        // only an uninterrupted timeout fails the session.
        watchdog_.expires_after(timeout);
        watchdog_.async_wait([weak = weak_from_this()](boost::system::error_code ec) {
            if (ec) return;
            if (auto self = weak.lock()) self->session_.Fail("ping timeout");
        });
    }

    void CancelWatchdog() override { watchdog_.cancel(); }

    void CloseTransport() override { transport_->Close(); }

    void Deliver(Delivery item) override {
        {
            std::lock_guard lock(mutex_);
            if (closedByUser_) return;
            queue_.push_back(std::move(item));
        }
        arrived_.notify_all();
    }

    // Ends the network thread: a close frame when the socket is open, at most a second of waiting.
    void Stop() {
        if (!thread_.joinable()) return;
        asio::post(ioc_, [this] {
            watchdog_.cancel();
            if (transport_) transport_->Close();
        });
        work_.reset();
        // After one second stop() abandons the handlers still waiting; join then waits only for
        // the one in progress.
        if (finished_.wait_for(std::chrono::seconds(1)) != std::future_status::ready) ioc_.stop();
        thread_.join();
    }

    ParsedUrl url_;
    Options options_;
    Session session_;
    asio::io_context ioc_;
    std::shared_ptr<Transport> transport_;
    asio::steady_timer watchdog_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::thread thread_;
    std::future<void> finished_;
    std::atomic<int64_t> nextAckId_{0};

    // Guards queue_ and ackCallbacks_, which the caller's thread and the network thread share.
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Delivery> queue_;
    std::map<int64_t, AckCallback> ackCallbacks_;
    std::atomic<bool> closedByUser_{false};
};

SocketManager::SocketManager(std::string url, Options options)
    : url_(std::move(url)), impl_(std::make_shared<Impl>(ParseUrl(url_), std::move(options))) {}

SocketManager::~SocketManager() { impl_->Close(); }

void SocketManager::On(Packet::Kind kind, Listener listener) { impl_->listeners_[kind] = std::move(listener); }
void SocketManager::Open() { impl_->Open(); }
void SocketManager::Close() { impl_->Close(); }
SocketManagerState SocketManager::state() const { return impl_->state(); }

void SocketManager::Emit(const std::string& event, std::vector<EmitArgument> args, AckCallback ack) {
    impl_->Emit(event, std::move(args), std::move(ack));
}

void SocketManager::Acknowledge(int64_t ackId, std::vector<EmitArgument> args) {
    if (ackId >= 0) impl_->Emit({}, std::move(args), {}, ackId);
}

void SocketManager::Dispatch() { impl_->Dispatch(); }
bool SocketManager::WaitForPacket(std::chrono::milliseconds timeout) { return impl_->WaitForPacket(timeout); }

}  // namespace krov::socketio
