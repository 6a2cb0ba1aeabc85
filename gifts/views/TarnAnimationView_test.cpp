/*
 * The tests run a gift-effect player against a local package server and check which effect is on
 * show, what waits and what is left on disk. Gifts enter through playgame; each package comes from
 * the served archive or from a folder written into the documents directory beforehand. Two kinds
 * of time are in play: shows() and settled() wait in real time for threads and downloads, while
 * advance() moves the manual clock that effects play by. A test therefore waits for an effect to
 * show before it advances, or the clock would pass before the effect has begun.
 */
#include "gifts/views/TarnAnimationView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "devserver/GiftPackageServer.h"
#include "foundation/resources/ResourceManager.h"
#include "foundation/session/UserInfo.h"
#include "gifts/effect/EffectPackageLoader.h"
#include "gifts/effect/EffectThreads.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/DownloadedPackage.h"
#include "platform/kits/SvgaReader.h"
#include "platform/store/AppFolders.h"
#include "platform/store/Settings.h"
#include "testing/GiftEffectPackages.h"
#include "testing/TestEnvironment.h"

namespace vyx::tarn_animation_view_test {

namespace fs = std::filesystem;
namespace packages = testing::GiftEffectPackages;
using devserver::GiftPackageServer;

// Every package plays one second: 20 frames at 20 a second (atlas frames: 10 at 0.1 s).
packages::Files svgaPackage(const std::string& prefix, core::Json config = {{"version", 1}}) {
    // The builder puts "mode": "svga" into the config it is given; the test that compares
    // config.ini byte for byte counts on that.
    return packages::svga(prefix, 20, config);
}
packages::Files atlasPackage(const std::string& prefix) {
    return packages::atlas(prefix, packages::frameNames(10), {{"version", 1}, {"rate", 0.1}, {"repeat", 1}});
}
packages::Files flashPackage(const std::string& prefix, int repeat = 1, int frames = 20) {
    // A repeat of 0 makes the effect endless. With the defaults it ends after one second, like the
    // other two kinds.
    return packages::flash(prefix, frames, {{"version", 1}, {"size_x", 720}, {"size_y", 1280}, {"repeat", repeat}});
}

class EffectPlayerTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(server.start());
        player = TarnAnimationView::create({0, 0, 375, 667});
        player->initAniView();
        player->setIsQueue(true);
        player->setAniPlaying(true);
        player->setIsSwitchSoundOn(true);
    }

    void TearDown() override {
        // The order matters: release() answers replies still held, so that no effect thread stays
        // blocked on one; the player then stops and goes; and only when no thread runs does the
        // server stop. A thread left over would reach into the next test's documents folder. The
        // last drain runs what the threads posted to the main loop.
        server.release();
        if (player) player->stop();
        player.reset();
        EXPECT_TRUE(core::RunLoop::main().runUntil([] { return EffectThreads::running() == 0; }, 20));
        core::RunLoop::main().drain();
        server.stop();
        AppTest::TearDown();
    }

    static fs::path documents() { return store::AppFolders::documents(); }

    // Builds the request playgame takes. The version travels as a string, as in "1", and
    // "filename" is left out altogether when null, which differs from an empty name. The sender
    // 20001 is not the viewer whom the burst test logs in, so these count there as others' gifts.
    core::Json gift(const std::string& giftid, int version = 1, const core::Json& filename = nullptr) const {
        core::Json info = {{"giftid", giftid}, {"gifturl", server.urlFor(giftid)}, {"version", std::to_string(version)}};
        if (!filename.is_null()) info["filename"] = filename;
        return {{"userid", "20001"}, {"giftinfo", info}};
    }
    void serve(const std::string& giftid, const packages::Files& files) {
        // The archive is locked with the password the player unpacks with; one locked with another
        // password fails, as the failure cases show.
        server.setArchive(giftid, packages::archive(files, ResourceManager::unzipPassword()));
    }
    // Puts the unpacked package where a download would have left it, so that the player finds it
    // without a request.
    static void install(const std::string& giftid, const packages::Files& files) {
        packages::writeFolder(documents() / giftid, files);
    }

    // "svga:ID", "atlas:ID" or "flash:ID" for the effect on show, "" while none shows.
    std::string onShow() const {
        // The id is that of the current effect, while the kind is read from the views. The atlas
        // is tried last because it has no view of its own to ask: any child in the scene counts as
        // one. Flash and svga must also hang in the right parent, so an effect that runs but has
        // been taken off the screen does not count as shown.
        const std::string id = EffectRequest::fromGift(player->currentEffect()).giftid;
        const auto& flash = player->flashView();
        if (flash && flash->isPlaying() && flash->superview() == player) return "flash:" + id;
        const auto& svga = player->scene()->player();
        if (svga && svga->isAnimating() && svga->superview() == player->spriteView()) return "svga:" + id;
        if (!player->scene()->children().empty()) return "atlas:" + id;
        return "";
    }
    // Waits in real time, the manual clock standing still.
    bool shows(const std::string& effect) {
        // The predicate is tried again as the main loop runs, since downloads and unpacking finish
        // on other threads. The expectation reports what was on show instead; callers wrap the
        // result in ASSERT_TRUE to end the test there.
        const bool shown = core::RunLoop::main().runUntil([&] { return onShow() == effect; }, 20);
        EXPECT_TRUE(shown) << "showing \"" << onShow() << "\", not \"" << effect << "\"";
        return shown;
    }
    bool settled() {
        return core::RunLoop::main().runUntil([] { return EffectThreads::running() == 0; }, 20);
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    std::vector<std::string> playedIds() const {
        std::vector<std::string> ids;
        for (const auto& effect : player->playedEffects()) ids.push_back(EffectRequest::fromGift(effect).giftid);
        return ids;
    }

    GiftPackageServer server;
    std::shared_ptr<TarnAnimationView> player;
};

