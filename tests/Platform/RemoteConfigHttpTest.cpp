// Remote configuration fetched over http from a throwaway server on the loopback: good
// answers arrive typed on the main thread, and every kind of failure is logged and leaves
// the values the game already had.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Platform/RemoteConfig/HttpGet.h"
#include "Platform/RemoteConfig/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// One reply per accepted connection; std::nullopt reads the request and never answers.
using Reply = std::optional<std::string>;

// Content-Length is taken from the body, so it stays right for any text. The reason phrase is the
// same X for each status, which leaves the client only the number to go by.
std::string HttpReply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Serves its replies in order from its own thread, one per connection, whatever path is asked for.
// A redirected client connects again and so takes the next reply in the list.
class TinyHttpServer {
public:
    explicit TinyHttpServer(std::vector<Reply> replies) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel runs do not collide; getsockname
        // below reads back which one it was.
        addr.sin_port = 0;
        bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        // Listening starts before the thread does, so a client that connects right after
        // construction is queued by the kernel until accept is reached.
        listen(_listen, 4);
        socklen_t len = sizeof(addr);
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // The replies move into the closure, because the constructor's argument is gone by the
        // time the thread reads them.
        _thread = std::thread([this, replies = std::move(replies)] { Serve(replies); });
    }
    ~TinyHttpServer() {
        // The order matters: raise the flag, wait for the thread, then close the socket. Closing
        // first could leave the thread polling a descriptor number already reused elsewhere.
        _stop = true;
        _thread.join();
        close(_listen);
    }
    // The text before the port is 17 characters long, and the unreachable server test cuts the
    // port out by that count.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/config"; }

