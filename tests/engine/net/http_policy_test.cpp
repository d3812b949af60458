// What a GET may do: an https request's redirects stay on https, TLS is 1.2 or later,
// and a URL's user info and query never reach the log.
#include "engine/net/http_policy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/net/http.h"
#include "tests/support/local_http_server.h"

namespace engine {
namespace {

using test_support::LocalServer;

std::string Redirecting(const std::string& target, int) {
    if (target == "/moved") return "HTTP/1.1 302 Found\r\nLocation: /time\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if (target == "/time") return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// ---- Which redirects a request may follow ----------------------------------------------

struct PolicyCase {
    const char* name;
    const char* url;
    bool httpsRedirectsOnly;
};

void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class HttpPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(HttpPolicy, KeepsAnHttpsRequestOnHttpsAndNeverAllowsTlsBelowOnePointTwo) {
    const PolicyCase& c = GetParam();
    const HttpTransferPolicy policy = TransferPolicyFor(c.url);
    EXPECT_EQ(policy.httpsRedirectsOnly, c.httpsRedirectsOnly);
    // CURL_SSLVERSION_TLSv1_2 and later count up; DEFAULT (0) would let OpenSSL's own floor decide.
    EXPECT_GE(policy.minTlsVersion, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
}

const PolicyCase kPolicies[] = {
    {"AnHttpsUrlRedirectsOnlyToHttps", "https://time.example/", true},
    {"AnUpperCaseSchemeIsHttpsToo", "HTTPS://time.example/", true},
    {"AnHttpUrlMayRedirectToEither", "http://time.example/", false},
    {"AHostNamedHttpsIsNotTheScheme", "http://https.example/", false},
};

INSTANTIATE_TEST_SUITE_P(EachUrl, HttpPolicy, ::testing::ValuesIn(kPolicies),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

// libcurl itself holds the handle to the policy: with https-only redirects, a redirect
// to plain http is refused before any connection (an https server is not at hand here,
// so the same handle rules are tried on an http request).
TEST(HttpPolicyOnAHandle, HttpsOnlyRedirectsRefuseAPlainHttpRedirectThatOtherwiseIsFollowed) {
    LocalServer server(Redirecting);
    for (const bool httpsOnly : {false, true}) {
        SCOPED_TRACE(httpsOnly ? "https-only" : "http or https");
        const std::size_t before = server.Targets().size();
        CURL* curl = curl_easy_init();
        ASSERT_NE(curl, nullptr);
        HttpTransferPolicy policy;
        policy.httpsRedirectsOnly = httpsOnly;
        ApplyTransferPolicy(curl, policy);
        const std::string url = server.Url("/moved");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t size, std::size_t n, void*) { return size * n; });
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);

        std::vector<std::string> targets = server.Targets();
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(before));
        if (httpsOnly) {
            EXPECT_EQ(code, CURLE_UNSUPPORTED_PROTOCOL) << curl_easy_strerror(code);
            EXPECT_EQ(targets, (std::vector<std::string>{"/moved"}));
        } else {
            EXPECT_EQ(code, CURLE_OK) << curl_easy_strerror(code);
            EXPECT_EQ(targets, (std::vector<std::string>{"/moved", "/time"}));
        }
    }
}

// ---- What the log may show of a URL ----------------------------------------------------

struct LoggedUrlCase {
    const char* name;
    const char* url;
    const char* logged;
};

void PrintTo(const LoggedUrlCase& c, std::ostream* os) { *os << c.name; }

class UrlInTheLog : public ::testing::TestWithParam<LoggedUrlCase> {};

TEST_P(UrlInTheLog, LosesItsUserInfoAndQuery) { EXPECT_EQ(UrlForLog(GetParam().url), GetParam().logged); }

const LoggedUrlCase kLoggedUrls[] = {
    {"APlainUrlStaysAsItIs", "https://time.example/now", "https://time.example/now"},
    {"UserAndPasswordGo", "https://player:hunter2@time.example/now", "https://time.example/now"},
    {"AUserAloneGoes", "http://player@time.example:8080/", "http://time.example:8080/"},
    {"APasswordWithAnAtSignGoesWhole", "https://player:a@b@time.example/", "https://time.example/"},
    {"AHostWithNoPathLosesItsUserInfo", "https://player:pw@time.example", "https://time.example"},
    {"AnAtSignInThePathIsKept", "https://time.example/users/@me", "https://time.example/users/@me"},
    {"TheQueryAndAnAtSignInItGo", "https://time.example/now?key=secret&by=@me", "https://time.example/now"},
    {"TheFragmentGoes", "https://time.example/now#player:pw@", "https://time.example/now"},
    {"AnyOtherSchemeLosesItsUserInfoToo", "ftp://player:pw@files.example/x", "ftp://files.example/x"},
};

INSTANTIATE_TEST_SUITE_P(EachUrl, UrlInTheLog, ::testing::ValuesIn(kLoggedUrls),
                         [](const ::testing::TestParamInfo<LoggedUrlCase>& info) { return std::string(info.param.name); });

// Every line the GET logs about a URL holding user info: a refused scheme, an unusable
// timeout and a failed transfer.
TEST(HttpLog, NeverShowsAUrlsUserInfo) {
    LocalServer server(Redirecting);
    const std::string hostPort = StrFormat("127.0.0.1:%d", server.Port());
    struct Case {
        const char* what;
        std::string url;
        float timeout;
        LogLevel level;
        std::string logged;  // the URL as the log's one line must show it
    };
    const Case cases[] = {
        {"a refused scheme", "ftp://player:hunter2@" + hostPort + "/time", 10.0f, LogLevel::Error, "ftp://" + hostPort + "/time"},
        {"an unusable timeout", "http://player:hunter2@" + hostPort + "/time", 0.0f, LogLevel::Warning, "http://" + hostPort + "/time"},
        {"a failed transfer", "http://player:hunter2@" + hostPort + "/gone", 10.0f, LogLevel::Warning, "http://" + hostPort + "/gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto task = HttpGetTask::Start(c.url, c.timeout);
        const auto giveUp = std::chrono::steady_clock::now() + test_support::kGiveUp;
        while (!task->IsDone() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(task->IsDone());
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.Count(c.level, c.logged), 1u);
        EXPECT_FALSE(log.Contains("hunter2"));
        EXPECT_FALSE(log.Contains("player"));
    }
}

}  // namespace
}  // namespace engine
