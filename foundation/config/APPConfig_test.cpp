/*
 * Runs the configuration through its whole path against the test server: request, reply, save, and
 * read back from the archive file and the credential store. Tests that need an earlier
 * configuration save storedConfig() first and replace the server's answer where the default one
 * will not do. Others write the archive file themselves to check what reading makes of it.
 */
#include "foundation/config/APPConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/helpers/ConfiguredWords.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppFolders.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/KeyedArchive.h"
#include "testing/AppServerTest.h"

namespace vyx::app_config_test {

using devserver::AppServerReply;

std::filesystem::path archivePath() { return store::AppFolders::documents() / APPConfig::kArchiveName; }

// Builds a new object on each call, so a test can save one and later compare what is stored with
// another. Fields not set here stay empty.
std::shared_ptr<APPConfig> storedConfig() {
    auto config = APPConfig::create();
    config->chat_add = "ws://room.example/";
    config->upload_file_aliyun_access_id = "old-id";
    config->upload_file_aliyun_access_key = "old-secret";
    config->money_name = "钻石";
    return config;
}

class APPConfigTest : public vyx::testing::AppServerTest {
protected:
    // Reloads and waits until `done` holds.
    template <class Condition>
    void reloadUntil(Condition done) {
        // The request returns before its reply is handled on the main queue, so the main run loop
        // has to run until the effect shows.
        APPConfig::reloadAPPConfig();
        EXPECT_TRUE(core::RunLoop::main().runUntil(done));
    }
};

TEST_F(APPConfigTest, A200ReplyIsStoredWithTheSecretOutsideTheArchiveFile) {
    // saveAPPConfig writes the archive after the secret, so once the file exists the secret has
    // been handled as well.
    reloadUntil([] { return std::filesystem::exists(archivePath()); });

    auto config = APPConfig::readAPPConfig();
    EXPECT_EQ(config->chat_add, "ws://127.0.0.1:0/");
    EXPECT_EQ(config->upload_file_aliyun_oss_domain, "http://127.0.0.1:0/");
    EXPECT_EQ(config->upload_file_aliyun_access_id, "devserver-access-id");
    EXPECT_EQ(config->upload_file_aliyun_access_key, "devserver-access-key");
    EXPECT_EQ(config->upload_file_aliyun_oss_name, "devserver-bucket");
    EXPECT_EQ(config->usernumber_name, "靓号");
    EXPECT_EQ(config->money_name2, "魅力值");
    EXPECT_EQ(config->money_name, "金币");

    const std::string bytes = readFile(archivePath());
    // Finding the access id shows that values can be found in the file's bytes as plain text,
    // which gives the failed search for the secret its meaning.
    EXPECT_NE(bytes.find("devserver-access-id"), std::string::npos);
    EXPECT_EQ(bytes.find("devserver-access-key"), std::string::npos);
    EXPECT_EQ(store::CredentialStore::shared().get(APPConfig::kAccessKeySecretName), "devserver-access-key");

    const auto request = requestsFor("App.Resources.Config");
    ASSERT_EQ(request.size(), 1u);
    EXPECT_TRUE(request.front().accepted()) << request.front().rejection;
}

TEST_F(APPConfigTest, AFailedReloadShowsItsMessageAndKeepsTheStoredConfiguration) {
    ASSERT_TRUE(storedConfig()->saveAPPConfig());
    answerWith("App.Resources.Config", AppServerReply::envelope(700, "服务器繁忙"));

    // A failed reload leaves the file alone, so the tip is the only effect to wait for.
    reloadUntil([this] { return !tipText().empty(); });

    EXPECT_EQ(tipText(), "服务器繁忙");
    EXPECT_TRUE(APPConfig::readAPPConfig()->isEqual(*storedConfig()));
}

TEST_F(APPConfigTest, A200ReplyWithoutAConfigDictionaryStoresAnEmptyConfiguration) {
    ASSERT_TRUE(storedConfig()->saveAPPConfig());
    // The key "config" is present but holds a text, so the value reaches modelWithDictionary and
    // fills no field there.
    answerWith("App.Resources.Config", AppServerReply::envelope(200, "", {{"config", "none"}}));

    // The file exists from the start, so its existence says nothing; the stored address turning
    // empty marks the save.
    reloadUntil([] { return APPConfig::readAPPConfig()->chat_add.empty(); });

    EXPECT_TRUE(APPConfig::readAPPConfig()->isEqual(*APPConfig::create()));
    // The old secret must go too, or the next read would put it into the empty configuration.
    EXPECT_FALSE(store::CredentialStore::shared().get(APPConfig::kAccessKeySecretName).has_value());
}

TEST_F(APPConfigTest, AnArchiveThatCannotBeReadGivesAnEmptyConfiguration) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file
    };
    const std::vector<Case> cases = {
        {"missing", nullptr},
        {"empty", ""},
        {"not an archive", "\x89PNG\r\n"},
        {"truncated", R"({"format": "vyx-keyed-archive", "version": 1, "root": {"chat_add": "ws)"},
        {"root not a dictionary", R"({"format": "vyx-keyed-archive", "version": 1, "root": ["ws://x"]})"},
    };
    // With a secret waiting in the store, each case also checks that reading does not add it to an
    // empty configuration.
    store::CredentialStore::shared().set(APPConfig::kAccessKeySecretName, "left-over");
    for (const auto& c : cases) {
        // Clears the previous case's file; for "missing" this is the whole setup.
        std::filesystem::remove(archivePath());
        if (c.bytes) writeFile(archivePath(), c.bytes);
        auto config = APPConfig::readAPPConfig();
        ASSERT_NE(config, nullptr) << c.name;
        EXPECT_TRUE(config->isEqual(*APPConfig::create())) << c.name;
    }
}

TEST_F(APPConfigTest, AnArchiveThatStillHoldsTheSecretIsReadAsBefore) {
    store::KeyedArchive::archiveRootObject({{"chat_add", "ws://a/"}, {"upload_file_aliyun_access_key", "in-file"}},
                                           archivePath());
    // The store has no entry yet, so the value from the file stands; once the store has one, it
    // wins over the same file.
    EXPECT_EQ(APPConfig::readAPPConfig()->upload_file_aliyun_access_key, "in-file");

    store::CredentialStore::shared().set(APPConfig::kAccessKeySecretName, "in-store");
    EXPECT_EQ(APPConfig::readAPPConfig()->upload_file_aliyun_access_key, "in-store");
}

TEST_F(APPConfigTest, TheDisplayWordsComeFromTheStoredConfiguration) {
    // Nothing has been saved yet, so the word is empty.
    EXPECT_EQ(configuredWord("money_name"), "");
    auto config = storedConfig();
    config->money_name2 = "魅力";
    config->usernumber_name = "ID";
    config->saveAPPConfig();

    EXPECT_EQ(configuredWord("money_name"), "钻石");
    EXPECT_EQ(configuredWord("money_name2"), "魅力");
    EXPECT_EQ(configuredWord("usernumber_name"), "ID");
    // The stored address is not empty, so this shows that configuredWord does not give out every
    // field by its name.
    EXPECT_EQ(configuredWord("chat_add"), "");
}

}  // namespace vyx::app_config_test