TEST_F(EffectPlayerTest, TheSceneIsA360By640AspectFillSceneInAClearViewThatTakesNoTouches) {
    ASSERT_TRUE(player->scene());
    EXPECT_EQ(player->scene()->size(), (ui::Size{360, 640}));
    EXPECT_EQ(player->scene()->scaleMode(), kits::SpriteScene::ScaleMode::AspectFill);
    EXPECT_EQ(player->spriteView()->frame(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_EQ(player->spriteView()->scene(), player->scene());
    EXPECT_FALSE(player->spriteView()->isUserInteractionEnabled());
    EXPECT_FALSE(player->isUserInteractionEnabled());
    // The cast gives the address of the player's EffectSceneParent base, which need not equal the
    // address of the player itself.
    EXPECT_EQ(player->scene()->parentView().get(), static_cast<EffectSceneParent*>(player.get()));
}

TEST_F(EffectPlayerTest, TwoQuickGiftsPlayOneAfterTheOther) {
    serve("1001", svgaPackage("1001"));
    serve("1002", atlasPackage("1002"));
    player->playgame(gift("1001"));
    player->playgame(gift("1002"));

    ASSERT_TRUE(shows("svga:1001"));
    // The effect on show is no longer in the queue, so of two gifts one is counted.
    EXPECT_EQ(player->queuedEffects().size(), 1u) << "the second waits";
    // 20 frames at 20 a second last 1.0 s: at 0.9 the first effect is still up, and the further
    // 0.1 ends it and lets the second start loading.
    advance(0.9);
    EXPECT_EQ(onShow(), "svga:1001");
    advance(0.1);
    ASSERT_TRUE(shows("atlas:1002"));
    EXPECT_TRUE(player->isPlaying());
    advance(1.01);  // "rate" is a float: 0.1 a little over
    EXPECT_EQ(onShow(), "");
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(playedIds(), (std::vector<std::string>{"1001", "1002"}));
}

TEST_F(EffectPlayerTest, TheEffectsSwitchOffDropsTheWaitingEffectsAndLetsTheOneOnShowEnd) {
    for (const char* id : {"1001", "1002", "1003"}) serve(id, svgaPackage(id));
    player->playgame(gift("1001"));
    player->playgame(gift("1002"));
    ASSERT_TRUE(shows("svga:1001"));
    // The second gift is waiting and the third arrives after the switch. Neither may play, yet the
    // effect on show keeps its full second.
    player->setAniPlaying(false);
    player->playgame(gift("1003"));
    EXPECT_EQ(onShow(), "svga:1001");

    advance(1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(onShow(), "");
    EXPECT_TRUE(player->queuedEffects().empty());
    EXPECT_FALSE(player->isPlaying());

    player->playgame(gift("1002"));
    EXPECT_TRUE(player->queuedEffects().empty()) << "dropped at once while idle";
    ASSERT_TRUE(settled());
    EXPECT_EQ(playedIds(), std::vector<std::string>{"1001"});
    // A waiting effect is not fetched ahead of its turn, and a dropped one is not fetched at all,
    // so the server has seen no request for it.
    EXPECT_EQ(server.requestCount("1002"), 0);
}

TEST_F(EffectPlayerTest, StopDuringAnSvgaEffectRemovesItsViewAndMusicAtOnceAndNothingMorePlays) {
    auto files = svgaPackage("1001");
    files["1001.mp3"] = packages::mp3();
    serve("1001", files);
    for (const char* id : {"1002", "1003", "1004"}) serve(id, svgaPackage(id));
    for (const char* id : {"1001", "1002", "1003", "1004"}) player->playgame(gift(id));
    ASSERT_TRUE(shows("svga:1001"));
    // Both are held here because stop() makes the scene let go of them. Without these references
    // the test could not look at the view and the music afterwards.
    const auto svga = player->scene()->player();
    const auto music = player->scene()->backgroundMusicPlayer();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());

    player->stop();

    EXPECT_EQ(svga->superview(), nullptr);
    EXPECT_FALSE(player->scene()->player());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(player->scene()->backgroundMusicPlayer());
    EXPECT_TRUE(player->queuedEffects().empty());
    EXPECT_FALSE(player->isPlaying());
    // The three waiting effects would need three seconds in all, so five leave room for any that
    // wrongly started.
    advance(5);
    ASSERT_TRUE(settled());
    EXPECT_EQ(onShow(), "");
    EXPECT_EQ(playedIds(), std::vector<std::string>{"1001"});
}

TEST_F(EffectPlayerTest, APackageOnTheDevicePlaysWithoutTheNetworkOnlyInItsOwnVersion) {
    // The version is a string in this config and a number in the next: "4" satisfies a request for
    // 4, as a number would, while 3 does not.
    install("1001", svgaPackage("1001", {{"version", "4"}}));
    install("1002", svgaPackage("1002", {{"version", 3}}));
    server.setArchive("1002", packages::archive(svgaPackage("1002", {{"version", 4}}), ResourceManager::unzipPassword()));
    // With the server down, the first package can only have come from its folder.
    server.stop();

    player->playgame(gift("1001", 4));
    ASSERT_TRUE(shows("svga:1001"));
    advance(1);
    ASSERT_EQ(onShow(), "");
    player->playgame(gift("1002", 4));
    player->playgame(gift("1001", 4));
    ASSERT_TRUE(shows("svga:1001")) << "another version ends at once";

    EXPECT_EQ(server.requestCount("1002"), 0) << "nothing fetched over a folder present";
    // The newer archive on offer has version 4, so a config still reading 3 proves that the old
    // folder was neither replaced nor removed.
    EXPECT_EQ(packages::config({{"version", 3}, {"mode", "svga"}}), readFile(documents() / "1002" / "config.ini"))
        << "the folder is kept";
}

TEST_F(EffectPlayerTest, AFirstUseDownloadsOnceKeepsTheArchiveAndPlays) {
    serve("1001", atlasPackage("1001"));
    player->playgame(gift("1001"));
    ASSERT_TRUE(shows("atlas:1001"));
    // The archive stays beside the folder unpacked from it, and the second play below uses the
    // folder: the request count is still 1 after it.
    EXPECT_TRUE(fs::is_regular_file(documents() / "1001.zip"));
    EXPECT_TRUE(fs::is_regular_file(documents() / "1001" / "config.ini"));
    advance(1.01);
    ASSERT_EQ(onShow(), "");

    player->playgame(gift("1001"));
    ASSERT_TRUE(shows("atlas:1001"));
    EXPECT_EQ(server.requestCount("1001"), 1);
}

TEST_F(EffectPlayerTest, TwoPlayersAskingForOnePackageAtOnceFetchItOnceAndBothPlay) {
    auto other = TarnAnimationView::create({0, 0, 375, 667});
    other->initAniView();
    other->setIsQueue(true);
    other->setAniPlaying(true);
    serve("1001", svgaPackage("1001"));
    // Holding the reply keeps the first download open while the second player asks for the same
    // package. With an immediate answer the two requests might not overlap.
    server.setReply("1001", GiftPackageServer::Reply::Held);

    player->playgame(gift("1001"));
    other->playgame(gift("1001"));
    // One held request is enough to go on. Waiting for two would fail, because the later player
    // waits for the first download instead of sending its own.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server.heldCount() >= 1; }, 20));
    server.release();

    // onShow() looks only at the fixture's player, so the svga check is repeated here for either
    // view.
    const auto svgaShows = [](const TarnAnimationView& view) {
        const auto& svga = view.scene()->player();
        return svga && svga->isAnimating() && svga->superview() == view.spriteView();
    };
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return svgaShows(*player) && svgaShows(*other); }, 20));
    EXPECT_EQ(server.requestCount("1001"), 1) << "the later one waits and finds the package unpacked";
    // TearDown stops only the fixture's player; this one must be stopped by the test.
    other->stop();
}

