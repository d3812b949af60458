/*
 * Answers HTTP requests on the loopback address from one background thread that handles a single
 * connection at a time. The constructor binds, listens and starts that thread; it then waits for a
 * connection, reads the request header, counts it, waits while replies are held, and sends the
 * fixed response before closing. The mutex guards the hold and stop flags and the request count,
 * which the test's thread also uses. Shutdown has to end two different waits, one on the sockets
 * and one on the condition variable, before the descriptors are closed.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace {

// The address is zero-initialised, so the port is 0 and the system picks a free one, which
// getsockname then reads back. On success the caller owns the descriptor; on failure the result is
// -1 and port is left alone.
int BindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::string rawResponse, bool holdReplies)
    : response_(std::move(rawResponse)), hold_(holdReplies) {
    int port = 0;
    listen_ = BindLoopback(port);
    // On failure port_ stays 0, so ok() is false and no thread runs. Whatever was opened is closed
    // by the destructor.
    if (listen_ < 0 || listen(listen_, 8) != 0 || pipe(wake_) != 0) return;
    port_ = port;
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    // The thread may be blocked in poll, which this byte ends, or in a held reply, which the stop
    // flag and the notification end. The descriptors are closed only after the join, as the thread
    // uses them until then.
    if (wake_[1] >= 0) {
        const char byte = 1;
        (void)!write(wake_[1], &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (int fd : {listen_, wake_[0], wake_[1]})
        if (fd >= 0) close(fd);
}

std::string LocalHttpServer::Url() const { return engine::StrFormat("http://127.0.0.1:%d/", port_); }

void LocalHttpServer::Release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = false;
    }
    cv_.notify_all();
}

int LocalHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LocalHttpServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int client = accept(listen_, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client);
        close(client);
    }
}

// Reads up to the blank line that ends the header, since it may arrive in several pieces. A client
// that closes before that is neither counted nor answered.
void LocalHttpServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before the hold, so a test can see that a request has arrived while its reply is
    // still being held.
    ++requests_;
    cv_.wait(lock, [this] { return !hold_ || stop_; });
    if (stop_) return;
    lock.unlock();
    std::size_t sent = 0;
    while (sent < response_.size()) {
        // send may take only part of the data, so the loop continues from the bytes already sent.
        // MSG_NOSIGNAL turns a client that hung up into an error return instead of a signal that
        // would end the test process.
        ssize_t n = send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Returns 0 when no socket could be bound.
int ClosedLocalPort() {
    int port = 0;
    int fd = BindLoopback(port);
    if (fd >= 0) close(fd);  // bound but never listened on, then released: connections are refused
    return port;
}
