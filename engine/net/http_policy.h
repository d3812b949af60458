#pragma once
// What a GET may do, decided from its URL alone, and how its URL may be logged.
// Kept apart from http.cpp so that tests can check the rules on a libcurl handle.
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace engine {

struct HttpTransferPolicy {
    // A request sent over TLS never continues in clear text: its redirects stay on https.
    bool httpsRedirectsOnly = false;
    // A CURL_SSLVERSION_* value: older versions have known weaknesses, and every
    // server the game asks speaks 1.2.
    long minTlsVersion = CURL_SSLVERSION_TLSv1_2;
};

HttpTransferPolicy TransferPolicyFor(std::string_view url);

// Sets everything the policy and the game's fixed rules ask of a transfer: http and
// https only, at most kMaxRedirects redirects, verified certificates.
void ApplyTransferPolicy(CURL* curl, const HttpTransferPolicy& policy);
constexpr long kMaxRedirects = 5;

// The URL without its user info and its query or fragment, either of which may hold
// a secret: "https://user:pw@host/a?key=1" -> "https://host/a".
std::string UrlForLog(std::string_view url);

}  // namespace engine
