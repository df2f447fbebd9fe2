/*
 * Performs one blocking GET with libcurl and turns each way it can end into an HttpAnswer. A
 * Transfer on the stack is shared by the two callbacks: one gathers the body up to the cap, the
 * other watches the stop flag. Either can end the transfer, and the checks afterwards turn the
 * cause into a short error text.
 */
#include "services/HttpGet.h"

#include <cstdlib>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

namespace services {
namespace {

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

// Returning fewer bytes than were given makes libcurl abort. With a cap of 10 and 8 bytes held, a
// chunk of 2 still fits, while a chunk of 3 sets tooLarge and is not stored.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;   // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// libcurl asks for one global initialisation per process before any handle exists.
void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* value = std::getenv(name); value && *value) return std::string(value) + "," + list;
    return list;
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& stopping) {
    InitialiseCurl();
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = "libcurl could not start a transfer";
        return answer;
    }
    Transfer transfer;
    transfer.maxBytes = maxBytes;
    transfer.stopping = &stopping;
    char detail[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
    const std::string noProxy = NoProxyList();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // no SIGALRM timeouts on a worker thread
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "brumalo/0.1");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress callback only with NOPROGRESS off; without this line the stop
    // flag would go unread.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    // Read before the cleanup frees the handle, and kept in the answer even when the transfer
    // failed.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);

    // tooLarge is tested before the general code, because the abort from OnBody would otherwise be
    // reported as a plain write error. A partial body is dropped in every branch but the last.
    if (code == CURLE_OPERATION_TIMEDOUT) {
        answer.error = fmt::format("no answer within {:g} s", timeoutSeconds);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.error = "stopped with the program";
    } else if (transfer.tooLarge) {
        answer.error = fmt::format("the answer is larger than {} bytes", maxBytes);
    } else if (code != CURLE_OK) {
        answer.error = detail[0] ? std::string(detail) : std::string(curl_easy_strerror(code));
    } else if (answer.status < 200 || answer.status >= 300) {
        answer.error = fmt::format("answered HTTP {}", answer.status);
    } else {
        answer.ok = true;
        answer.body = std::move(transfer.body);
    }
    return answer;
}

}  // namespace services
