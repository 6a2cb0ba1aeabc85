/*
 * Runs the resource sync and the update check against a local app server and judges them by their
 * effects: the server's request log, the files in the documents folder, the recorded list and the
 * alert shown. A test first packs real encrypted zips into the served folder, then sets the index
 * reply, starts queryResource and pumps the main run loop until the sync reports back or the
 * replies have been handled. The documents folder and the request log carry over from one launch
 * to the next inside a test, which is how a second launch meets what the first one recorded. Tests
 * that loop over cases therefore clear the folders or log in again wherever a leftover would
 * change the next case.
 */
#include "foundation/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/DownloadedPackage.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PropertyList.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"

namespace vyx::resource_manager_test {

using devserver::AppServerReply;
namespace fs = std::filesystem;

// One key serves as the entry in the list's "sys" table, the archive's name and the prefix of the
// picture inside it. The order matters to the version test, which pairs case i with badge i.
const std::vector<std::string> kBadges = {"fav_icon", "level_icon", "guard_icon", "guizhu_icon", "admin_icon"};
constexpr const char* kGiftPackage = "gift_main";

fs::path documents() { return store::AppFolders::documents(); }
fs::path resourcesFile() { return documents() / ResourceManager::kResourcesFileName; }

// Single quotes keep spaces and other shell characters in a path or password literal. The text
// itself must hold no single quote, since that would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

class ResourceManagerTest : public vyx::testing::AppServerTest {
protected:
    // A fatal assertion between close() and open() leaves package replies held, so the gate is
    // opened before the base class takes down its part.
    void TearDown() override {
        gate_.open();
        AppServerTest::TearDown();
    }

