/*
 * Downloads one URL through a libcurl easy handle, blocking until it ends. While curl_easy_perform
 * runs, libcurl calls Write with pieces of the body and Progress with the byte counts; Write stops
 * the transfer by a short return, Progress by a non-zero one. Run then turns the result code and
 * the flags left in Sink into a message. The FILE stays open for the caller to close.
 */
#include "platform/net/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace sr {

namespace {

struct Sink {
    std::FILE* out;
    std::int64_t limit;
    std::int64_t written = 0;
    // These two tell Run why Write stopped, since libcurl reports both cases as the same write
    // error.
    bool oversized = false;
    bool writeFailed = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    std::size_t bytes = size * count;
    // With a limit of 100 and 90 written, a 16-byte piece is refused whole; reaching exactly 100
    // is allowed.
    if (sink.written + static_cast<std::int64_t>(bytes) > sink.limit) {
        sink.oversized = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, sink.out) != bytes) {
        sink.writeFailed = true;
        return 0;
    }
    sink.written += static_cast<std::int64_t>(bytes);
    return bytes;
}

int Progress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    auto& progress = *static_cast<TransferProgress*>(user);
    progress.Report(done, total);
    return progress.cancelled.load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string HttpTransfer::Run(const std::string& url, std::FILE* out, const DownloadSettings& settings,
                              TransferProgress& progress) {
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return "libcurl could not start a transfer";
    Sink sink{out, settings.maxBytes};
    char message[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    // A transfer below one byte a second for the stall time is given up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    // Stops a body whose announced length is too large; Write catches one sent without a length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    // Makes a status of 400 or above an error, so an error page is not kept as the download.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for timeouts, which do not mix with worker threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default, and without them a cancel would go unseen.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK && std::fflush(out) != 0) return "the downloaded file could not be written";
    if (result == CURLE_OK) return {};
    // The flags are read before the general codes, because result alone would not name the cause.
    if (sink.oversized || result == CURLE_FILESIZE_EXCEEDED) return settings.TooLargeMessage();
    if (sink.writeFailed) return "the downloaded file could not be written";
    if (progress.cancelled.load()) return "the download was cancelled";
    if (result == CURLE_TOO_MANY_REDIRECTS) return "too many redirects (more than " + std::to_string(settings.maxRedirects) + ")";
    if (result == CURLE_UNSUPPORTED_PROTOCOL) return std::string("refused to follow a redirect to an address that is not http or https");
    std::string text = message[0] ? message : curl_easy_strerror(result);
    if (result == CURLE_OPERATION_TIMEDOUT) text.insert(0, "timed out: ");
    return text;
}

}  // namespace sr
