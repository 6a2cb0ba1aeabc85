/*
 * Checks the documents path and the existence test against the app home that the AppTest fixture
 * supplies.
 */
#include "foundation/helpers/Paths.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace vyx::paths_test {

class PathsTest : public testing::AppTest {};

TEST_F(PathsTest, DocumentsLiveInTheAppHomeAndExistenceCoversFilesAndFolders) {
    EXPECT_EQ(Paths::documentsPath(), (home() / "Documents").string());
    writeFile(home() / "Documents" / "resources.json", "{}");
    // A folder passes just as a file does, so a true result does not tell the two apart.
    EXPECT_TRUE(Paths::pathIsExist(Paths::documentsPath()));
    EXPECT_TRUE(Paths::pathIsExist(Paths::documentsPath() + "/resources.json"));
    EXPECT_FALSE(Paths::pathIsExist(Paths::documentsPath() + "/missing.json"));
    EXPECT_FALSE(Paths::pathIsExist(""));
}

}  // namespace vyx::paths_test