    // Serves NAME.zip holding `files` (relative name to contents), encrypted by `zip -P`.
    void servePackage(const std::string& name, const std::map<std::string, std::string>& files,
                      const std::string& password = ResourceManager::unzipPassword()) {
        // This folder outlives the call, and everything in it is packed, not just `files`. Serving
        // version 2 of a badge after version 1 would put both pictures into the archive, so tests
        // that must avoid this delete "packages" between cases.
        const fs::path source = home() / "packages" / name;
        for (const auto& [file, contents] : files) writeFile(source / file, contents);
        fs::create_directories(filesFolder());
        const fs::path archive = filesFolder() / (name + ".zip");
        // zip adds to an archive that already exists, so the old one has to go first or its
        // entries, packed with the earlier password, would remain.
        fs::remove(archive);
        // Changing into the source folder makes the entry names relative, such as
        // "101/effect.svga". The archive path has to be absolute because of that change of folder.
        const std::string command = "cd " + quoted(source.string()) + " && /usr/bin/zip -q -r -P " + quoted(password) +
                                    " " + quoted(archive.string()) + " .";
        // A fatal failure here returns from this helper alone; the calling test goes on with no
        // archive to serve.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Each badge's package holds one picture named after the badge and its version.
    void serveBadge(const std::string& key, const std::string& version) {
        // The version is in both the file name and the contents, so a test can tell which package
        // was installed: guard_icon at "1" gives guard_icon_1.png holding "png guard_icon 1".
        servePackage(key, {{key + "_" + version + ".png", "png " + key + " " + version}});
    }

    void serveEveryPackage(const std::string& version = "1") {
        for (const auto& key : kBadges) serveBadge(key, version);
        servePackage(kGiftPackage, {{"101/effect.svga", "svga 101"}});
    }

    // Badges absent from `versions` get no entry in "sys", and without the gift package its
    // address is sent as an empty string. Tests also compare the result with what resources.json
    // holds after a complete sync, so it must contain no null, which a property list cannot store.
    core::Json indexData(const std::map<std::string, std::string>& versions, bool withGiftPackage = true) const {
        core::Json sys = core::Json::object();
        for (const auto& [key, version] : versions) {
            sys[key] = {{"v", version}, {"package", fileURL(key + ".zip")}, {"name", key}};
        }
        return {{"sys", sys},
                {"gift_list", core::Json::array()},
                {"gift", {{"v", "1.0"}, {"mainpackage", withGiftPackage ? fileURL(std::string(kGiftPackage) + ".zip") : ""}}},
                {"skin", core::Json::array()}};
    }

    static std::map<std::string, std::string> allVersions(const std::string& version) {
        std::map<std::string, std::string> versions;
        for (const auto& key : kBadges) versions[key] = version;
        return versions;
    }

    // One launch's resource sync with `data` as the list; answers the packages it downloaded.
    std::set<std::string> launchWith(const core::Json& data) {
        answerWith("App.Resources.Index", AppServerReply::envelope(200, "", data));
        // The request log grows through the whole test; remembering its size limits the answer to
        // this launch.
        const size_t before = server_->requests().size();
        bool synced = false;
        ResourceManager::queryResource([&synced] { synced = true; });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return synced; }));
        std::set<std::string> downloaded;
        const auto requests = server_->requests();
        for (size_t i = before; i < requests.size(); ++i) {
            // "/files/level_icon.zip" yields "level_icon", while requests to the app interface are
            // passed over. A package counts once it was asked for, even if its download or unpack
            // then failed, and asking twice looks the same as asking once.
            const std::string& path = requests[i].path;
            if (path.rfind("/files/", 0) == 0) downloaded.insert(fs::path(path).stem().string());
        }
        return downloaded;
    }

    // Gives a null value when no dictionary can be read, so an empty list file and a missing one
    // look alike here. Tests that care about the difference look at the file itself.
    static core::Json recordedList() { return store::PropertyList::readDictionary(resourcesFile()).value_or(nullptr); }

    // With the error code, a caches folder that does not exist gives an empty range instead of
    // throwing, and so counts as holding no archives.
    static std::set<std::string> archivesInCaches() {
        std::set<std::string> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(store::AppFolders::caches(), ec)) {
            if (entry.path().extension() == ".zip") found.insert(entry.path().filename().string());
        }
        return found;
    }

    // What a first run is expected to ask for: the five badges and the gift package, six names in
    // all.
    static std::set<std::string> everyPackage() {
        std::set<std::string> all(kBadges.begin(), kBadges.end());
        all.insert(kGiftPackage);
        return all;
    }

    vyx::testing::ReplyGate gate_;  // holds the package replies a test gives a hold
};

// No resources.json exists yet, which makes this a first run. The recorded list must equal the
// whole reply, including parts that led to no download, such as the empty "skin" array.
TEST_F(ResourceManagerTest, AFirstRunInstallsEveryPackageAndThenRecordsTheList) {
    serveEveryPackage();
    const core::Json data = indexData(allVersions("1"));

    EXPECT_EQ(launchWith(data), everyPackage());

    for (const auto& key : kBadges) EXPECT_EQ(readFile(documents() / (key + "_1.png")), "png " + key + " 1") << key;
    EXPECT_EQ(readFile(documents() / "101" / "effect.svga"), "svga 101");
    EXPECT_EQ(recordedList(), data);
    EXPECT_TRUE(archivesInCaches().empty());
    const auto index = requestsFor("App.Resources.Index");
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index.front().parameter("type"), "ios");
}

// All five badges install in both cases, yet the missing gift package alone keeps the list file
// empty. The next launch then fetches the badges again too, although their versions are unchanged.
TEST_F(ResourceManagerTest, AFirstRunWithoutTheGiftPackageIsRepeatedAtTheNextLaunch) {
    struct Case {
        const char* name;
        bool giftAddressSent;
    };
    for (const Case c : {Case{"no gift package address", false}, Case{"gift package download fails", true}}) {
        SCOPED_TRACE(c.name);
        // The previous case ended with gift_main.zip being served and a complete list recorded.
        // Both must go, or the second case's gift download would succeed and its launch would not
        // be a first run.
        fs::remove_all(filesFolder());
        fs::remove(resourcesFile());
        for (const auto& key : kBadges) serveBadge(key, "1");

        launchWith(indexData(allVersions("1"), c.giftAddressSent));
        // Checked apart from the contents, to show that an empty file was really written.
        EXPECT_TRUE(fs::exists(resourcesFile()));
        EXPECT_EQ(readFile(resourcesFile()), "");

        serveEveryPackage();
        EXPECT_EQ(launchWith(indexData(allVersions("1"))), everyPackage());
        EXPECT_EQ(recordedList(), indexData(allVersions("1")));
    }
}

