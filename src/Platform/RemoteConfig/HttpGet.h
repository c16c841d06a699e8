// A small HTTP/1.1 GET client over plain sockets, for the remote-configuration fetch. Blocking
// with a total timeout: call it off the main thread. Only http:// is supported.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct HttpResponse {
    int Status = 0;
    std::string Body;
};

struct HttpResult {
    std::optional<HttpResponse> Response;
    std::string Error;  // set when there is no response
};

HttpResult HttpGet(const std::string& url, double timeoutSeconds);

}  // namespace platform
