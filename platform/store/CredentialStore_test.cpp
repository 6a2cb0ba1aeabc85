/*
 * Runs the shared credential store against a real file in the test's home folder. One test checks
 * that changes survive a reload, the other that a file with too wide permissions is neither used
 * nor touched.
 */
#include "platform/store/CredentialStore.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace vyx::store::credential_store_test {

class CredentialStoreTest : public testing::AppTest {
protected:
    // The process-wide instance, so what it holds outlasts a single test unless it is reset.
    CredentialStore& credentials = CredentialStore::shared();
    std::filesystem::path file() const { return home() / "Preferences" / "credentials.json"; }
    unsigned mode() const {
        return static_cast<unsigned>(std::filesystem::status(file()).permissions() & std::filesystem::perms::mask);
    }
};

TEST_F(CredentialStoreTest, TextsSurviveAReloadInAnOwnerOnlyFile) {
    ASSERT_TRUE(credentials.set("userLoginToken", "token-1"));
    ASSERT_TRUE(credentials.set("ossAccessKeySecret", "secret-2"));
    ASSERT_TRUE(credentials.remove("ossAccessKeySecret"));

    // Writes the pending changes before returning, then forgets them, so the file exists for
    // mode() and the answers below come from disk.
    credentials.resetForTesting();
    EXPECT_EQ(mode(), 0600u);
    EXPECT_EQ(credentials.get("userLoginToken"), "token-1");
    EXPECT_EQ(credentials.get("ossAccessKeySecret"), std::nullopt);
    EXPECT_EQ(credentials.get("neverSet"), std::nullopt);
    EXPECT_EQ(credentials.lastError(), "");
}

TEST_F(CredentialStoreTest, AFileOthersCanReadIsRefusedAndLeftAlone) {
    const std::string contents = R"({"userLoginToken": "leaked"})";
    // 0640 opens the file to the group alone and 0604 to others alone, so each bit is shown to be
    // enough for a refusal.
    for (unsigned exposed : {0644u, 0640u, 0604u}) {
        SCOPED_TRACE(exposed);
        writeFile(file(), contents, exposed);
        // Makes the store load again; otherwise it would go on with what it learned from the
        // previous file.
        credentials.resetForTesting();

        EXPECT_EQ(credentials.get("userLoginToken"), std::nullopt);
        EXPECT_FALSE(credentials.set("userLoginToken", "fresh"));
        EXPECT_NE(credentials.lastError().find("can be read by other users"), std::string::npos)
            << credentials.lastError();
        // Contents and mode at the same path show that the file was not rewritten or moved aside.
        EXPECT_EQ(readFile(file()), contents);
        EXPECT_EQ(mode(), exposed);
    }
}

}  // namespace vyx::store::credential_store_test