TEST_F(EffectPlayerTest, AFailedDownloadOrUnpackEndsAtOnceLeavesNoFolderAndTheNextGiftPlays) {
    struct Case {
        const char* what;
        std::function<void(GiftPackageServer&)> arrange;
    };
    const std::vector<Case> cases = {
        {"404", [](GiftPackageServer& s) { s.setReply("2001", GiftPackageServer::Reply::NotFound); }},
        {"an empty body", [](GiftPackageServer& s) { s.setReply("2001", GiftPackageServer::Reply::EmptyBody); }},
        {"a wrong password",
         [](GiftPackageServer& s) { s.setArchive("2001", packages::archive(svgaPackage("2001"), "not-the-password")); }},
        {"no archive at all", [](GiftPackageServer& s) { s.setArchive("2001", "PK but not a zip"); }},
        {"a refused address", [](GiftPackageServer&) {}},
    };
    serve("1001", svgaPackage("1001"));
    // Each round sends a failing gift followed by a good one. The good one showing proves that the
    // failure ended its turn and did not block the queue.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(server);
        core::Json failing = gift("2001");
        // This case needs no arrangement on the server: the request goes to a local port that is
        // expected to refuse the connection.
        if (std::string(c.what) == "a refused address") failing["giftinfo"]["gifturl"] = "http://127.0.0.1:1/2001.zip";
        player->playgame(failing);
        player->playgame(gift("1001"));
        ASSERT_TRUE(shows("svga:1001"));
        EXPECT_FALSE(fs::exists(documents() / "2001")) << "a later gift fetches again";
        advance(1);
        // The reply kind set by a case outlasts it. Unless it is put back, the wrong-password
        // archive would be answered with the empty body of the case before and its own failure
        // would go untested.
        server.setReply("2001", GiftPackageServer::Reply::Archive);
    }
}

