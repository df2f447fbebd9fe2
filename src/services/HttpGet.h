#pragma once
// One HTTP GET through libcurl, for a worker thread: http:// and https:// only (also after a
// redirect), a whole-transfer timeout, a cap on the body, and an early end when `stopping` is
// raised. Loopback hosts are never sent through a proxy, so a test's local server answers itself.
#include <atomic>
#include <cstddef>
#include <string>

namespace services {

struct HttpAnswer {
    bool ok = false;        // a 2xx answer whose body was read whole
    long status = 0;        // the HTTP status, 0 when none arrived
    std::string body;
    std::string error;      // why not ok, in a few words: "no answer within 0.5 s", "answered HTTP 500"
};

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& stopping);

}  // namespace services
