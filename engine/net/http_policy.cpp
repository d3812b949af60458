/*
 * Derives a transfer's limits from its URL, writes them onto a libcurl handle, and shortens URLs
 * for the log. The functions keep no state between calls. ApplyTransferPolicy has to run before
 * the transfer is performed, since it only sets options.
 */
#include "engine/net/http_policy.h"

#include <algorithm>

namespace engine {

namespace {

bool StartsWithHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

HttpTransferPolicy TransferPolicyFor(std::string_view url) {
    HttpTransferPolicy policy;
    policy.httpsRedirectsOnly = StartsWithHttps(url);
    return policy;
}

void ApplyTransferPolicy(CURL* curl, const HttpTransferPolicy& policy) {
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Redirects must not lead to file:// or any other scheme either.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, policy.httpsRedirectsOnly ? "https" : "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(policy.httpsRedirectsOnly ? CURLPROTO_HTTPS : CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name; the peer check above covers only its
    // chain of trust.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, policy.minTlsVersion);
}

std::string UrlForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const std::size_t host = scheme + 3;
    // With no path, find gives npos and min falls back to the end. Stopping at the '/' keeps an
    // '@' in the path from being taken for user info.
    const std::size_t authorityEnd = std::min(url.find('/', host), url.size());
    // The last '@' ends the user info: a password may hold an '@' of its own.
    const std::size_t at = url.substr(host, authorityEnd - host).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, host)).append(url.substr(host + at + 1));
}

}  // namespace engine
