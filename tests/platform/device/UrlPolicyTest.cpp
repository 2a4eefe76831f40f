/*
 * Checks which addresses the game may hand to the system and that Application follows that
 * decision. UrlPolicy judges the text alone, while Application::OpenURL adds the log entry and the
 * memory of the last opened address. Quit is covered here as well.
 */
#include "platform/device/Application.h"
#include "platform/device/UrlPolicy.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

TEST(UrlPolicyTest, OnlyWebAndAppLinksAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Policy", true},
        {"fb://page/1234567890", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {"://nothing", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlPolicy::Allows(c.url), c.allowed) << c.url;
    // The scheme comes back in lower case, and one that starts with a digit counts as none.
    EXPECT_EQ(UrlPolicy::SchemeOf("Market://x"), "market");
    EXPECT_EQ(UrlPolicy::SchemeOf("1http://x"), "");
}

TEST(UrlPolicyTest, ApplicationRefusesWhatThePolicyRefusesAndLogsIt) {
    TestWorld world;  // no window: an allowed address is logged, not launched
    EXPECT_TRUE(Application::OpenURL("https://example.com/privacy"));
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.com/privacy");
    EXPECT_FALSE(Application::OpenURL("file:///home/player/.ssh/id_rsa"));
    // A refused address must not replace the last one that was opened.
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.com/privacy");
    EXPECT_TRUE(world.log.Contains("refusing to open \"file:///home/player/.ssh/id_rsa\""));
}

TEST(UrlPolicyTest, QuitAsksTheRunningWorldToEnd) {
    TestWorld world;
    EXPECT_FALSE(world.world().quitRequested());
    // Quit only raises a request on the running world; the world still exists afterwards and can
    // be asked.
    Application::Quit();
    EXPECT_TRUE(world.world().quitRequested());
}

}  // namespace
}  // namespace sr::test
