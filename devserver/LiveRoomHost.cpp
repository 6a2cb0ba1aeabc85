/*
 * Answers the frames that clients send over a RoomSocketServer and plays timed frames to rooms. A
 * client's frame enters through Impl::receive on the socket's thread, is matched with the sender's
 * entry in `members`, and is answered to the clients with the same room number. Script frames come
 * from advanceScripts, called by the owner or by the clock thread. These paths share the tables in
 * Impl under one mutex and work in two steps: pick clients and frames under the lock, then release
 * it and send. A user or gift has to be added before a frame refers to it.
 */
#include "devserver/LiveRoomHost.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "devserver/FixtureFiles.h"
#include "devserver/RoomFrames.h"

namespace vyx::devserver {
namespace live_room_host_cpp {

// The sender's fields that a chat line or a gift carries.
constexpr const char* kSenderFields[] = {"userid",   "nickname", "level",    "avatar",   "guizhu",  "guard",
                                         "fav",      "isfav",    "isguard",  "isguizhu", "is_admin", "adminimg"};

// Copies just the listed fields, so "usernumber" and others stay out of the answers. A field the
// user lacks is left out, not sent as null.
core::Json senderOf(const core::Json& user) {
    core::Json sender = core::Json::object();
    for (const char* field : kSenderFields) {
        if (auto it = user.find(field); it != user.end()) sender[field] = *it;
    }
    return sender;
}

// Wall-clock time since the Unix epoch, unlike the script clock, which uses steady_clock.
int64_t nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Turns the discarded value that stands for unreadable JSON into nullopt, so callers can test the
// result directly.
std::optional<core::Json> readJson(const std::filesystem::path& path) {
    auto json = FixtureFiles::json(path);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

}  // namespace live_room_host_cpp

struct LiveRoomHost::Impl {
    // A client's place in a room. `user` is a copy taken at the join, so a later addUser with the
    // same token changes nothing for a client already inside.
    struct Member {
        std::string roomnumber;
        core::Json user;
    };
    struct Gift {
        core::Json giftinfo;
        std::string giftprice;
    };
    // A script and the script time at which it began. Its own time is scriptTime - startedAt:
    // started at 10, it stands at 2.5 when scriptTime is 12.5.
    struct PlayingScript {
        RoomScript script;
        double startedAt = 0;
    };

    mutable std::mutex mutex;  // guards the fields below
    std::map<std::string, core::Json> users;
    std::map<std::string, Gift> gifts;
    std::map<ClientId, Member> members;
    std::vector<PlayingScript> scripts;
    std::optional<PeerAnchor> peerAnchor;
    // Seconds added up by advanceScripts. It runs on across all scripts and is not reset when one
    // is replaced; each script keeps its own offset instead.
    double scriptTime = 0;
    // The clock thread's signal to end. It is changed under the mutex, so the thread cannot miss
    // the change between testing it and going to sleep.
    bool clockStopping = false;
    std::condition_variable clockStoppingChanged;
    std::thread clock;
    // Last, so its thread (and the frames it hands over) ends before the fields above go.
    RoomSocketServer socket;

    explicit Impl(Options options)
        : socket({.path = std::move(options.path),
                  .tls = std::move(options.tls),
                  .onFrame = [this](const RoomSocketServer::ReceivedFrame& frame) { receive(frame); },
                  .onLeft =
                      [this](ClientId client) {
                          // A dropped connection just loses its membership; the room hears
                          // "deluser" or "roomout" only after an "endshow" frame.
                          std::lock_guard lock(mutex);
                          members.erase(client);
                      }}) {}

    // Ends the clock thread and waits for it; does nothing harmful when no clock runs. Call it
    // without holding the mutex.
    void stopClock() {
        {
            std::lock_guard lock(mutex);
            clockStopping = true;
        }
        clockStoppingChanged.notify_all();
        // Joined after the lock is released: the thread needs the mutex to wake from its wait and
        // to finish a tick, so joining under it would hang.
        if (clock.joinable()) clock.join();
    }

    // Serialises the frame once, so every client gets the same text. Callers have released the
    // mutex by now.
    void send(const std::vector<ClientId>& clients, const core::Json& frame) {
        const std::string text = core::json::dump(frame);
        for (ClientId client : clients) socket.sendText(client, text);
    }

    // The caller holds the mutex. The order is that of the map's keys, ascending by ClientId.
    std::vector<ClientId> clientsInLocked(const std::string& roomnumber) const {
        std::vector<ClientId> clients;
        for (const auto& [client, member] : members) {
            if (member.roomnumber == roomnumber) clients.push_back(client);
        }
        return clients;
    }