// The stored JSON text names the same versions the server offers, so if it were accepted nothing
// would be fetched. Six downloads show that it was ignored and the launch treated as a first run.
TEST_F(ResourceManagerTest, AListThatIsNoPropertyListDictionaryCountsAsNone) {
    struct Case {
        const char* name;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"JSON written by an earlier build", indexData(allVersions("1")).dump()},
        {"damaged", "<?xml version=\"1.0\"?><plist><dict><key>sys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveEveryPackage();
        writeFile(resourcesFile(), c.stored);

        EXPECT_EQ(launchWith(indexData(allVersions("1"))), everyPackage());
        EXPECT_EQ(recordedList(), indexData(allVersions("1")));
    }
}

// A property list has no null, so the finished list cannot be written and the file keeps the empty
// state of a first run under way. The last launch therefore downloads everything again, even
// though all packages had installed.
TEST_F(ResourceManagerTest, AListHoldingANullIsNotRecordedSoTheFirstRunRepeats) {
    serveEveryPackage();
    core::Json data = indexData(allVersions("1"));
    data["gift"]["md"] = nullptr;

    EXPECT_EQ(launchWith(data), everyPackage());
    EXPECT_EQ(readFile(resourcesFile()), "");
    EXPECT_EQ(launchWith(data), everyPackage());
}

TEST_F(ResourceManagerTest, ALaterLaunchFetchesOnlyTheBadgesWhoseVersionChanged) {
    struct Case {
        const char* stored;  // nullptr: the stored list has no entry
        const char* latest;
        bool fetched;
    };
    // One case per badge, in the table's order; versions are 32-bit floats of the leading number.
    const std::vector<Case> cases = {
        {"1", "1.0", false},
        {"1.1", "1.10", false},
        {"1.05", "1.5", true},
        {"2", "10", true},
        {nullptr, "1", true},
    };
    // Traced through the table: "1" and "1.0" are both 1, and "1.1" and "1.10" both 1.1, so
    // fav_icon and level_icon stay. 1.05 differs from 1.5, 2 differs from 10, and admin_icon has
    // no stored entry, so guard_icon, guizhu_icon and admin_icon are fetched.
    std::map<std::string, std::string> stored, latest;
    std::set<std::string> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].stored) stored[kBadges[i]] = cases[i].stored;
        latest[kBadges[i]] = cases[i].latest;
        if (cases[i].fetched) expected.insert(kBadges[i]);
        serveBadge(kBadges[i], cases[i].latest);
    }
    // A readable stored list makes this a later run, so the gift package is not expected, although
    // the index still sends its address and no such archive is served.
    ASSERT_TRUE(store::PropertyList::writeToFile(indexData(stored), resourcesFile()));

    EXPECT_EQ(launchWith(indexData(latest)), expected);

    const core::Json recorded = recordedList();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string& key = kBadges[i];
        EXPECT_EQ(fs::exists(documents() / (key + "_" + cases[i].latest + ".png")), cases[i].fetched) << key;
        // A badge that was not fetched keeps its old text: fav_icon stays "1" although the server
        // now says "1.0". A case without a stored version must be marked as fetched, or this
        // pointer would be null.
        const char* recordedVersion = cases[i].fetched ? cases[i].latest : cases[i].stored;
        EXPECT_EQ(recorded["sys"].value(key, core::Json::object()).value("v", ""), recordedVersion) << key;
    }

    // The second launch compares the list just recorded with the same reply, so it must download
    // nothing and leave the file's bytes as they were.
    const std::string before = readFile(resourcesFile());
    EXPECT_TRUE(launchWith(indexData(latest)).empty()) << "nothing changed";
    EXPECT_EQ(readFile(resourcesFile()), before);
}

