#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the fetching stand-ins: it listens on a free
// port, answers every GET with the Reply its handler gives for the path (after the reply's delay,
// to be slow on purpose) and closes the connection. It stops when destroyed, and on its own after
// MaxLife or MaxRequests, so a test that goes wrong cannot leave it serving.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <fmt/format.h>

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
    };
    using Handler = std::function<Reply(const std::string& path)>;
    static constexpr std::chrono::seconds MaxLife{30};
    static constexpr int MaxRequests = 100;

    explicit LoopbackHttpServer(Handler handler) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stopping = true;
        if (thread.joinable()) thread.join();
        if (listener >= 0) ::close(listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Listening() const { return port != 0; }
    std::string Url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }
    int Requests() const { return requests.load(); }

private:
    void Serve() {
        const auto end = std::chrono::steady_clock::now() + MaxLife;
        while (!stopping && requests < MaxRequests && std::chrono::steady_clock::now() < end) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            ++requests;
            Answer(client);
            ::close(client);
        }
    }
    void Answer(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        const auto pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        const Reply reply = handler(path);
        // Slow on purpose, but never slower than the server may live.
        for (auto waited = std::chrono::milliseconds(0); waited.count() < reply.delaySeconds * 1000 && !stopping;
             waited += std::chrono::milliseconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string answer = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
                                               "Connection: close\r\n\r\n{}",
                                               reply.status, reply.status == 200 ? "OK" : "Error", reply.body.size(), reply.body);
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::thread thread;
};
