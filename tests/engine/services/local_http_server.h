/*
 * The constructor opens a loopback socket and starts one thread, which takes connections in turn:
 * it reads the request head, notes the path, asks the handler for a reply, waits out any stall,
 * then answers or hangs up. Because a single thread does all this, a stalled reply also holds back
 * the connections queued behind it. The mutex guards the two flags and the last path, which the
 * test's thread shares with the server's; the request count is atomic instead. Release and the
 * destructor end a stall through the same condition variable.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client and of network time: it answers
// each connection with what `reply` says for that request's number, then closes it. It can also
// stall a reply (to test timeouts) or hang up without answering.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::vector<std::string> headers;  // whole lines, "Name: value"
        std::string body;
        double stallSeconds = 0;  // wait this long (or until Release) before answering
        bool hangUp = false;      // close without a word
    };
    using Handler = std::function<Reply(int requestIndex)>;

    // The handler is called on the server's thread, so whatever it captures must outlive the
    // server and tolerate use from there.
    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        // The address asked for port 0, which lets the system pick a free one; reading the bound
        // address back is how the real number is learnt.
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, since Serve accepts on fd_ and that socket must already be listening.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        // Two wake-ups are needed: this one ends a stall, and the shutdown makes a waiting accept
        // fail so that Serve returns. The descriptor is closed only after the join, while no
        // thread uses it any more.
        stop_.notify_all();
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }
    // Ends every stall, now and from now on.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        stop_.notify_all();
    }
    std::string lastPath() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastPath_;
    }

    // An address where nobody listens: connections to it are refused.
    static std::string RefusingUrl() {
        // Binding obtains a port that was free a moment ago; as listen is never called and the
        // socket is closed, a connection finds no one there.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }

private:
    void Serve() {
        for (;;) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            // Counted on accept, before anything is read: the first connection gets index 0, and
            // requests() then gives 1.
            int index = requests_++;
            std::string request;
            char buf[1024];
            // The head may arrive in several pieces, so reading goes on until its closing blank
            // line, or until the client closes or fails.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so substr(4, 2) gives "/a".
                // Without two spaces the previous path stays.
                auto sp = request.find(' ');
                auto sp2 = request.find(' ', sp + 1);
                if (sp != std::string::npos && sp2 != std::string::npos) lastPath_ = request.substr(sp + 1, sp2 - sp - 1);
            }
            Reply reply = handler_(index);
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The flags are tested before waiting, so a Release that came earlier is not
                // missed; a stall of 0 passes straight through.
                stop_.wait_for(lock, std::chrono::duration<double>(reply.stallSeconds), [&] { return stopping_ || released_; });
            }
            if (!reply.hangUp) {
                std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\n";
                for (const auto& h : reply.headers) out += h + "\r\n";
                out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
                // MSG_NOSIGNAL matters when the client has timed out and closed: the send then
                // fails instead of raising SIGPIPE, which would end the test process.
                out += reply.body;
                ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool released_ = false;
    std::string lastPath_;
    std::thread thread_;
};

}  // namespace testing_support