TEST_F(ResourceManagerTest, ABadgePackageThatFailedIsFetchedAgainAtTheNextLaunch) {
    serveEveryPackage();
    fs::remove(filesFolder() / "level_icon.zip");  // the first download fails
    servePackage("guard_icon", {{"guard_icon_1.png", "x"}}, "wrong-password");  // the first unpack fails

    // The two failing badges are in this set because their packages were requested. The gift
    // package did install, so the first run counts as finished and a list is recorded without
    // those two.
    EXPECT_EQ(launchWith(indexData(allVersions("1"))), everyPackage());
    const core::Json first = recordedList();
    ASSERT_TRUE(first.is_object());
    EXPECT_FALSE(first["sys"].contains("level_icon"));
    EXPECT_FALSE(first["sys"].contains("guard_icon"));
    EXPECT_TRUE(first["sys"].contains("fav_icon"));
    EXPECT_FALSE(fs::exists(documents() / "guard_icon_1.png"));
    EXPECT_TRUE(archivesInCaches().empty()) << "a failed unpack leaves no archive behind either";

    serveBadge("level_icon", "1");
    serveBadge("guard_icon", "1");
    // The gift package is absent here because the recorded list has ended the first run; the two
    // missing entries alone cause downloads.
    EXPECT_EQ(launchWith(indexData(allVersions("1"))), (std::set<std::string>{"level_icon", "guard_icon"}));
    EXPECT_EQ(recordedList(), indexData(allVersions("1")));
    EXPECT_TRUE(fs::exists(documents() / "guard_icon_1.png"));
}