    void receive(const RoomSocketServer::ReceivedFrame& received) {
        if (received.kind != RoomSocketServer::ReceivedFrame::Kind::Text) return;
        const auto frame = core::json::parse(received.data);
        if (!frame.is_object()) return;
        const std::string type = core::json::textOrEmpty(frame, "type");
        // A join is handled before the membership check below, since its sender is usually not a
        // member yet.
        if (type == "j") {
            join(received.client, frame);
            return;
        }
        std::unique_lock lock(mutex);
        auto member = members.find(received.client);
        // A frame counts only for the room its sender is in. A member of 8801 who names 9000 gets
        // no answer and stays in 8801.
        if (member == members.end() || core::json::textOrEmpty(frame, "roomnumber") != member->second.roomnumber) {
            return;
        }
        // A copy, because the erase below invalidates the iterator while the answer still needs
        // the user and the room number.
        const Member sender = member->second;
        // Removed before the room is listed, so the leaver does not receive the frame about their
        // own leaving.
        if (type == "endshow") members.erase(member);
        const auto room = clientsInLocked(sender.roomnumber);
        const auto answer = answerTo(type, frame, sender);
        const auto peerAnswer = peerAnchor && peerAnchor->room() == sender.roomnumber ? peerAnchor->answer(frame)
                                                                                      : std::vector<core::Json>{};
        // Everything to send is now in local variables. The room's own answer goes first, then the
        // peer's frames in their order.
        lock.unlock();
        if (answer) send(room, *answer);
        for (const auto& peerFrame : peerAnswer) send(room, peerFrame);
    }

    void join(ClientId client, const core::Json& frame) {
        const std::string token = core::json::textOrEmpty(frame, "token");
        const std::string roomnumber = core::json::textOrEmpty(frame, "roomnumber");
        if (token.empty() || roomnumber.empty()) return;
        std::unique_lock lock(mutex);
        auto user = users.find(token);
        if (user == users.end()) {
            lock.unlock();
            // Sent to this client alone, which does not become a member.
            send({client}, RoomFrames::kickOut("登录信息已失效,请重新登录"));
            return;
        }
        // A client is in one room at a time: joining again overwrites the entry and moves the
        // client, and the old room is not told.
        members[client] = {roomnumber, user->second};
        // A user is the anchor of the room whose number equals their "usernumber"; only that join
        // starts the invitation.
        if (peerAnchor && peerAnchor->room() == roomnumber &&
            core::json::textOrEmpty(user->second, "usernumber") == roomnumber) {
            invitePeerLater();
        }
        // Listed after the insertion, so the joiner is among the receivers.
        const auto room = clientsInLocked(roomnumber);
        const auto answer = RoomFrames::join(user->second);
        lock.unlock();
        send(room, answer);
    }

    // What the room hears of a frame from one of its members; called under the mutex.
    std::optional<core::Json> answerTo(const std::string& type, const core::Json& frame, const Member& sender) const {
        const std::string userid = core::json::textOrEmpty(sender.user, "userid");
        if (type == "endshow") {
            // The room's own anchor ends the show for everybody in it.
            const bool anchor = core::json::textOrEmpty(sender.user, "usernumber") == sender.roomnumber;
            return anchor ? RoomFrames::roomOut() : RoomFrames::leave(userid);
        }
        if (type == "b") {
            core::Json line = live_room_host_cpp::senderOf(sender.user);
            line["sendmsg"] = core::json::textOrEmpty(frame, "msg");
            line["time"] = live_room_host_cpp::nowMilliseconds();
            // Only a numeric 0 makes a barrage line. A frame with no "status", or with status 1,
            // becomes a plain chat line of type 0.
            const bool barrage = frame.contains("status") && frame["status"] == 0;
            line["type"] = barrage ? 1 : 0;
            return barrage ? RoomFrames::show(std::move(line)) : RoomFrames::chat(std::move(line));
        }
        if (type == "d") {
            const std::string giftid = core::json::textOrEmpty(frame, "giftid");
            auto known = gifts.find(giftid);
            core::Json gift = live_room_host_cpp::senderOf(sender.user);
            gift["giftnum"] = core::json::textOrEmpty(frame, "giftnum");
            gift["action"] = core::json::textOrEmpty(frame, "action");
            // The price comes from the registered gift, not from the sender's frame. An
            // unregistered gift such as "999" is still answered, with price "0" and a giftinfo
            // holding just its id.
            gift["giftprice"] = known == gifts.end() ? "0" : known->second.giftprice;
            gift["giftinfo"] = known == gifts.end() ? core::Json{{"giftid", giftid}} : known->second.giftinfo;
            gift["time"] = live_room_host_cpp::nowMilliseconds();
            return RoomFrames::gift(std::move(gift));
        }
        // No room answer for other types; the peer anchor may still answer them in receive.
        return std::nullopt;
    }

