#pragma once
// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests that
// must never reach the internet. One connection at a time; a handler returns
// the raw response for a request target, or "" to hold the connection open,
// unanswered, until the client leaves. Replies can also be held back until
// Release(), to look at a client that is still waiting.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"

namespace test_support {

// Only guards against a hang in a broken build; nothing here measures time.
constexpr auto kGiveUp = std::chrono::seconds(30);

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 with an ephemeral port.
// The handler returns the raw response for a request target, or "" to hold the
// connection open, unanswered, until the client leaves.
class LocalServer {
public:
    using Handler = std::function<std::string(const std::string& target, int port)>;

    explicit LocalServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listen_, 16) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
            pipe(wake_) != 0) {
            ADD_FAILURE() << "local server could not start";
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LocalServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) {
            const char stop = 1;
            (void)!write(wake_[1], &stop, 1);
            thread_.join();
        }
        if (listen_ >= 0) close(listen_);
        if (wake_[0] >= 0) close(wake_[0]);
        if (wake_[1] >= 0) close(wake_[1]);
    }

    std::string Url(const std::string& target) const { return engine::StrFormat("http://127.0.0.1:%d%s", port_, target.c_str()); }
    int Port() const { return port_; }

    std::vector<std::string> Targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }
    int Connections() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return connections_;
    }
    bool WaitUntilHolding() { return WaitFor([this] { return holding_; }); }
    // Replies wait until Release(); the request is still counted when it arrives.
    void HoldReplies() {
        std::lock_guard<std::mutex> lock(mutex_);
        holdReplies_ = true;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        holdReplies_ = false;
        changed_.notify_all();
    }
    bool WaitUntilHeldClientsLeft(int count) { return WaitFor([&] { return heldClientsLeft_ >= count; }); }

private:
    template <typename Pred>
    bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kGiveUp, pred);
    }

    // False once the server is stopping.
    bool WaitReadable(int fd) const {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        while (poll(fds, 2, -1) < 0) {
        }
        return fds[1].revents == 0;
    }

    void Serve() {
        while (WaitReadable(listen_)) {
            const int client = accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++connections_;
            }
            Handle(client);
            close(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) return;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string target = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            targets_.push_back(target);
        }
        const std::string response = handler_(target, port_);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return !holdReplies_ || stopping_; });
            if (stopping_) return;
        }
        if (!response.empty()) {
            for (std::size_t sent = 0; sent < response.size();) {
                const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            return;
        }
        SetHolding(true);
        while (WaitReadable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
        ++heldClientsLeft_;
        changed_.notify_all();
    }

    void SetHolding(bool holding) {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = holding;
        changed_.notify_all();
    }

    Handler handler_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> targets_;
    int connections_ = 0;
    bool holding_ = false;
    int heldClientsLeft_ = 0;
    bool holdReplies_ = false;
    bool stopping_ = false;
};

// A port on 127.0.0.1 with nobody listening.
int ClosedLocalPort();

}  // namespace test_support
