/*
 * Follows the table from the test server through the archive file and back, then covers a failing
 * reply and an unreadable file. Requests finish on the main run loop, so a test that reloads must
 * then run the loop until the effect shows: the file exists or the tip appears.
 */
#include "foundation/config/URLModel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/RunLoop.h"
#include "platform/store/AppFolders.h"
#include "testing/AppServerTest.h"

namespace vyx::url_model_test {

using devserver::AppServerReply;

std::filesystem::path archivePath() { return store::AppFolders::documents() / URLModel::kArchiveName; }

class URLModelTest : public vyx::testing::AppServerTest {};

TEST_F(URLModelTest, EverySixteenPagesSurviveTheArchive) {
    URLModel::reloadAPPURL();
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return std::filesystem::exists(archivePath()); }));

    auto table = URLModel::readAPPURL();
    const auto fixture =
        core::json::parse(readFile(std::filesystem::path(VYX_DEVSERVER_FIXTURES) / "App.Resources.H5url.json"));
    ASSERT_TRUE(fixture.is_object());
    // Comparing with the fixture decoded directly shows that the archive loses nothing. The checks
    // on single pages below also catch a decode that drops fields on both sides.
    EXPECT_TRUE(table->isEqual(*URLModel::modelWithDictionary(fixture["data"])));
    ASSERT_NE(table->privacy, nullptr);
    EXPECT_EQ(table->privacy->name, "隐私条款");
    EXPECT_EQ(table->privacy->test, "https://m.vyxlive.example/privacy");
    ASSERT_NE(table->fuwu, nullptr);
    EXPECT_EQ(table->fuwu->test, "https://m.vyxlive.example/fuwu");
}

TEST_F(URLModelTest, AnEntryTheReplyLacksStaysAbsentAndAFailureKeepsTheTable) {
    answerWith("App.Resources.H5url",
               AppServerReply::envelope(200, "", {{"regist", {{"typename", "注册协议"}, {"test", "https://r/"}}}}));
    URLModel::reloadAPPURL();
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return std::filesystem::exists(archivePath()); }));

    auto table = URLModel::readAPPURL();
    ASSERT_NE(table->regist, nullptr);
    EXPECT_EQ(table->regist->test, "https://r/");
    EXPECT_EQ(table->privacy, nullptr);

    answerWith("App.Resources.H5url", AppServerReply::envelope(500, "失败"));
    URLModel::reloadAPPURL();
    // The file already exists from the first reload, so its presence cannot mark the end of this
    // one; the tip's text does.
    ASSERT_TRUE(core::RunLoop::main().runUntil([this] { return tipText() == "失败"; }));
    EXPECT_TRUE(URLModel::readAPPURL()->isEqual(*table));
}

TEST_F(URLModelTest, ReadingBeforeAnyReloadGivesAnEmptyTable) {
    auto table = URLModel::readAPPURL();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isEqual(*URLModel::create()));
    // A file that is no archive must read like a missing one.
    writeFile(archivePath(), "garbage");
    EXPECT_TRUE(URLModel::readAPPURL()->isEqual(*URLModel::create()));
}

}  // namespace vyx::url_model_test