    // The peer's invitation, a script of one step beside the room's own; called under the mutex.
    void invitePeerLater() {
        // The step's time counts from the join, because the script starts at the present
        // scriptTime. With a delay of 4 and a join at 10, the frame is due at 14. The caller has
        // checked that peerAnchor is set.
        const auto invitation = RoomScript::fromJson(
            {{"roomnumber", peerAnchor->room()},
             {"steps", {{{"at", peerAnchor->inviteDelay()}, {"frame", peerAnchor->invitation()}}}}});
        if (invitation) scripts.push_back({*invitation, scriptTime});
    }

    void advanceScripts(double seconds) {
        std::vector<std::pair<std::vector<ClientId>, std::vector<core::Json>>> due;
        {
            std::lock_guard lock(mutex);
            // Successive calls cover adjoining windows, each starting where the last ended, so a
            // step on the border is neither lost nor sent twice.
            const double from = scriptTime;
            scriptTime += seconds;
            for (const auto& playing : scripts) {
                auto frames = playing.script.framesBetween(from - playing.startedAt, scriptTime - playing.startedAt);
                // Receivers are those in the room now. Script time also passes in an empty room,
                // so a later joiner does not get the frames already past.
                if (!frames.empty()) due.emplace_back(clientsInLocked(playing.script.roomnumber()), std::move(frames));
            }
        }
        for (const auto& [room, frames] : due) {
            for (const auto& frame : frames) send(room, frame);
        }
    }
};

LiveRoomHost::LiveRoomHost() : LiveRoomHost(Options{}) {}

LiveRoomHost::LiveRoomHost(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The clock thread has to be joined before Impl goes, since destroying a std::thread that is still
// joinable ends the program.
LiveRoomHost::~LiveRoomHost() { stop(); }

bool LiveRoomHost::start(int port) { return impl_->socket.start(port); }

void LiveRoomHost::stop() {
    // The clock goes first, because its ticks send through the socket.
    impl_->stopClock();
    impl_->socket.stop();
}

std::string LiveRoomHost::url() const { return impl_->socket.url(); }

RoomSocketServer& LiveRoomHost::socket() { return impl_->socket; }

void LiveRoomHost::addUser(const std::string& token, core::Json user) {
    std::lock_guard lock(impl_->mutex);
    impl_->users[token] = std::move(user);
}

void LiveRoomHost::addGift(core::Json giftinfo, const std::string& giftprice) {
    // Read before giftinfo is moved from. Adding the same id again replaces the gift and its
    // price.
    const std::string giftid = core::json::textOrEmpty(giftinfo, "giftid");
    std::lock_guard lock(impl_->mutex);
    impl_->gifts[giftid] = {std::move(giftinfo), giftprice};
}

// Stops at the first file it cannot use and returns the reason; what was added before that stays.
// Takes no lock itself, because addUser, addGift, playScript and setPeerAnchor each do.
std::optional<std::string> LiveRoomHost::loadFixtures(const std::filesystem::path& fixtures) {
    const auto usersFile = fixtures / "rooms" / "users.json";
    const auto users = live_room_host_cpp::readJson(usersFile);
    if (!users || !users->is_object()) return "cannot read the room users in " + usersFile.string();
    for (const auto& [token, user] : users->items()) addUser(token, user);

    // The gift store's list names the effect "giftflash" and the picture "giftimage"; a
    // received gift's giftinfo calls them "gifflash" and "giftimg".
    const auto storeFile = fixtures / "App.Seeding.Giftstore.json";
    const auto store = live_room_host_cpp::readJson(storeFile);
    if (!store) return "cannot read the gifts in " + storeFile.string();
    // A store that is not an object yields end(), so the test below reports it like a missing
    // "data".
    const auto data = store->is_object() ? store->find("data") : store->end();
    if (data == store->end() || !data->is_object() || !data->contains("list") || !(*data)["list"].is_array()) {
        return "no gift list in " + storeFile.string();
    }
    const auto& list = (*data)["list"];
    for (const auto& gift : list) {
        addGift({{"giftid", core::json::textOrEmpty(gift, "giftid")},
                 {"giftname", core::json::textOrEmpty(gift, "giftname")},
                 {"gifflash", core::json::textOrEmpty(gift, "giftflash")},
                 {"giftimg", core::json::textOrEmpty(gift, "giftimage")}},
                core::json::textOrEmpty(gift, "giftprice"));
    }

    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; the check after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "rooms", error)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 tests for the prefix: "script-8801.json" passes, "users.json" and
        // "peer-anchor.json" do not.
        if (name.rfind("script-", 0) != 0 || entry.path().extension() != ".json") continue;
        const auto json = live_room_host_cpp::readJson(entry.path());
        auto script = json ? RoomScript::fromJson(*json) : std::nullopt;
        if (!script) return "not a room script: " + entry.path().string();
        // If two files name the same room, the one listed later wins, and directory order is
        // unspecified.
        playScript(std::move(*script));
    }
    if (error) return "cannot list " + (fixtures / "rooms").string();