TEST_F(EffectPlayerTest, TheConfigChoosesThePlayerAndTheFilesAreNamedByTheFileNameOrTheGiftId) {
    struct Case {
        const char* what;
        std::string giftid;
        core::Json config;
        core::Json filename;
        std::string prefix;  // the name the package's files bear
        std::string shows;
    };
    // A "size_x" that is not null selects flash even when "mode" says svga; a null one counts as
    // absent. Without it, "svga" selects svga and another mode, or none, the atlas. The file name
    // "-100" stands for no name, so the files bear the gift id, whereas "rocket" is taken as the
    // prefix.
    const std::vector<Case> cases = {
        {"size_x with mode svga", "3001", {{"size_x", 720}, {"size_y", 1280}, {"mode", "svga"}, {"repeat", 1}}, nullptr,
         "3001", "flash"},
        {"size_x null", "3002", {{"size_x", nullptr}, {"mode", "svga"}}, nullptr, "3002", "svga"},
        {"mode svga and file name -100", "3003", {{"mode", "svga"}}, "-100", "3003", "svga"},
        {"another mode", "3004", {{"mode", "png"}, {"rate", 0.1}, {"repeat", 1}}, nullptr, "3004", "atlas"},
        {"no mode and a file name", "3005", {{"rate", 0.1}, {"repeat", 1}}, "rocket", "rocket", "atlas"},
    };
    for (const auto& c : cases) {
        const std::string& id = c.giftid;
        SCOPED_TRACE(c.what);
        // A package holding every kind of file, so that only the choice tells which plays.
        packages::Files files = packages::svga(c.prefix, 20, nullptr);
        files.merge(packages::flash(c.prefix, 20, nullptr));
        files.merge(packages::atlas(c.prefix, packages::frameNames(10), nullptr));
        // Written last, so that the case's config stands whatever the three builders put under
        // that name.
        files["config.ini"] = packages::config(c.config);
        serve(id, files);
        // These configs carry no version, and a request for version 0 accepts them. The package is
        // stored under the gift id even when its files bear another name.
        player->playgame(gift(id, 0, c.filename));
        ASSERT_TRUE(shows(c.shows + ":" + id));
        player->stop();
        // onShow() asks the flash view first, so one still playing in the player would hide the
        // svga of the next case.
        if (player->flashView()) player->flashView()->stop();
    }
}

