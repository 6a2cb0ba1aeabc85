/*
 * Starts the demo's servers one after another and installs the feed, the user centre, the shows
 * and the shop on the app server. The order follows what each step needs: the configuration
 * handler needs the addresses of the running room socket and storage, the feed needs the storage's
 * video lookup, and the shop needs the user centre. A server that cannot start ends the whole
 * start with a message in problem, and the partly built object is destroyed on return.
 */
#include "devserver/DemoStandIns.h"

#include "devserver/AnchorShows.h"
#include "devserver/Feed.h"
#include "devserver/FixtureFiles.h"
#include "devserver/LiveRoomHost.h"
#include "devserver/ObjectStorageServer.h"
#include "devserver/RoomServiceServer.h"
#include "devserver/UserCentre.h"
#include "devserver/UserShop.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

namespace demo_stand_ins_cpp {

// Answers App.Resources.Config from its fixture with "chat_add" set to the room socket's
// address and the storage endpoint to the object storage's, known only once they listen.
void pointConfigurationAtStandIns(AppServer& appServer, const std::filesystem::path& fixtures,
                                  const std::string& socketURL, const std::string& storageEndpoint) {
    // The handler runs long after this function has returned, so it captures the path and both
    // addresses by value.
    appServer.setHandler("App.Resources.Config", [fixtures, socketURL, storageEndpoint](const RecordedRequest&) {
        const std::string text = FixtureFiles::textOrEmpty(fixtures / "App.Resources.Config.json");
        auto reply = core::json::parse(text);
        // Each level is checked before it is entered, so a fixture of another shape is answered
        // without the two addresses.
        if (reply.is_object() && reply.contains("data") && reply["data"].is_object() &&
            reply["data"].contains("config") && reply["data"]["config"].is_object()) {
            reply["data"]["config"]["chat_add"] = socketURL;
            reply["data"]["config"]["upload_file_aliyun_oss_domain"] = storageEndpoint;
        }
        AppServerReply answer;
        // Text that does not parse cannot be dumped again, so it is sent just as the fixture has
        // it.
        answer.body = reply.is_discarded() ? text : core::json::dump(reply);
        return answer;
    });
}

}  // namespace demo_stand_ins_cpp

DemoStandIns::DemoStandIns() = default;
// Defined here, where the classes the header only declares are complete, as unique_ptr needs for
// deletion. Members go in reverse order, so the feed is released before the storage that gave it
// its lookup.
DemoStandIns::~DemoStandIns() = default;

std::unique_ptr<DemoStandIns> DemoStandIns::start(AppServer& appServer, const AppServer::Options& options,
                                                  int socketPort, std::string& problem) {
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<DemoStandIns> standIns(new DemoStandIns());
    standIns->rooms_ = std::make_unique<LiveRoomHost>();
    // A fixture problem is kept for the caller to ask about and does not stop the start, unlike a
    // port that cannot be opened.
    standIns->roomFixtureProblem_ = standIns->rooms_->loadFixtures(options.fixtures);
    if (!standIns->rooms_->start(socketPort)) {
        problem = "cannot serve the room socket on port " + std::to_string(socketPort);
        return nullptr;
    }
    standIns->rooms_->startScriptClock();
    standIns->storage_ = std::make_unique<ObjectStorageServer>(
        ObjectStorageServer::fromConfigFixture(options.files / "storage", options.fixtures));
    if (!standIns->storage_->start()) {
        problem = "cannot serve the object storage";
        return nullptr;
    }
    // Both addresses are read here, after the two starts have succeeded.
    demo_stand_ins_cpp::pointConfigurationAtStandIns(appServer, options.fixtures, standIns->rooms_->url(),
                                                     standIns->storage_->endpoint());
    standIns->roomService_ = std::make_unique<RoomServiceServer>(RoomServiceServer::Options{.fixtures = options.fixtures});
    if (!standIns->roomService_->start()) {
        problem = "cannot serve the room service";
        return nullptr;
    }
    standIns->feed_ = Feed::install(appServer, options.files, options.fixtures);
    standIns->feed_->setStoredVideos(standIns->storage_->feedVideoLookup());
    standIns->userCentre_ = installUserCentre(appServer, options.files, options.fixtures);
    AnchorShows::install(appServer, options.fixtures);
    // Takes the user centre made above, so the two installs cannot change places.
    standIns->userShop_ = installUserShop(appServer, standIns->userCentre_, options.fixtures);
    return standIns;
}

std::string DemoStandIns::roomSocketURL() const { return rooms_->url(); }

std::string DemoStandIns::roomServiceURL() const { return roomService_->baseURL(); }

std::string DemoStandIns::objectStorageURL() const { return storage_->endpoint(); }

// Only these three are put back; the rooms, the room service and the stored objects are left as
// they are.
void DemoStandIns::reset() {
    feed_->reset();
    userCentre_->reset();
    userShop_->reset();
}

}  // namespace vyx::devserver