// The server suggests the file name "badge.zip" for every package. If archives were stored under
// that name, downloads landing together would overwrite or delete one another, and badges would go
// missing or get another's picture.
TEST_F(ResourceManagerTest, PackagesServedUnderOneNameEachInstallFromTheirOwnArchive) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> stored;  // empty: a first run
        std::map<std::string, std::string> latest;
        std::set<std::string> brokenPackages;  // packed with another password
    };
    std::map<std::string, std::string> later = allVersions("1");
    later["fav_icon"] = later["guard_icon"] = later["admin_icon"] = "2";
    const std::vector<Case> cases = {
        {"a first run", {}, allVersions("1"), {}},
        {"a later run with one broken package", allVersions("1"), later, {"guard_icon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pictures left by the previous case would make a badge look installed when this case did
        // not fetch it.
        fs::remove_all(documents());
        fs::create_directories(documents());
        if (!c.stored.empty()) ASSERT_TRUE(store::PropertyList::writeToFile(indexData(c.stored), resourcesFile()));
        std::set<std::string> fetched;
        for (const auto& [key, version] : c.latest) {
            // Comparing the version texts is enough here, since the cases use just "1" and "2".
            // The second case thus fetches fav_icon, guard_icon and admin_icon.
            if (c.stored.contains(key) && c.stored.at(key) == version) continue;
            fetched.insert(key);
            servePackage(key, {{key + "_" + version + ".png", "png " + key + " " + version}},
                         c.brokenPackages.contains(key) ? "another-password" : ResourceManager::unzipPassword());
        }
        if (c.stored.empty()) {
            servePackage(kGiftPackage, {{"101/effect.svga", "svga 101"}});
            fetched.insert(kGiftPackage);
        }
        // Every package is held until all have been asked for, then they land together.
        gate_.close();
        for (const auto& name : fetched) {
            server_->setContentDisposition(name + ".zip", "attachment; filename=\"badge.zip\"");
            server_->setFileHold(name + ".zip", [this] { gate_.wait(); });
        }
        answerWith("App.Resources.Index", AppServerReply::envelope(200, "", indexData(c.latest)));
        const size_t before = server_->requests().size();
        bool synced = false;
        ResourceManager::queryResource([&synced] { synced = true; });
        // The 2 stands for the index and update requests. The first case waits for 2 + 6 = 8
        // requests, the second for 2 + 3 = 5; opening the gate sooner would let early packages
        // finish before later ones had started.
        ASSERT_TRUE(waitFor([&] { return server_->requests().size() >= before + 2 + fetched.size(); }));
        gate_.open();
        ASSERT_TRUE(waitFor([&] { return synced; }));

        const core::Json recorded = recordedList();
        ASSERT_TRUE(recorded.is_object());
        for (const auto& [key, version] : c.latest) {
            const bool installed = !c.brokenPackages.contains(key);
            // The documents folder began empty, so an up-to-date badge such as level_icon in the
            // second case has no picture even though its entry is valid.
            EXPECT_EQ(fs::exists(documents() / (key + "_" + version + ".png")), installed && fetched.contains(key))
                << key;
            // In the second case guard_icon is offered as "2" but packed with another password, so
            // its entry must still say "1" and the next launch will see a difference.
            const char* expected = installed ? version.c_str() : c.stored.empty() ? "" : c.stored.at(key).c_str();
            EXPECT_EQ(recorded["sys"].value(key, core::Json::object()).value("v", ""), expected) << key;
        }
        if (c.stored.empty()) {
            EXPECT_EQ(readFile(documents() / "101" / "effect.svga"), "svga 101");
        }
        EXPECT_TRUE(archivesInCaches().empty());
        // Otherwise the second case would pack version 1 pictures beside version 2, because the
        // source folders are reused.
        fs::remove_all(home() / "packages");
    }
}

// Each archive downloads properly, which matters because the callback does not run after a failed
// download. What varies is the unpack, and its result is the answer awaited.
TEST_F(ResourceManagerTest, APackageIsUnpackedOnlyWithTheRightPasswordAndSafeNames) {
    struct Case {
        const char* name;
        std::string password;
        std::map<std::string, std::string> files;
        std::string patchFrom, patchTo;  // an entry name changed in the archive's bytes (same length)
        bool unpacked;
    };
    const std::vector<Case> cases = {
        {"right password", ResourceManager::unzipPassword(), {{"ok.png", "ok"}}, "", "", true},
        {"wrong password", "not-the-password", {{"a.png", "a"}}, "", "", false},
        {"entry ../x", ResourceManager::unzipPassword(), {{"b.png", "b"}, {"QQ/x", "outside"}}, "QQ/x", "../x", false},
        {"entry resources.json", ResourceManager::unzipPassword(), {{"resources.json", "{}"}}, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servePackage("package", c.files, c.password);
        if (!c.patchFrom.empty()) {
            const fs::path archive = filesFolder() / "package.zip";
            std::string bytes = readFile(archive);
            // A zip stores an entry's name in its local header and again in the central directory,
            // so each occurrence is replaced. "QQ/x" and "../x" are both four bytes, which keeps
            // the offsets recorded in the archive valid.
            size_t at = 0;
            while ((at = bytes.find(c.patchFrom, at)) != std::string::npos) bytes.replace(at, c.patchTo.size(), c.patchTo);
            writeFile(archive, bytes);
        }
        std::optional<bool> answer;
        ResourceManager::downLoadResourceWithURL(fileURL("package.zip"), [&answer](bool ok) { answer = ok; });
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));

        EXPECT_EQ(*answer, c.unpacked);
        EXPECT_TRUE(archivesInCaches().empty()) << "the archive goes whether it unpacked or not";
        // This is where "../x" would land when resolved from the documents folder.
        EXPECT_FALSE(fs::exists(store::AppFolders::root() / "x"));
        EXPECT_FALSE(fs::exists(resourcesFile()));
        for (const auto& [file, contents] : c.files) {
            if (c.unpacked) {
                EXPECT_EQ(readFile(documents() / file), contents) << file;
            }
        }
        fs::remove_all(store::AppFolders::caches());
        // Every case packs from the same "package" folder, so without this a.png would turn up in
        // the archives that follow.
        fs::remove_all(fs::path(home()) / "packages");
    }
    EXPECT_FALSE(fs::exists(documents() / "a.png"));
    // b.png has an ordinary name and the right password, but shares its archive with "../x". Its
    // absence shows that one bad entry causes the whole package to be refused, not just that
    // entry.
    EXPECT_FALSE(fs::exists(documents() / "b.png"));
}