TEST_F(EffectPlayerTest, AFlashEffectOfRepeatZeroLoopsUntilTheRoomRemovesThePlayer) {
    install("1001", flashPackage("1001", 0));
    serve("1002", svgaPackage("1002"));
    player->playgame(gift("1001"));
    player->playgame(gift("1002"));
    ASSERT_TRUE(shows("flash:1001"));
    // Thirty seconds are thirty rounds of the one-second animation, and the gift behind it still
    // waits.
    advance(30);
    EXPECT_EQ(onShow(), "flash:1001");
    EXPECT_EQ(player->queuedEffects().size(), 1u);

    // Kept beyond the player's life, to see that the flash view stopped and left its parent rather
    // than merely becoming unreachable.
    const auto flash = player->flashView();
    player->stop();
    player->removeFromSuperview();
    player.reset();
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_EQ(flash->superview(), nullptr);
    EXPECT_EQ(server.requestCount("1002"), 0);
}

TEST_F(EffectPlayerTest, GiftsBehindAnEndlessEffectKeepOnlyTheNewestWaiting) {
    install("1001", flashPackage("1001", 0));
    player->playgame(gift("1001"));
    ASSERT_TRUE(shows("flash:1001"));
    // The ids run from 2000 upwards and thirty more are sent than may wait. The thirty oldest,
    // 2000 to 2029, are dropped, which leaves 2030 at the front. None of them is served, as none
    // gets its turn.
    const std::size_t sent = TarnAnimationView::kMaxWaitingEffects + 30;
    for (std::size_t i = 0; i < sent; ++i) player->playgame(gift(std::to_string(2000 + i)));

    ASSERT_EQ(player->queuedEffects().size(), TarnAnimationView::kMaxWaitingEffects);
    EXPECT_EQ(EffectRequest::fromGift(player->queuedEffects().front()).giftid, "2030");
    EXPECT_EQ(EffectRequest::fromGift(player->queuedEffects().back()).giftid, std::to_string(2000 + sent - 1));
    EXPECT_EQ(onShow(), "flash:1001");
}

TEST_F(EffectPlayerTest, ABurstOfOthersGiftsKeepsTheQueueAtItsBoundAndTheViewersOwnStillPlays) {
    // Logs the viewer in as 30001. A gift whose "userid" is the same is the viewer's own and is
    // not dropped in favour of others' gifts.
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", "30001"}}, 0));
    install("1001", svgaPackage("1001"));
    // Others' effects that end as soon as their package is read: another version.
    install("2000", svgaPackage("2000", {{"version", 9}}));
    install("3000", svgaPackage("3000"));
    player->playgame(gift("1001"));
    ASSERT_TRUE(shows("svga:1001"));
    constexpr int kBurst = 1000;
    for (int i = 0; i < kBurst; ++i) {
        player->playgame(gift("2000"));
        // The viewer's gift comes after eleven of the burst and before 989 more, so dropping
        // simply by age would throw it out once the queue is full.
        if (i == 10) {
            auto own = gift("3000");
            own["userid"] = "30001";
            player->playgame(own);
        }
        ASSERT_LE(player->queuedEffects().size(), TarnAnimationView::kMaxWaitingEffects);
    }
    EXPECT_EQ(player->queuedEffects().size(), TarnAnimationView::kMaxWaitingEffects);
    // Behind the effect on show, kBurst + 1 gifts were sent and the bound's number of them remain,
    // one being the viewer's. With a bound of 50, for example, 49 of the 1000 others stay and 951
    // are dropped.
    EXPECT_EQ(player->droppedEffects(), kBurst - (TarnAnimationView::kMaxWaitingEffects - 1));

    advance(1);
    ASSERT_TRUE(shows("svga:3000"));
    EXPECT_EQ(EffectRequest::fromGift(player->currentEffect()).giftid, "3000");
}

