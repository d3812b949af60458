#pragma once
// A tiny HTTP server on 127.0.0.1 (ephemeral port) for tests: every request gets
// the same raw response. Replies can be held back until Release().
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string rawResponse, bool holdReplies = false);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return port_ > 0; }
    std::string Url() const;
    void Release();
    int Requests() const;

private:
    void Serve();
    void Answer(int client);

    std::string response_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool hold_;
    bool stop_ = false;
    int requests_ = 0;
};

// A port on 127.0.0.1 with nobody listening.
int ClosedLocalPort();
