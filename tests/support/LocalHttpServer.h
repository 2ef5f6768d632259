#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

// A web server on 127.0.0.1 for one test, on a port of its own and in a
// thread of its own, so a client that waits in place can talk to it. Each
// connection gets the next scripted answer; the raw bytes of every request
// are kept. Nothing it does waits longer than its lifetime limit.
class LocalHttpServer {
public:
    struct Answer {
        std::string Bytes; // "{port}" stands for the server's own port
        bool Silent = false;
        std::chrono::milliseconds Delay{0};
    };
    // Sends the bytes, then closes the connection (no bytes: closes at once).
    static Answer Reply(std::string bytes) { return Answer{std::move(bytes), false}; }
    // Reads the request and never answers, until the client gives up.
    static Answer Silent() { return Answer{{}, true}; }
    // Like Reply, but only after the delay: a slow server.
    static Answer Delayed(std::chrono::milliseconds delay, std::string bytes) {
        return Answer{std::move(bytes), false, delay};
    }

    explicit LocalHttpServer(std::vector<Answer> script) : mScript(std::move(script)) {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (mListener < 0 ||
            ::bind(mListener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(mListener, 8) != 0 ||
            ::getsockname(mListener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Run(); });
    }

    ~LocalHttpServer() {
        mStop = true;
        mThread.join();
        ::close(mListener);
    }

    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    std::uint16_t Port() const { return mPort; }

    std::vector<std::string> Requests() const {
        std::lock_guard lock(mMutex);
        return mRequests;
    }

    // A port on 127.0.0.1 where nothing listens, so connecting is refused.
    static std::uint16_t RefusedPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr *>(&address), length);
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    static constexpr auto Lifetime = std::chrono::seconds(60);
    static constexpr auto RequestWait = std::chrono::seconds(10);
    static constexpr int Tick = 20; // milliseconds between looks at the stop flag

    bool Expired() const { return mStop || std::chrono::steady_clock::now() > mEnd; }

    bool WaitReadable(int fd) const {
        pollfd one{fd, POLLIN, 0};
        return ::poll(&one, 1, Tick) > 0;
    }

    void Run() {
        std::size_t next = 0;
        while (!Expired()) {
            if (!WaitReadable(mListener))
                continue;
            const int client = ::accept(mListener, nullptr, nullptr);
            if (client < 0)
                continue;
            const Answer answer = next < mScript.size() ? mScript[next] : Reply({});
            ++next;
            Serve(client, answer);
            ::close(client);
        }
    }

    void Serve(int client, const Answer &answer) {
        std::string request;
        const auto until = std::chrono::steady_clock::now() + RequestWait;
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < (1u << 16) &&
               !Expired() && std::chrono::steady_clock::now() < until) {
            if (!WaitReadable(client))
                continue;
            char buffer[4096];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mMutex);
            mRequests.push_back(request);
        }
        if (answer.Silent) {
            // Hold the line open until the client hangs up.
            char byte;
            while (!Expired()) {
                if (WaitReadable(client) && ::recv(client, &byte, 1, 0) <= 0)
                    break;
            }
            return;
        }
        const auto sendAt = std::chrono::steady_clock::now() + answer.Delay;
        while (!Expired() && std::chrono::steady_clock::now() < sendAt)
            std::this_thread::sleep_for(std::chrono::milliseconds(Tick));
        std::string bytes = answer.Bytes;
        for (std::size_t at = bytes.find("{port}"); at != std::string::npos;
             at = bytes.find("{port}"))
            bytes.replace(at, 6, std::to_string(mPort));
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t put =
                ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                break;
            sent += static_cast<std::size_t>(put);
        }
        ::shutdown(client, SHUT_WR);
    }

    std::vector<Answer> mScript;
    int mListener = -1;
    std::uint16_t mPort = 0;
    std::atomic<bool> mStop{false};
    const std::chrono::steady_clock::time_point mEnd = std::chrono::steady_clock::now() + Lifetime;
    mutable std::mutex mMutex;
    std::vector<std::string> mRequests;
    std::thread mThread;
};

} // namespace TestSupport
