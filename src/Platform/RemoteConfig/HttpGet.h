// The GET of the remote-configuration fetch, over libcurl: http and https (certificates
// checked), a total time-out, at most a few redirects (http and https only) and a cap on
// the size of the answer. Blocking: call it off the main thread.
#pragma once

#include <cstddef>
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

struct HttpLimits {
    long MaxRedirects = 3;
    size_t MaxBodyBytes = 1024 * 1024;
};

HttpResult HttpGet(const std::string& url, double timeoutSeconds, const HttpLimits& limits = {});

}  // namespace platform
