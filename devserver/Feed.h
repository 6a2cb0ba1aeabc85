#pragma once
// The app server's social feed, a layer on AppServer: 45 posts of every kind (text only, one
// to nine photos, videos, one video without its address) by six publishers, their pictures
// and their videos (FeedVideos.h) written into the server's files folder and served under
// /files/ as "feed-...". The caller is known by the request's "token" (the fixtures' login token is
// user 10086, who follows two of the publishers; the demo accounts' tokens are theirs), and
// a post published shows the caller's name and avatar.
//
//   App.Live.Dynamic      pages of posts ("page", "pagesize"); "findid" none: everybody's,
//                         "love": the publishers the caller follows, a user id: that user's
//   App.Live.Mydynamic    the caller's own posts, paged
//   App.Live.Giveup       a like by "photoid": counted once per caller; again: "status" 0
//   App.Live.Deletedynamic the caller's own post only
//   App.Live.Dynamicsay   a post's comments by "photoid", paged, newest first: the first post
//                         has 40, the second 3 (one with a "cont" that does not decode)
//   App.Live.Adddynamicsay a comment ("photoid", "cont" as sent, "touser") put first; an
//                         empty "cont" or an unknown post: "status" 0
//   App.Live.Addlivephoto a post of the caller's, put first: "cont" and the photos
//                         photolist1..N (1 to 9), or "videoadress", the name of a video
//                         the object storage holds (setStoredVideos); another name: 700
// Every post says "is_zan" for the caller and "zancount" with the likes given here.
//
//   devserver::AppServer server(options);            // options.files set
//   server.start();
//   auto feed = devserver::Feed::install(server, options.files);
//   feed->reset();                                   // back to the first state between runs
//
// Threading: handlers run on the server's threads; the state is locked.

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class Feed {
public:
    static constexpr int kPostCount = 45;

    // The server must be started (its address goes into the posts).
    static std::shared_ptr<Feed> install(AppServer& server, const std::filesystem::path& files,
                                         const std::filesystem::path& fixtures = VYX_DEVSERVER_FIXTURES);

    // Where "videoadress" names are looked up: the stored video's address, or nothing.
    void setStoredVideos(std::function<std::optional<std::string>(const std::string& fileName)> lookup);
    // Every post back, no likes given.
    void reset();
    // Another caller: requests with `token` act as `userid`.
    void addUser(const std::string& token, const std::string& userid);
    // The posts as they are now, in feed order, as user `userid` sees them.
    core::Json postsFor(const std::string& userid) const;

    ~Feed();
    struct Impl;

private:
    explicit Feed(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