    const auto peerFile = fixtures / "rooms" / "peer-anchor.json";
    // A missing peer file is a success without a peer; one that exists but cannot be used is an
    // error.
    if (!std::filesystem::exists(peerFile)) return std::nullopt;
    const auto peerTable = live_room_host_cpp::readJson(peerFile);
    auto peer = peerTable ? PeerAnchor::fromJson(*peerTable) : std::nullopt;
    if (!peer) return "not a peer anchor: " + peerFile.string();
    setPeerAnchor(std::move(*peer));
    return std::nullopt;
}

void LiveRoomHost::playScript(RoomScript script) {
    std::lock_guard lock(impl_->mutex);
    // Drops everything playing in that room, including a peer invitation that is still waiting for
    // its time.
    std::erase_if(impl_->scripts, [&](const Impl::PlayingScript& playing) {
        return playing.script.roomnumber() == script.roomnumber();
    });
    impl_->scripts.push_back({std::move(script), impl_->scriptTime});
}

void LiveRoomHost::advanceScripts(double seconds) { impl_->advanceScripts(seconds); }

// Does not look at who is already in the room: the timed invitation starts with the anchor's next
// join.
void LiveRoomHost::setPeerAnchor(PeerAnchor peer) {
    std::lock_guard lock(impl_->mutex);
    impl_->peerAnchor = std::move(peer);
}

void LiveRoomHost::invitePeer() {
    std::optional<PeerAnchor> peer;
    {
        std::lock_guard lock(impl_->mutex);
        // Copied out so that the lock is released before sendToRoom, which takes the same
        // non-recursive mutex through clientsIn.
        peer = impl_->peerAnchor;
    }
    if (peer) sendToRoom(peer->room(), peer->invitation());
}

// Replaces a running clock. The flag is cleared only after the old thread has ended; left set, it
// would end the new thread at once.
void LiveRoomHost::startScriptClock(double tickSeconds) {
    impl_->stopClock();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->clockStopping = false;
    }
    impl_->clock = std::thread([impl = impl_.get(), tickSeconds] {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        std::unique_lock lock(impl->mutex);
        // wait_for returns the flag: false after a tick's timeout, which runs the body, and true
        // on stopping, which wakes the thread without waiting out the tick.
        while (!impl->clockStoppingChanged.wait_for(lock, std::chrono::duration<double>(tickSeconds),
                                                    [impl] { return impl->clockStopping; })) {
            // advanceScripts locks the mutex itself, so it has to be free here.
            lock.unlock();
            const auto now = Clock::now();
            // Advances by the time measured, not by tickSeconds, so late wake-ups do not slow the
            // scripts: a tick of 0.1 that wakes after 0.13 s moves them on by 0.13.
            impl->advanceScripts(std::chrono::duration<double>(now - last).count());
            last = now;
            lock.lock();
        }
    });
}

std::vector<LiveRoomHost::ClientId> LiveRoomHost::clientsIn(const std::string& roomnumber) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clientsInLocked(roomnumber);
}

void LiveRoomHost::sendToClient(ClientId client, const core::Json& frame) { impl_->send({client}, frame); }

void LiveRoomHost::sendToRoom(const std::string& roomnumber, const core::Json& frame) {
    impl_->send(clientsIn(roomnumber), frame);
}

// Goes by open connections, not by `members`, so clients that have not joined a room receive it
// too.
void LiveRoomHost::sendToAll(const core::Json& frame) { impl_->socket.broadcast(core::json::dump(frame)); }

}  // namespace vyx::devserver
