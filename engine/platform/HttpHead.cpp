/*
 * Runs one HEAD request through curl on its own thread and boils the outcome down to an
 * HttpResult. The constructor starts the thread, run() performs the request and publishes the
 * result last, and the owner polls done() meanwhile. The destructor raises a flag that curl's
 * progress callback reads, then joins.
 */
#include "engine/platform/HttpHead.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

// Once for the whole program, before the first handle: curl's global set-up is not thread-safe.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int abortWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

HttpResult classify(CURLcode code, long status) {
    switch (code) {
    case CURLE_OK:
        // Redirects are not followed, so a 301 counts as Success.
        return status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpResult::ConnectionError;
    default:
        // A status above 0 means an answer had begun before the failure.
        return status > 0 ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
    }
}

} // namespace

HttpHead::HttpHead(std::string url, float timeoutSeconds) {
    initialiseCurl();
    m_worker = std::thread([this, url = std::move(url), timeoutSeconds] { run(url, timeoutSeconds); });
}

HttpHead::~HttpHead() {
    m_cancelled = true;
    m_worker.join();
}

void HttpHead::run(const std::string& url, float timeoutSeconds) {
    long status = 0;
    // Stands if no handle can be made; with status 0 it becomes ConnectionError, so done() still
    // turns true.
    CURLcode code = CURLE_FAILED_INIT;
    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for time-outs, which does not suit a worker thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0f));
        // Without this curl never calls the progress callback, and cancelling would have no
        // effect.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_cancelled);
        code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
    }
    m_status = status;
    m_result.store(classify(code, status), std::memory_order_release);
}

const char* name(HttpResult result) {
    // In the order of HttpResult's enumerators, which index it.
    constexpr const char* kNames[] = {"Pending", "Success", "ConnectionError", "ProtocolError",
                                      "DataProcessingError"};
    return kNames[int(result)];
}

} // namespace engine