private:
    // Waits in short slices so the destructor can end a server nobody talks to.
    bool WaitReadable(int fd) {
        // A hundred slices of 50 ms cap a wait at about five seconds. False means either a timeout
        // or a stop request, and a stop is noticed within one slice.
        for (int slice = 0; slice < 100 && !_stop; ++slice) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) == 1) return true;
        }
        return false;
    }
    void Serve(const std::vector<Reply>& replies) {
        for (const Reply& reply : replies) {
            if (!WaitReadable(_listen)) return;
            int client = accept(_listen, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request may arrive in several pieces, so reading goes on until the blank line that
            // ends its headers. A GET has no body to wait for.
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
                ssize_t n = recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            if (reply) {
                // Without MSG_NOSIGNAL, writing to a client that has already hung up would raise
                // SIGPIPE and end the whole test process.
                send(client, reply->data(), reply->size(), MSG_NOSIGNAL);
            } else {
                // Silent until the client gives up and hangs up.
                while (WaitReadable(client) && recv(client, buffer, sizeof(buffer), 0) > 0) {}
            }
            close(client);
        }
    }

    int _listen = -1;
    uint16_t _port = 0;
    // Atomic because the destructor writes it on the test's thread while the server thread reads
    // it.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Steps frames until the completion arrives; the fetch runs on real sockets, so each frame
// yields a little real time, within a fixed bound.
std::optional<platform::FetchTaskState> Fetch(engine::Runtime& rt, platform::LocalRemoteConfig& config) {
    std::optional<platform::FetchTaskState> state;
    config.FetchAsync(0.0, [&](platform::FetchTaskState s) { state = s; });
    EXPECT_FALSE(state.has_value());  // never inside the call
    // The sleeps add up to at least 4 seconds, more than the 2.0 and 0.2 second timeouts the tests
    // set. If the bound runs out, the result is empty, so callers must check for a value.
    for (int frame = 0; frame < 2000 && !state; ++frame) {
        rt.StepFrames(1);
        if (!state) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return state;
}

// Holds one value of each kind: integer, fraction, boolean and string. The price of 300 differs
// from the default of 100 and from the 450 and 999 of later answers, so a check shows which source
// won.
const std::string kBaseline = R"({"skin_price": 300, "ratio": 0.5, "feature_on": true, "title": "Hello"})";

TEST(LocalRemoteConfigHttp, FetchedValuesArriveTypedOnTheMainThread) {
    engine::Runtime rt;
    TinyHttpServer server({HttpReply(200, kBaseline)});
    platform::RemoteConfigSettings s;
    s.Source = server.Url();
    s.TimeoutSeconds = 2.0f;
    platform::LocalRemoteConfig config(s, {});
    config.SetDefaults({{"skin_price", int64_t{100}}, {"only_default", std::string("local")}});
    EXPECT_EQ(config.GetValue("skin_price").LongValue(), 100);

    ASSERT_EQ(Fetch(rt, config), platform::FetchTaskState::Completed);
    config.ActivateAsync();
    EXPECT_EQ(config.Info().Status, platform::LastFetchStatus::Success);
    EXPECT_EQ(config.GetValue("skin_price").LongValue(), 300);
    EXPECT_EQ(config.GetValue("skin_price").Source, platform::ValueSource::RemoteValue);
    EXPECT_DOUBLE_EQ(config.GetValue("ratio").DoubleValue(), 0.5);
    EXPECT_TRUE(config.GetValue("feature_on").BooleanValue());
    EXPECT_EQ(config.GetValue("title").StringValue(), "Hello");
    // The server sent no such key, so the default survives a successful fetch and still reports
    // itself as a default.
    EXPECT_EQ(config.GetValue("only_default").StringValue(), "local");
    EXPECT_EQ(config.GetValue("only_default").Source, platform::ValueSource::DefaultValue);
}

// Describes the second answer of a run; the first is kBaseline in each case, so there are values
// to lose.
struct SecondFetchCase {
    const char* Name;
    Reply Second;
    bool Succeeds;
    const char* LoggedText;  // nullptr: nothing logged as an error
    int64_t SkinPriceAfter;
};

TEST(LocalRemoteConfigHttp, FailedFetchesAreLoggedAndKeepThePreviousValues) {
    // The 500 answer carries valid JSON on purpose: a client that ignored the status would end up
    // with 999 instead of 300. The first case sends skin_price alone, so title and feature_on must
    // survive a good but partial answer too.
    const SecondFetchCase cases[] = {
        {"new values", HttpReply(200, R"({"skin_price": 450})"), true, nullptr, 450},
        {"server error", HttpReply(500, R"({"skin_price": 999})"), false, "HTTP 500", 300},
        {"garbage body", HttpReply(200, "<html>oops"), false, "not a JSON object", 300},
        {"array body", HttpReply(200, "[1, 2]"), false, "not a JSON object", 300},
        {"never answers", std::nullopt, false, "timed out", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Runtime rt;
        TinyHttpServer server({HttpReply(200, kBaseline), c.Second});
        platform::RemoteConfigSettings s;
        s.Source = server.Url();
        // Keeps the case that never answers short, and well inside the bound in Fetch.
        s.TimeoutSeconds = 0.2f;
        platform::LocalRemoteConfig config(s, {});
        ASSERT_EQ(Fetch(rt, config), platform::FetchTaskState::Completed);
        config.ActivateAsync();

        // Capturing starts after the baseline fetch, so only errors from the second one are
        // counted.
        engine::LogCapture log;
        // No ActivateAsync follows this fetch, so the new 450 must be readable as soon as it
        // completes.
        const auto state = Fetch(rt, config);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(*state, c.Succeeds ? platform::FetchTaskState::Completed : platform::FetchTaskState::Faulted);
        EXPECT_EQ(config.Info().Status,
                  c.Succeeds ? platform::LastFetchStatus::Success : platform::LastFetchStatus::Failure);
        if (c.LoggedText) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.LoggedText));
        else EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(config.GetValue("skin_price").LongValue(), c.SkinPriceAfter);
        EXPECT_EQ(config.GetValue("title").StringValue(), "Hello");
        EXPECT_TRUE(config.GetValue("feature_on").BooleanValue());
    }
}

TEST(LocalRemoteConfigHttp, UnreachableServerIsLoggedAndFaults) {
    engine::Runtime rt;
    uint16_t port = 0;
    {
        TinyHttpServer closed({});  // binds a free port, then goes away
        port = static_cast<uint16_t>(std::stoi(closed.Url().substr(17)));
    }
    platform::RemoteConfigSettings s;
    s.Source = "http://127.0.0.1:" + std::to_string(port) + "/config";
    s.TimeoutSeconds = 0.2f;
    platform::LocalRemoteConfig config(s, {});
    config.SetDefaults({{"skin_price", int64_t{100}}});
    engine::LogCapture log;
    EXPECT_EQ(Fetch(rt, config), platform::FetchTaskState::Faulted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Remote config fetch failed"));
    EXPECT_EQ(config.GetValue("skin_price").LongValue(), 100);
}

// The client follows a few redirects and no more, caps the size of an answer, and speaks
// https too (here to a server that only speaks plain http, so the handshake fails).
TEST(LocalRemoteConfigHttp, RedirectsAreLimitedAndAnswersCapped) {
    auto redirect = [](const std::string& to) {
        return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    {
        // The redirect target is relative, so the client has to resolve it against the same host
        // and port to reach the second reply.
        TinyHttpServer server({redirect("/moved"), HttpReply(200, kBaseline)});
        const auto result = platform::HttpGet(server.Url(), 2.0);
        ASSERT_TRUE(result.Response) << result.Error;
        EXPECT_EQ(result.Response->Status, 200);
        EXPECT_EQ(result.Response->Body, kBaseline);
    }
    {
        // With one redirect allowed, /a is followed and the answer pointing to /b is refused. The
        // third reply is never asked for, and the destructor ends the thread still waiting to
        // serve it.
        TinyHttpServer server({redirect("/a"), redirect("/b"), HttpReply(200, kBaseline)});
        const auto result = platform::HttpGet(server.Url(), 2.0, {.MaxRedirects = 1});
        EXPECT_FALSE(result.Response);
        EXPECT_NE(result.Error.find("redirect"), std::string::npos) << result.Error;
    }
    {
        TinyHttpServer server({redirect("file:///etc/passwd")});
        const auto result = platform::HttpGet(server.Url(), 2.0);
        EXPECT_FALSE(result.Response) << "a redirect may not leave http and https";
    }
    {
        TinyHttpServer server({HttpReply(200, std::string(4096, 'x'))});
        const auto result = platform::HttpGet(server.Url(), 2.0, {.MaxBodyBytes = 1000});
        EXPECT_FALSE(result.Response);
        EXPECT_NE(result.Error.find("larger than 1000 bytes"), std::string::npos) << result.Error;
    }
    {
        TinyHttpServer server({HttpReply(200, kBaseline)});
        std::string url = server.Url();
        // Swaps only the scheme and keeps host and port, so the client starts a TLS handshake with
        // this plain server.
        url.replace(0, 4, "https");
        const auto result = platform::HttpGet(url, 0.3);
        EXPECT_FALSE(result.Response);
        EXPECT_FALSE(result.Error.empty());
        // The error must not be the refusal of an unsupported scheme; that shows https was
        // accepted and failed later, on the connection.
        EXPECT_EQ(result.Error.find("only http"), std::string::npos) << result.Error;
    }
}

}  // namespace