TEST_F(EffectPlayerTest, AFlashEffectEndsAfterItsLoopsWithItsMusicAndTheNextPlays) {
    auto files = flashPackage("1001", 2);
    files["1001.mp3"] = packages::mp3();
    install("1001", files);
    serve("1002", svgaPackage("1002"));
    player->playgame(gift("1001"));
    player->playgame(gift("1002"));
    ASSERT_TRUE(shows("flash:1001"));
    const auto flash = player->flashView();
    // A flash effect's music belongs to the player itself, whereas an svga effect's is held by the
    // scene.
    ASSERT_TRUE(player->backgroundMusicPlayer());
    EXPECT_EQ(player->backgroundMusicPlayer()->numberOfLoops(), 2);
    EXPECT_DOUBLE_EQ(player->backgroundMusicPlayer()->volume(), 0.8);
    // Two loops of one second make two seconds: still on show at 1.9, over at 2.1.
    advance(1.9);
    EXPECT_EQ(onShow(), "flash:1001");
    advance(0.2);
    EXPECT_EQ(flash->superview(), nullptr);
    EXPECT_FALSE(player->backgroundMusicPlayer());
    ASSERT_TRUE(shows("svga:1002"));
}

TEST_F(EffectPlayerTest, AnEffectThatCannotPlayEndsAtOnceAndTheNextGiftPlays) {
    struct Case {
        const char* what;
        packages::Files files;
        std::string machine = "iPhone8,1";
    };
    const core::Json flashConfig = {{"version", 1}, {"size_x", 720}, {"size_y", 1280}};
    const core::Json atlasConfig = {{"version", 1}, {"rate", 0.1}, {"repeat", 1}};
    auto withoutSheet = packages::atlas("4006", packages::frameNames(3), atlasConfig);
    withoutSheet.erase("4006_sheet.png");
    auto overBudget = packages::flash("40010", 20, flashConfig);
    // The size declared is 36 million pixels, so the picture is over the budget although the file
    // holds little data.
    overBudget["40010/a.png"] = packages::pngHeaderOnly(6000, 6000);
    const std::vector<Case> cases = {
        {"a flabin that does not load", {{"config.ini", flashConfig.dump()}, {"4001.flabin", "not a flash file"}}},
        {"a flash file without animations", packages::flash("4002", -1, flashConfig)},
        {"an animation of no frame", packages::flash("4003", 0, flashConfig)},
        {"an svga file that is no SVGA", {{"config.ini", R"({"version":1,"mode":"svga"})"}, {"4004.svga", "GIF89a"}}},
        {"an svga package without its file", {{"config.ini", R"({"version":1,"mode":"svga"})"}}},
        {"an atlas without textures", withoutSheet},
        {"an atlas without a file", {{"config.ini", atlasConfig.dump()}}},
        {"an atlas on the iPhone SE", atlasPackage("4008"), "iPhone8,4"},
        {"a config that is no object", {{"config.ini", "[1, 2]"}}},
        {"a flash file whose pictures are over the budget", overBudget},
    };
    serve("1001", svgaPackage("1001"));
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The id comes from the position in the list, 4001 for the first case and 40010 for the
        // tenth, and the file names inside the packages are written to match. Inserting or moving
        // a case means renaming those files, or a package would fail merely because its file is
        // not found.
        const std::string id = "400" + std::to_string(++index);
        auto settings = store::Settings::current();
        // Set in every round, so that the iPhone SE of one case does not carry over to the next.
        // The svga gift plays on that machine too; only the atlas is refused there.
        settings.machineIdentifier = c.machine;
        store::Settings::setCurrent(settings);
        install(id, c.files);
        player->playgame(gift(id));
        player->playgame(gift("1001"));
        ASSERT_TRUE(shows("svga:1001"));
        advance(1);
        EXPECT_EQ(onShow(), "");
    }
}

