#include "Platform/RemoteConfig/HttpGet.h"

#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

int MillisLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

struct Fd {
    int Value = -1;
    ~Fd() {
        if (Value >= 0) close(Value);
    }
};

std::string DecodeChunked(const std::string& body, bool& ok) {
    std::string out;
    size_t pos = 0;
    ok = false;
    while (pos < body.size()) {
        size_t lineEnd = body.find("\r\n", pos);
        if (lineEnd == std::string::npos) return out;
        const size_t size = std::strtoul(body.substr(pos, lineEnd - pos).c_str(), nullptr, 16);
        pos = lineEnd + 2;
        if (size == 0) {
            ok = true;
            return out;
        }
        if (pos + size > body.size()) return out;
        out.append(body, pos, size);
        pos += size + 2;
    }
    return out;
}

}  // namespace

HttpResult HttpGet(const std::string& url, double timeoutSeconds) {
    HttpResult result;
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0) {
        result.Error = "only http:// URLs are supported";
        return result;
    }
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string hostPort = slash == std::string::npos ? rest : rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string host = hostPort;
    std::string port = "80";
    if (const size_t colon = hostPort.rfind(':'); colon != std::string::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
    }
    // Host and path go into the request line: refuse anything that could split it.
    if (host.empty() || url.find_first_of("\r\n ") != std::string::npos) {
        result.Error = "malformed URL";
        return result;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000.0));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses); rc != 0) {
        result.Error = std::string("cannot resolve host: ") + gai_strerror(rc);
        return result;
    }
    Fd sock;
    for (addrinfo* a = addresses; a; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, MillisLeft(deadline)) == 1) {
                int err = 0;
                socklen_t len = sizeof(err);
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                rc = err == 0 ? 0 : -1;
            }
        }
        if (rc == 0) {
            sock.Value = fd;
            break;
        }
        close(fd);
    }
    freeaddrinfo(addresses);
    if (sock.Value < 0) {
        result.Error = MillisLeft(deadline) == 0 ? "timed out connecting" : "cannot connect";
        return result;
    }

    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + hostPort +
                                "\r\nAccept: application/json\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        pollfd p{sock.Value, POLLOUT, 0};
        if (poll(&p, 1, MillisLeft(deadline)) != 1) {
            result.Error = "timed out sending";
            return result;
        }
        ssize_t n = send(sock.Value, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            result.Error = "send failed";
            return result;
        }
        sent += static_cast<size_t>(n);
    }

    std::string raw;
    char buffer[4096];
    for (;;) {
        pollfd p{sock.Value, POLLIN, 0};
        const int ready = poll(&p, 1, MillisLeft(deadline));
        if (ready != 1) {
            result.Error = "timed out reading";
            return result;
        }
        ssize_t n = recv(sock.Value, buffer, sizeof(buffer), 0);
        if (n < 0) {
            result.Error = "read failed";
            return result;
        }
        if (n == 0) break;
        raw.append(buffer, static_cast<size_t>(n));
        if (raw.size() > (8u << 20)) {
            result.Error = "response too large";
            return result;
        }
    }

    const size_t headerEnd = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.", 0) != 0 || headerEnd == std::string::npos) {
        result.Error = "not an HTTP response";
        return result;
    }
    HttpResponse response;
    response.Status = std::atoi(raw.c_str() + raw.find(' ') + 1);
    std::string headers = raw.substr(0, headerEnd);
    for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    response.Body = raw.substr(headerEnd + 4);
    if (headers.find("transfer-encoding: chunked") != std::string::npos) {
        bool ok = false;
        response.Body = DecodeChunked(response.Body, ok);
        if (!ok) {
            result.Error = "truncated chunked body";
            return result;
        }
    }
    result.Response = std::move(response);
    return result;
}

}  // namespace platform