TEST_F(ResourceManagerTest, APackagePastThePackageLimitsIsRefusedAndLeavesNothingBehind) {
    serveEveryPackage();
    // level_icon declares 2 GB and then sends nothing, which would hold a download that
    // took it for 60 s; guard_icon is small but unpacks past the limit (zeros pack small).
    server_->setFilePacing("level_icon.zip", {.pauseSeconds = 0, .silentAfterBytes = 0, .declaredBytes = size_t{2} << 30});
    // serveEveryPackage has already created this folder, and servePackage packs whatever lies in
    // it, so zeros.png goes into the archive without being listed. Its size alone is one byte over
    // the unpacked limit.
    const fs::path zeros = home() / "packages" / "guard_icon" / "zeros.png";
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(zeros).close();
    fs::resize_file(zeros, kits::DownloadedPackage::kMaxUnpackedBytes + 1);
    servePackage("guard_icon", {{"guard_icon_1.png", "png guard_icon 1"}});

    EXPECT_EQ(launchWith(indexData(allVersions("1"))), everyPackage());
    EXPECT_FALSE(fs::exists(documents() / "level_icon_1.png"));
    EXPECT_FALSE(fs::exists(documents() / "guard_icon_1.png"));
    EXPECT_FALSE(fs::exists(documents() / "zeros.png"));
    EXPECT_TRUE(fs::exists(documents() / "fav_icon_1.png"));
    EXPECT_TRUE(archivesInCaches().empty());
    std::error_code ec;
    // Looks for anything at all, not just zips, so a partial download or a half-unpacked folder
    // would be reported too.
    for (const auto& entry : fs::directory_iterator(store::AppFolders::caches(), ec)) {
        ADD_FAILURE() << "left in the caches: " << entry.path();
    }
    const core::Json recorded = recordedList();
    EXPECT_FALSE(recorded["sys"].contains("level_icon")) << "fetched again at the next launch";
    EXPECT_FALSE(recorded["sys"].contains("guard_icon"));
}

TEST_F(ResourceManagerTest, AnUpdateLinkOpensOnlyWhenItIsAWebPageOrTheStore) {
    struct Case {
        const char* url;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"https://m.vyxlive.example/download", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"javascript:alert(document.cookie)", false},
        {"file:///etc/passwd", false},
        {"tel:10086", false},
        {"weixin://dl/business", false},
        {"", false},
    };
    // The other apps are there: only the app's choice keeps their links shut.
    ui::Application::sharedApplication().setInstalledSchemes({"itms-apps", "tel", "weixin", "file", "javascript"});
    // An error reply to the index keeps packages out of this test, leaving the update check to be
    // observed alone.
    answerWith("App.Resources.Index", AppServerReply::envelope(700, ""));
    UserInfo::insertLoginInfo({{"userid", "7"}, {"nickname", "晓月"}}, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        answerWith("App.Resources.Upapp",
                   AppServerReply::envelope(200, "", {{"status", 2}, {"url", c.url}, {"desc", "修复问题"}}));
        const int before = handledReplies;
        ResourceManager::queryResource();
        // Waits for two handled replies, index and update, rather than for an alert: a refused
        // link shows none, and its absence means something only once the update reply has been
        // dealt with.
        ASSERT_TRUE(waitFor([&] { return handledReplies >= before + 2; }));
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(
            mainWindow()->rootViewController()->presentedViewController());
        ASSERT_EQ(alert != nullptr, c.offered);
        const size_t opened = ui::Application::sharedApplication().openedURLs().size();
        if (alert) {
            EXPECT_TRUE(alert->pressActionWithTitle("go"));
            core::RunLoop::main().drain();
            ASSERT_EQ(ui::Application::sharedApplication().openedURLs().size(), opened + 1);
            EXPECT_EQ(ui::Application::sharedApplication().openedURLs().back(), c.url);
            // Pressing "go" logs the user out, so the login is restored for the next case.
            UserInfo::insertLoginInfo({{"userid", "7"}, {"nickname", "晓月"}}, 0);
        } else {
            // A refused link must have no side effect either: the user stays logged in and no
            // address is opened, even with the forced status 2.
            EXPECT_TRUE(UserInfo::sharedUserInfo()->isLoginState);
            EXPECT_EQ(ui::Application::sharedApplication().openedURLs().size(), opened);
        }
    }
}

