/*
 * Performs one blocking GET on a curl handle of its own and returns either a response or an error
 * text. Collect gathers the body under the size cap and flags an overrun, which HttpGet looks at
 * before curl's own result code. An answer with an error status such as 404 is still a response,
 * so the caller has to check Status.
 */
#include "Platform/RemoteConfig/HttpGet.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct Download {
    std::string Body;
    size_t Limit = 0;
    bool TooLarge = false;
};

// Curl calls this for each piece of the body; returning less than it was given aborts the
// transfer. With a limit of 1000 and 900 bytes held, a piece of 100 still fits, while 101 sets
// TooLarge.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* download = static_cast<Download*>(user);
    const size_t bytes = size * count;
    if (download->Body.size() + bytes > download->Limit) {
        download->TooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    download->Body.append(data, bytes);
    return bytes;
}

}  // namespace

HttpResult HttpGet(const std::string& url, double timeoutSeconds, const HttpLimits& limits) {
    // Global set-up is not safe to race, and fetches run on threads of their own.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.Error = "the HTTP client could not start";
        return result;
    }
    Download download;
    download.Limit = limits.MaxBodyBytes;
    char error[CURL_ERROR_SIZE] = {};
    // Curl takes 0 as no time-out, so zero or a negative value becomes 1 ms; 2.5 seconds gives
    // 2500.
    const long timeoutMs = timeoutSeconds > 0.0 ? static_cast<long>(timeoutSeconds * 1000.0) : 1L;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Only the web: neither the URL nor a redirect may reach files or other protocols.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.MaxRedirects);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Refuses an answer whose announced size is over the cap; Collect catches one that announces
    // none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Feather");
    const CURLcode code = curl_easy_perform(c);
    // An overrun in Collect reaches curl as a plain write error, so the flag is tested first to
    // report the real cause.
    if (download.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.Error = "the answer is larger than " + std::to_string(limits.MaxBodyBytes) + " bytes";
        return result;
    }
    if (code != CURLE_OK) {
        // Curl may leave the buffer empty; the general text for the code then stands in.
        result.Error = error[0] ? error : curl_easy_strerror(code);
        return result;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    result.Response = HttpResponse{static_cast<int>(status), std::move(download.Body)};
    return result;
}

}  // namespace platform
