/*
 * Drives DownloadCache against a local HTTP server with ready-made faults and a temporary game
 * folder. Each test builds a cache from the fixture's settings, starts a fetch and polls the
 * request until it is done, then looks at three things: the request's own result, the files in the
 * cache folder and the number of requests the server saw. That count tells a hit from a second
 * download. A test that needs other settings has to change them before it calls Cache().
 */
#include "platform/core/Sha256.h"
#include "platform/net/DownloadCache.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which then fails the comparison with the
// expected bytes.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Sha256Of(const std::string& text) {
    return Sha256::Hex(Sha256::Of({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

class DownloadCacheTest : public ::testing::Test {
protected:
    DownloadCacheTest() {
        // 20003 bytes, well below the limit of 100000, with an ending that would be missing if the
        // transfer were cut short.
        server.body = std::string(20000, 'b') + "end";
        settings.maxBytes = 100000;
        // Short timeouts, so that the fault cases end long before Wait gives up after 20 seconds.
        settings.stallSeconds = 1;
        settings.connectTimeoutSeconds = 2;
        fs::create_directories(game.path() / "bundles");
        std::ofstream(game.path() / "bundles" / "shipped.zip", std::ios::binary) << "shipped bytes";
    }

    DownloadCache Cache() const { return DownloadCache(folder.path() / "bundles", AddressRules({game.path()}), settings); }

    // Polls every 5 ms and hands the request back, so it can wrap a Fetch call. A request that
    // does not finish is a failed expectation, not a hang, and the caller still goes on with it.
    static std::shared_ptr<DownloadRequest> Wait(std::shared_ptr<DownloadRequest> request) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->isDone() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(request->isDone()) << "the request never finished";
        return request;
    }

    // Every file in the cache folder: entries and leftovers alike.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code, a cache folder that does not exist yet yields an empty list instead
        // of an exception.
        for (const auto& item : fs::directory_iterator(folder.path() / "bundles", ec))
            names.push_back(item.path().filename().string());
        return names;
    }

    LoopbackServer server;
    DownloadSettings settings;
    TempDir folder{"sirenrow-cache"};
    TempDir game{"sirenrow-cache-game"};
};

TEST_F(DownloadCacheTest, AMissDownloadsAndAHitComesFromTheDevice) {
    DownloadCache cache = Cache();
    auto first = Wait(cache.Fetch(server.Url("/bundle"), 5));
    ASSERT_EQ(first->error(), "");
    EXPECT_FALSE(first->fromCache());
    EXPECT_FLOAT_EQ(first->progress(), 1);
    EXPECT_EQ(ReadAll(first->file()), server.body);
    EXPECT_EQ(first->file(), cache.EntryFile(server.Url("/bundle"), 5));
    EXPECT_EQ(server.requestCount(), 1);

    // Same address and same version, so the server's count has to stay at 1.
    auto again = Wait(cache.Fetch(server.Url("/bundle"), 5));
    ASSERT_EQ(again->error(), "");
    EXPECT_TRUE(again->fromCache());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(CachedFiles().size(), 1u);
}

TEST_F(DownloadCacheTest, ANewVersionDownloadsAgainAndReplacesTheOldOne) {
    DownloadCache cache = Cache();
    Wait(cache.Fetch(server.Url("/bundle"), 0));
    auto renewed = Wait(cache.Fetch(server.Url("/bundle"), 5));
    ASSERT_EQ(renewed->error(), "");
    EXPECT_FALSE(renewed->fromCache());
    EXPECT_EQ(server.requestCount(), 2);
    // One address keeps one version: storing version 5 removed version 0, so the old file does not
    // pile up beside it.
    EXPECT_FALSE(cache.IsCached(server.Url("/bundle"), 0));
    EXPECT_TRUE(cache.IsCached(server.Url("/bundle"), 5));
}

TEST_F(DownloadCacheTest, EachServerFaultIsAnErrorThatLeavesNothingBehind) {
    // The ordinary body of 3000 bytes stays below the lowered limit of 4096, and the huge one is
    // twice the limit, so size alone fails just the two huge cases.
    settings.maxBytes = 4096;
    server.body = std::string(3000, 'b');
    server.hugeBytes = 8192;
    struct Case {
        std::string address;
        std::string expectedSha256;
        std::string reason;
    };
    // A chunked HTTP answer states no length up front, so the limit also has to hold while the
    // bytes come in. The last case shows that a redirect may not leave the web for a file address,
    // even though Fetch accepts file addresses given to it directly.
    const Case cases[] = {
        {server.Url("/missing"), "", "404"},
        {server.Url("/short"), "", "bytes remaining"},
        {server.resetUrl(), "", "failed"},
        {server.Url("/stall"), "", "timed out"},
        {server.Url("/wrong"), Sha256Of(server.body), "not the expected " + Sha256Of(server.body)},
        {server.Url("/huge"), "", "larger than the limit of 4096 bytes"},
        {server.Url("/huge-chunked"), "", "larger than the limit of 4096 bytes"},
        {server.Url("/redirect-loop"), "", "too many redirects"},
        {server.Url("/redirect-file"), "", "not http or https"},
    };
    DownloadCache cache = Cache();
    for (const Case& c : cases) {
        auto r = Wait(cache.Fetch(c.address, 0, c.expectedSha256));
        EXPECT_NE(r->error().find(c.reason), std::string::npos) << c.address << ": " << r->error();
        EXPECT_NE(r->error().find(c.address), std::string::npos) << r->error();
        // front() is reached only when the expectation fails, that is, when the list has at least
        // one name.
        EXPECT_TRUE(CachedFiles().empty()) << c.address << " left " << CachedFiles().front();
    }
    // The same cache object still works after all these failures, and this time the expected hash
    // matches.
    auto clean = Wait(cache.Fetch(server.Url("/bundle"), 0, Sha256Of(server.body)));
    EXPECT_EQ(clean->error(), "");
    EXPECT_EQ(ReadAll(clean->file()), server.body);
}

TEST_F(DownloadCacheTest, ARedirectWithinTheWebIsFollowed) {
    // The temporary cache lives until the end of the full expression, so it is still there while
    // Wait polls.
    auto r = Wait(Cache().Fetch(server.Url("/redirect"), 0));
    ASSERT_EQ(r->error(), "");
    EXPECT_EQ(ReadAll(r->file()), server.body);
}

TEST_F(DownloadCacheTest, AFileTheCheckRefusesIsNotKept) {
    DownloadCache cache = Cache();
    // The callback gets the downloaded file, and the text it returns becomes the reason in the
    // request's error.
    auto r =
        Wait(cache.Fetch(server.Url("/bundle"), 0, {}, [](const fs::path&) { return std::string("no manifest"); }));
    EXPECT_EQ(r->error(), "download of " + server.Url("/bundle") + " failed: no manifest");
    EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(DownloadCacheTest, AKeptFileThatNoLongerMatchesIsFetchedAgain) {
    DownloadCache cache = Cache();
    std::string sha = Sha256Of(server.body);
    auto first = Wait(cache.Fetch(server.Url("/bundle"), 0, sha));
    ASSERT_EQ(first->error(), "");
    // The file is overwritten behind the cache's back. Because a hash is expected, the kept file
    // has to be checked against it before it counts as a hit; "tampered" does not match, so a
    // second request goes out.
    std::ofstream(first->file(), std::ios::binary | std::ios::trunc) << "tampered";
    auto again = Wait(cache.Fetch(server.Url("/bundle"), 0, sha));
    ASSERT_EQ(again->error(), "");
    EXPECT_FALSE(again->fromCache());
    EXPECT_EQ(ReadAll(again->file()), server.body);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(DownloadCacheTest, AShippedFileComesThroughTheCacheToo) {
    DownloadCache cache = Cache();
    auto r = Wait(cache.Fetch("file:bundles/shipped.zip", 0));
    ASSERT_EQ(r->error(), "");
    EXPECT_EQ(ReadAll(r->file()), "shipped bytes");
    EXPECT_TRUE(cache.IsCached("file:bundles/shipped.zip", 0));
    // The address lies inside the game folder, so the rules accept it and the fetch itself has to
    // report that nothing is there.
    auto missing = Wait(cache.Fetch("file:bundles/none.zip", 0));
    EXPECT_NE(missing->error().find("no file"), std::string::npos) << missing->error();
}

TEST_F(DownloadCacheTest, ARefusedAddressOrExpectedHashFailsAtOnce) {
    DownloadCache cache = Cache();
    // Not wrapped in Wait: the request has to be done, with its error set, by the time Fetch
    // returns. The same goes for the hash below, which has 3 digits in place of 64.
    auto refused = cache.Fetch("file:///etc/hostname", 0);
    ASSERT_TRUE(refused->isDone());
    EXPECT_NE(refused->error().find("outside the game's folder"), std::string::npos);
    auto badHash = cache.Fetch(server.Url("/bundle"), 0, "abc");
    ASSERT_TRUE(badHash->isDone());
    EXPECT_NE(badHash->error().find("not 64 hexadecimal digits"), std::string::npos);
    // Neither refusal may reach the server.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(DownloadCacheTest, ClearingRemovesEveryKeptDownload) {
    DownloadCache cache = Cache();
    Wait(cache.Fetch(server.Url("/bundle"), 0));
    Wait(cache.Fetch("file:bundles/shipped.zip", 0));
    // One entry came from the web and one from the game folder; Clear has to remove both kinds.
    ASSERT_EQ(CachedFiles().size(), 2u);
    EXPECT_TRUE(cache.Clear());
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_FALSE(Wait(cache.Fetch(server.Url("/bundle"), 0))->fromCache());
}

TEST_F(DownloadCacheTest, AbandoningARequestEndsItsTransferAndLeavesNoPart) {
    // The stall limit is raised to 30 seconds so that a timeout cannot be what ends the transfer
    // within the 4 seconds allowed below.
    settings.stallSeconds = 30;
    DownloadCache cache = Cache();
    auto request = cache.Fetch(server.Url("/stall"), 0);
    while (server.requestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    auto start = std::chrono::steady_clock::now();
    // Drops the test's handle while the server is holding the transfer open. The cache folder is
    // looked at right afterwards, so the transfer has to be stopped and its partial file removed
    // by the time this returns.
    request.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_TRUE(CachedFiles().empty());
}

}  // namespace
}  // namespace sr::test
