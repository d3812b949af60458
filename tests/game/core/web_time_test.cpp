// The web time: its address setting and placeholder, and the fetch, against a server of
// our own on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/object_api.h"
#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "game/core/talvane_utils.h"
#include "tests/support/local_http_server.h"

using engine::DateTime;
using engine::DateTimeKind;
using Talvane::Utils;

namespace {

// Carries no behaviour of its own. The fetch is started through host->StartCoroutine, so the tests
// only need some component on a live object.
class Host : public engine::Behaviour {};

using test_support::ClosedLocalPort;
using test_support::LocalServer;

// The Content-Length line follows headers directly, so each header passed in must end with its own
// CRLF. An empty string is fine and gives a reply without a Date.
std::string Response(const std::string& status, const std::string& headers) {
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

// Every request gets the same reply.
LocalServer::Handler Always(std::string reply) {
    // The reply is captured by copy because the handler is called long after Always has returned.
    return [reply](const std::string&, int) { return reply; };
}

class CoreWebTime : public ::testing::Test {
protected:
    // The world member is already built when this body runs, so the object has a world to be
    // created in.
    CoreWebTime() { host = engine::CreateGameObject("host")->AddComponent<Host>(); }
    ~CoreWebTime() override { engine::Settings::Reset(); }

    // Runs frames until the fetch is over; real sleeps only let the worker thread
    // get on, nothing here measures time.
    bool RunUntilDone(const engine::Coroutine& fetch) {
        // Bounded, so a stuck fetch fails the test instead of hanging it: 3000 turns of at least 5
        // ms are 15 seconds or more. A fetch that is already over runs no frame.
        for (int i = 0; i < 3000 && fetch.IsRunning(); ++i) {
            world.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !fetch.IsRunning();
    }

    engine::World world;
    // Not owned: the object belongs to the world, so the pointer must not be used once that is
    // gone.
    Host* host;
};

TEST_F(CoreWebTime, ReadsTheServersDateHeaderAsUniversalTime) {
    // The server has to exist first, since the address stored in the settings is built from its
    // port.
    LocalServer server(Always(Response("200 OK", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n")));
    ASSERT_GT(server.Port(), 0);
    engine::Settings::Set(Utils::kWebTimeUrlSetting, server.Url("/"));
    engine::LogCapture log;
    engine::Coroutine fetch = host->StartCoroutine(Utils::GetTimeFromInternet());
    ASSERT_TRUE(RunUntilDone(fetch));
    // The expected fields are those of the header, with 0 for the part HTTP dates lack. The kind
    // has its own check below, so the test does not rely on == comparing it.
    EXPECT_EQ(Utils::internetTimeResult, *DateTime::Create(1994, 11, 6, 8, 49, 37, 0, DateTimeKind::Utc));
    EXPECT_EQ(Utils::internetTimeResult.kind, DateTimeKind::Utc);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(server.Targets().size(), 1u);
}

TEST_F(CoreWebTime, ResultIsTheMinimumWhileTheFetchRuns) {
    LocalServer server(Always(Response("200 OK", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n")));
    ASSERT_GT(server.Port(), 0);
    // Must come before the fetch starts, or a quick reply could end it before the checks on the
    // running state.
    server.HoldReplies();
    engine::Settings::Set(Utils::kWebTimeUrlSetting, server.Url("/"));
    // A stale value, 12 January 1970 13:46:40, so that the reset to the minimum can be seen.
    Utils::internetTimeResult = DateTime::FromUnixSeconds(1'000'000);

    engine::Coroutine fetch = host->StartCoroutine(Utils::GetTimeFromInternet());
    // No frame has run since StartCoroutine, so the reset has to happen in the part of the
    // coroutine that runs at once.
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
    // Waits until the request has reached the server. Without this the fetch might count as
    // running only because nothing had been sent yet.
    for (int i = 0; i < 3000 && server.Targets().empty(); ++i) {
        world.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    world.Frame(1.0 / 60);
    EXPECT_TRUE(fetch.IsRunning()) << "the reply is held back";
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());

    server.Release();
    ASSERT_TRUE(RunUntilDone(fetch));
    EXPECT_EQ(Utils::internetTimeResult.Year(), 1994);
}

TEST_F(CoreWebTime, AnyFailureLogsAndLeavesTheMinimum) {
    struct Case {
        const char* what;
        std::string response;
    };
    // 6 November 1994 was a Sunday, so in the third case only the weekday is wrong. The last case
    // has a good Date, so the status alone must make it fail.
    const Case cases[] = {
        {"no Date header", Response("200 OK", "")},
        {"a Date that is no date", Response("200 OK", "Date: yesterday, around noon\r\n")},
        {"a wrong weekday", Response("200 OK", "Date: Mon, 06 Nov 1994 08:49:37 GMT\r\n")},
        {"a server error", Response("500 Internal Server Error", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n")},
    };
    for (const Case& c : cases) {
        LocalServer server(Always(c.response));
        ASSERT_GT(server.Port(), 0);
        engine::Settings::Set(Utils::kWebTimeUrlSetting, server.Url("/"));
        // Set again in each pass, otherwise the minimum left by the case before would satisfy the
        // check.
        Utils::internetTimeResult = DateTime::FromUnixSeconds(1'000'000);
        engine::LogCapture log;
        engine::Coroutine fetch = host->StartCoroutine(Utils::GetTimeFromInternet());
        ASSERT_TRUE(RunUntilDone(fetch)) << c.what;
        EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue()) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetTimeFromInternet"), 1u) << c.what;
    }
}

struct AddressCase {
    const char* name;
    // Nothing and an empty string are different cases: both give the placeholder, but only the
    // empty string counts as an error.
    std::optional<std::string> setting;  // nothing: not in settings.json
    std::string url;                     // the address in effect
    std::size_t errors;                  // error lines reading it
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class WebTimeAddress : public ::testing::TestWithParam<AddressCase> {
protected:
    ~WebTimeAddress() override { engine::Settings::Reset(); }
};

TEST_P(WebTimeAddress, IsTheSettingElseThePlaceholder) {
    const AddressCase& c = GetParam();
    // The case without a setting depends on this, as it sets nothing itself.
    engine::Settings::Reset();
    if (c.setting) engine::Settings::Set(Utils::kWebTimeUrlSetting, *c.setting);
    engine::LogCapture log;
    EXPECT_EQ(Utils::WebTimeUrl(), c.url);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, Utils::kWebTimeUrlSetting), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    EachSetting, WebTimeAddress,
    ::testing::Values(AddressCase{"NotSetIsThePlaceholder", std::nullopt, Utils::kWebTimeUrlPlaceholder, 0},
                      AddressCase{"EmptyIsThePlaceholderWithAnError", "", Utils::kWebTimeUrlPlaceholder, 1},
                      AddressCase{"ASettingOverridesIt", "https://time.studio.example/now",
                                  "https://time.studio.example/now", 0}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(WebTimePlaceholder, ReachesNoOnesServer) {
    // RFC 2606 keeps .invalid from ever resolving.
    const std::string url = Utils::kWebTimeUrlPlaceholder;
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(url.find(".invalid/"), std::string::npos) << url;
}

TEST_F(CoreWebTime, ThePlaceholderAsksNothingAndEndsAtOnceWithTheMinimumAsOffline) {
    // First with no setting, then with the placeholder written out as the setting. Both must be
    // treated alike.
    for (bool spelledOut : {false, true}) {
        engine::Settings::Reset();
        if (spelledOut) engine::Settings::Set(Utils::kWebTimeUrlSetting, Utils::kWebTimeUrlPlaceholder);
        Utils::internetTimeResult = DateTime::FromUnixSeconds(1'000'000);
        engine::LogCapture log;
        engine::Coroutine fetch = host->StartCoroutine(Utils::GetTimeFromInternet());
        // Checked before any frame has run, so the coroutine must finish inside StartCoroutine.
        EXPECT_FALSE(fetch.IsRunning()) << "no request waits for an answer";
        EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "an unconfigured build is no failure";
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "placeholder"), 1u);
    }
}

TEST_F(CoreWebTime, AnUnreachableServerLogsAndLeavesTheMinimum) {
    engine::Settings::Set(Utils::kWebTimeUrlSetting, engine::StrFormat("http://127.0.0.1:%d/", ClosedLocalPort()));
    engine::LogCapture log;
    engine::Coroutine fetch = host->StartCoroutine(Utils::GetTimeFromInternet());
    ASSERT_TRUE(RunUntilDone(fetch));
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetTimeFromInternet"), 1u);
}

}  // namespace