TEST_F(EffectPlayerTest, ARequestNamingNeitherPackageNorGiftEndsAtOnceAndTheNextGiftPlays) {
    serve("1001", svgaPackage("1001"));
    const std::vector<core::Json> requests = {
        {{"userid", "20001"}},
        {{"giftinfo", core::Json::object()}},
        {{"giftinfo", "rocket"}},
        {{"giftinfo", {{"gifturl", ""}, {"giftid", nullptr}, {"version", "1"}}}},
        core::Json::array({1, 2}),
    };
    // The requests lack a gift, have one of the wrong type or with empty fields, or are no object
    // at all. Each still takes a turn in the queue and must give it back.
    for (const auto& request : requests) {
        SCOPED_TRACE(request.dump());
        player->playgame(request);
        player->playgame(gift("1001"));
        ASSERT_TRUE(shows("svga:1001"));
        advance(1);
    }
}

TEST_F(EffectPlayerTest, HostileGiftIdsAndArchivesWriteNothingOutsideTheirFolderAndTheNextGiftPlays) {
    // The entry is packed under a harmless name and renamed in the finished bytes. "AAAx" and
    // "../x" are both four bytes long, so the lengths and offsets in the zip stay right. The loop
    // is needed because a zip stores each name twice, with the entry and in the central directory.
    auto escaping = packages::archive({{"config.ini", R"({"version":1})"}, {"AAAx", "escaped"}}, ResourceManager::unzipPassword());
    for (size_t at = escaping.find("AAAx"); at != std::string::npos; at = escaping.find("AAAx", at + 1))
        escaping.replace(at, 4, "../x");
    auto huge = svgaPackage("5005");
    const fs::path work = home() / "huge";
    packages::writeFolder(work, huge);
    std::ofstream(work / "zeros.bin").close();
    // One byte over the unpack limit. The zeros compress to very little, so the archive passes the
    // download limit and is refused only when unpacked.
    fs::resize_file(work / "zeros.bin", kits::DownloadedPackage::kMaxUnpackedBytes + 1);  // sparse, packs small
    ASSERT_EQ(std::system(("cd '" + work.string() + "' && zip -q -r -P '" + ResourceManager::unzipPassword() +
                           "' ../huge.zip .").c_str()), 0);
    server.setArchive("5004", escaping);
    server.setArchive("5005", readFile(home() / "huge.zip"));
    server.setArchive("5006", std::string(kits::DownloadedPackage::kMaxArchiveBytes + 1, 'z'));
    serve("1001", svgaPackage("1001"));
    struct Case {
        const char* what;
        std::string giftid;
        core::Json filename = nullptr;
    };
    const std::vector<Case> cases = {
        {"a gift id leading up", "../x"}, {"a gift id of two dots", ".."}, {"an empty gift id", ""},
        {"an empty file name", "evil", ""}, {"a file name leading up", "evil", "../x"},
        {"an archive entry leading up", "5004"}, {"an archive past the unpack limit", "5005"},
        {"a download past the byte limit", "5006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::Json hostile = gift(c.giftid, 1, c.filename);
        // Ids that are empty or begin with a dot would make odd addresses, so they are all pointed
        // at "evil". A single request count then covers every case with a bad gift id or file
        // name.
        hostile["giftinfo"]["gifturl"] = server.urlFor(c.giftid.empty() || c.giftid[0] == '.' ? "evil" : c.giftid);
        player->playgame(hostile);
        player->playgame(gift("1001"));
        ASSERT_TRUE(shows("svga:1001"));
        advance(1);
    }
    EXPECT_EQ(server.requestCount("evil"), 0) << "nothing fetched for a name that is not plain";
    // Two places are checked because "../x" lands differently: as a gift id it leads from the
    // documents folder to its parent, while as an entry of package 5004 it leads from that
    // package's folder into the documents folder.
    EXPECT_FALSE(fs::exists(documents().parent_path() / "x"));
    EXPECT_FALSE(fs::exists(documents() / "x"));
    for (const char* id : {"5004", "5005", "5006"}) EXPECT_FALSE(fs::exists(documents() / id)) << id;
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(documents())) names.push_back(item.path().filename());
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    // The archives of 5004 and 5005 arrived whole and failed at unpacking, so they are kept. That
    // of 5006 went past the download limit and leaves no file.
    EXPECT_EQ(names, (std::vector<std::string>{"1001", "1001.zip", "5004.zip", "5005.zip"}));
}