// Status 1 offers a choice and status 2 a single button. Cancelling leaves the login and the
// opened addresses untouched, while either updating button must both log out and open the address.
TEST_F(ResourceManagerTest, AnUpdateReplyOffersTheUpdateThatLogsOutAndOpensTheAddress) {
    struct Case {
        int status;
        std::vector<std::string> buttons;
        std::string pressed;
        bool updates;
    };
    const std::vector<Case> cases = {
        {1, {"取消", "马上去更新"}, "取消", false},
        {1, {"取消", "马上去更新"}, "马上去更新", true},
        {2, {"go"}, "go", true},
    };
    answerWith("App.Resources.Index", AppServerReply::envelope(700, ""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        UserInfo::insertLoginInfo({{"userid", "7"}, {"nickname", "晓月"}}, 0);
        const std::string url = "https://m.vyxlive.example/download/" + std::to_string(c.status);
        answerWith("App.Resources.Upapp",
                   AppServerReply::envelope(200, "", {{"status", c.status}, {"url", url}, {"desc", "修复问题"}}));

        ResourceManager::queryResource();
        // Looks up the presented controller afresh on each call, so the same check serves to wait
        // for the alert and later to confirm that it is gone.
        auto shown = [this] {
            return std::dynamic_pointer_cast<ui::AlertController>(
                mainWindow()->rootViewController()->presentedViewController());
        };
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return shown() != nullptr; }));
        auto alert = shown();
        EXPECT_EQ(alert->title(), "发现新版本了");
        EXPECT_EQ(alert->message(), "修复问题");
        std::vector<std::string> buttons;
        for (const auto& action : alert->actions()) buttons.push_back(action->title());
        EXPECT_EQ(buttons, c.buttons);

        const size_t opened = ui::Application::sharedApplication().openedURLs().size();
        EXPECT_TRUE(alert->pressActionWithTitle(c.pressed));
        // Lets work queued on the main run loop by the button press finish before its effects are
        // checked.
        core::RunLoop::main().drain();
        EXPECT_EQ(UserInfo::sharedUserInfo()->isLoginState, !c.updates);
        const auto& urls = ui::Application::sharedApplication().openedURLs();
        EXPECT_EQ(urls.size(), opened + (c.updates ? 1 : 0));
        if (c.updates && !urls.empty()) {
            EXPECT_EQ(urls.back(), url);
        }
        // The alert must be gone before the next case, whose wait would otherwise end at once on
        // the old one.
        EXPECT_EQ(shown(), nullptr);
    }
    const auto upapp = requestsFor("App.Resources.Upapp");
    ASSERT_FALSE(upapp.empty());
    EXPECT_EQ(upapp.front().parameter("appversion"), ui::Device::currentDevice().appShortVersion());
}

}  // namespace vyx::resource_manager_test
