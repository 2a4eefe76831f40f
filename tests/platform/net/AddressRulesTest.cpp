/*
 * Checks how AddressRules sorts an address into web, file or refused, and what it reports with
 * each. The fixture lays out a game folder with one real file and a link that leads out of it, and
 * gives the rules that folder as the one place files may come from. Refusals are recognised by a
 * part of their message.
 */
#include "platform/net/AddressRules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

class AddressRulesTest : public ::testing::Test {
protected:
    AddressRulesTest() {
        fs::create_directories(game.path() / "bundles");
        std::ofstream(game.path() / "bundles" / "lights.zip") << "zip";
        std::ofstream(outside.path() / "secret.zip") << "zip";
        // By its name this file lies inside the game folder, but it resolves to one outside, so
        // comparing paths as text would not be enough.
        fs::create_symlink(outside.path() / "secret.zip", game.path() / "bundles" / "link.zip");
    }
    TempDir game{"sirenrow-rules-game"};
    TempDir outside{"sirenrow-rules-outside"};
    // Built after game, as members are initialised in the order they are declared, but before the
    // constructor's body makes the files and the link. Check therefore has to look at the disk
    // when it is called.
    AddressRules rules{{game.path()}};
};

TEST_F(AddressRulesTest, WebAddressesOfEitherSchemeAreFetched) {
    // The upper-case entry shows that the scheme is matched without regard to case.
    for (const char* address : {"http://127.0.0.1:8080/a.zip", "https://cdn.sirenrow.example/b.zip", "HTTPS://X/c"})
        EXPECT_EQ(rules.Check(address).kind, AddressRules::Kind::Http) << address;
}

TEST_F(AddressRulesTest, FileAddressesInsideTheGameFolderAreFetched) {
    // The temporary folder may itself be reached through a link, so the expected path is resolved
    // in the same way as the checked one.
    fs::path expected = fs::weakly_canonical(game.path() / "bundles" / "lights.zip");
    std::string absolute = "file://" + (game.path() / "bundles" / "lights.zip").string();
    for (const std::string& address : {std::string("file:bundles/lights.zip"), absolute}) {
        AddressRules::Checked checked = rules.Check(address);
        EXPECT_EQ(checked.kind, AddressRules::Kind::File) << address << ": " << checked.error;
        EXPECT_EQ(checked.file, expected);
    }
}

TEST_F(AddressRulesTest, EverythingElseIsRefusedWithItsReason) {
    struct Case {
        std::string address;
        std::string reason;
    };
    const Case cases[] = {
        {"ftp://host/a.zip", "only http://, https:// and file addresses"},
        {"javascript:alert(1)", "only http://, https:// and file addresses"},
        {"bundles/lights.zip", "only http://, https:// and file addresses"},
        {"http:///a.zip", "names no host"},
        {"https://host/a b.zip", "space or a control character"},
        {"file:../outside.zip", "outside the game's folder"},
        {"file:bundles/../../x.zip", "outside the game's folder"},
        {"file:///etc/hostname", "outside the game's folder"},
        {"file:bundles/link.zip", "outside the game's folder"},
        {"file://host/etc/hostname", "names no host"},
        {"file:bundles/lights%2ezip", "no '%'"},
    };
    for (const Case& c : cases) {
        AddressRules::Checked checked = rules.Check(c.address);
        EXPECT_EQ(checked.kind, AddressRules::Kind::Refused) << c.address;
        EXPECT_NE(checked.error.find(c.reason), std::string::npos) << c.address << ": " << checked.error;
        EXPECT_NE(checked.error.find(c.address), std::string::npos) << checked.error;
    }
}

TEST_F(AddressRulesTest, WithoutAGameFolderNoFileAddressIsFetched) {
    AddressRules none;
    // An empty list of folders allows no file at all, and web addresses do not depend on it.
    EXPECT_EQ(none.Check("file:bundles/lights.zip").kind, AddressRules::Kind::Refused);
    EXPECT_EQ(none.Check("http://127.0.0.1/x").kind, AddressRules::Kind::Http);
}

}  // namespace
}  // namespace sr::test