TEST_F(EffectPlayerTest, AGiftIdNamingOneOfTheAppsFilesLeavesTheFileAsItWasAndTheNextGiftPlays) {
    serve("1001", svgaPackage("1001"));
    const std::vector<std::string> ids = {"APPConfig.data", "resources.json", "notes.txt"};
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        // The zero byte and the byte 0xff would not survive handling as a C string or as UTF-8
        // text, so even a rewrite of the file would show.
        const std::string contents = "the app's own " + id + std::string(1, '\0') + "\xff";
        writeFile(documents() / id, contents);
        serve(id, svgaPackage(id));
        player->playgame(gift(id));
        player->playgame(gift("1001"));
        ASSERT_TRUE(shows("svga:1001"));
        advance(1);
        EXPECT_EQ(readFile(documents() / id), contents);
        // A package is on offer under this id, yet anything already present at its path, even a
        // plain file, keeps the player from fetching it.
        EXPECT_EQ(server.requestCount(id), 0);
    }
}

TEST_F(EffectPlayerTest, OnlyTheMostRecentRequestsAreKept) {
    const auto total = TarnAnimationView::kRecentEffects + 8;
    // These ids are refused without a download, and refused requests are recorded too. Eight more
    // are sent than are kept, so "../0" to "../7" fall out and "../8" is the oldest left.
    for (std::size_t index = 0; index < total; ++index) player->playgame(gift("../" + std::to_string(index)));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return player->queuedEffects().empty() && !player->isPlaying(); }, 20));
    ASSERT_TRUE(settled());
    const auto ids = playedIds();
    ASSERT_EQ(ids.size(), TarnAnimationView::kRecentEffects);
    EXPECT_EQ(ids.front(), "../8");
    EXPECT_EQ(ids.back(), "../" + std::to_string(total - 1));
}

TEST_F(EffectPlayerTest, APlayerReleasedWhileItsPackageDownloadsStartsNothingAndItsThreadEnds) {
    serve("1001", svgaPackage("1001"));
    server.setReply("1001", GiftPackageServer::Reply::Held);
    player->playgame(gift("1001"));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server.heldCount() == 1; }, 20));

    std::weak_ptr<TarnAnimationView> released = player;
    player->stop();
    player.reset();
    // Checked while the reply is still held, when the thread is alive and waiting: a strong
    // reference in it would keep the player from expiring.
    EXPECT_TRUE(released.expired()) << "the effect thread holds the player weakly";
    server.release();
    ASSERT_TRUE(settled());
    // Runs whatever the thread posted before it ended, so that a late start would have happened by
    // the time of the check.
    core::RunLoop::main().drain();
    EXPECT_FALSE(fs::exists(documents() / "1001")) << "nothing unpacked for a player that is gone";
}

// Unlike the test before, the player lives on, so the download finishes for a player that could
// still show it. The stop must cancel that effect without disabling the player for the next gift.
TEST_F(EffectPlayerTest, AStopWhileThePackageDownloadsStartsNothingButLaterGiftsPlay) {
    serve("1001", svgaPackage("1001"));
    serve("1002", svgaPackage("1002"));
    server.setReply("1001", GiftPackageServer::Reply::Held);
    player->playgame(gift("1001"));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server.heldCount() == 1; }, 20));
    player->stop();
    server.release();
    ASSERT_TRUE(settled());
    core::RunLoop::main().drain();
    EXPECT_EQ(onShow(), "");

    player->playgame(gift("1002"));
    ASSERT_TRUE(shows("svga:1002"));
}

}  // namespace vyx::tarn_animation_view_test
