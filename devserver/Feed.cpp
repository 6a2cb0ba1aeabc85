/*
 * Serves a feed of made-up posts from memory, with likes, comments, publishing and deletion.
 * Feed::install writes the pictures and videos to disk, loads the demo users, seeds the posts and
 * then routes the App.Live services to methods of Impl. Each of these methods takes the one mutex,
 * turns the request's token into a user id and reads or changes the shared lists. Stored posts are
 * the same for every reader; what depends on the reader is added to a copy when a list is built. A
 * reset seeds the lists again but keeps the users and the video lookup.
 */
#include "devserver/Feed.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "devserver/FeedVideos.h"
#include "devserver/FixtureFiles.h"
#include "devserver/PagedLists.h"
#include "devserver/Pictures.h"
#include "platform/core/Text.h"

namespace vyx::devserver {
namespace feed_cpp {

// The fields are text, even gender and age, because posts and comments carry them as JSON strings.
struct Publisher {
    const char* userid;
    const char* nickname;
    const char* gender;
    const char* age;
};

// Post i belongs to entry i % 6, so posts 0 and 6 are both by 10086. The place in the array also
// sets the avatar's colour, and the last entry gives posts with an empty age.
constexpr std::array<Publisher, 6> kPublishers = {{{"10086", "小鹿", "1", "24"},
                                                   {"10230", "星星", "0", "22"},
                                                   {"10301", "阿杰", "1", "27"},
                                                   {"10412", "木木", "0", "19"},
                                                   {"10520", "大熊", "1", "31"},
                                                   {"10633", "七七", "0", ""}}};
// Whom each user follows.
const std::map<std::string, std::set<std::string>>& follows() {
    // Keyed by the follower's user id and never changed, so a reset has nothing to restore here. A
    // user without an entry follows nobody.
    static const std::map<std::string, std::set<std::string>> table = {{"10086", {"10230", "10412"}}};
    return table;
}

// Photos per post by its place in a run of eight; -1 is a video post.
constexpr std::array<int, 8> kPhotosByKind = {0, 1, 2, 3, 5, 8, 9, -1};
// Photo numbers wrap at this count. It equals the largest number of photos in kPhotosByKind, so no
// post shows the same picture twice.
constexpr int kPhotoFiles = 9;
// Each pair goes to FeedVideos::movie in this order, and its index is the number in the file's
// name, so adding a pair adds a file and brings it into the posts' rotation.
constexpr std::array<std::pair<uint64_t, uint32_t>, 5> kVideoLengths = {
    {{125, 1}, {7000, 1000}, {600 * 600, 600}, {3725 * 90000ULL, 90000}, {599900, 1000}}};
// The video post whose address is missing.
constexpr int kVideoWithoutAddress = 15;

// Used both for writing the file and for building its address, which keeps the two in step.
std::string videoName(std::size_t index) { return "feed-video-" + std::to_string(index) + ".mp4"; }

// Makes missing folders first, because ofstream does not. An existing file of the same name is
// replaced, and binary mode keeps line-end bytes from being translated.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string avatarName(std::string_view userid) { return "feed-avatar-" + std::string(userid) + ".png"; }

// Must run before the feed is served, as the posts refer to these files by name. A photo and its
// thumbnail have the same colour and differ only in size.
void writeMedia(const std::filesystem::path& files) {
    for (int k = 0; k < kPhotoFiles; ++k) {
        // The largest k is 8, giving 60 + 160 = 220, so both this value and 255 minus it fit in a
        // byte. A longer run of files would need a smaller step.
        const auto shade = static_cast<std::uint8_t>(60 + 20 * k);
        const Pictures::Rgb colour{shade, 140, static_cast<std::uint8_t>(255 - shade)};
        writeFile(files / ("feed-photo-" + std::to_string(k) + ".png"), Pictures::flatPng(120, 120, colour));
        writeFile(files / ("feed-thumb-" + std::to_string(k) + ".png"), Pictures::flatPng(40, 40, colour));
    }
    for (std::size_t p = 0; p < kPublishers.size(); ++p) {
        const auto shade = static_cast<std::uint8_t>(40 * p);
        writeFile(files / avatarName(kPublishers[p].userid), Pictures::flatPng(40, 40, {250, shade, 120}));
    }
    for (std::size_t v = 0; v < kVideoLengths.size(); ++v) {
        // Even numbers get the moov box after the media and odd ones before it, so clients meet
        // both layouts.
        const auto place = v % 2 ? FeedVideos::MoovPlace::beforeMedia : FeedVideos::MoovPlace::afterMedia;
        writeFile(files / videoName(v), FeedVideos::movie(kVideoLengths[v].first, kVideoLengths[v].second, place));
    }
}

// Depends only on i and the address prefix, so seeding again gives the same posts. The files
// prefix must end in a slash, since names are appended directly.
core::Json makePost(int i, const std::string& files) {
    const Publisher& publisher = kPublishers[std::size_t(i) % kPublishers.size()];
    const int photos = kPhotosByKind[std::size_t(i) % kPhotosByKind.size()];
    core::Json imgs = core::Json::array(), thumbs = core::Json::array();
    // The kind -1 is raised to one picture, the cover of a video, while 0 gives none. For i = 6
    // there are nine photos, starting at file 6 and wrapping after 8 to 0 and on to 5.
    for (int k = 0; k < std::max(photos, 1) && (photos != 0); ++k) {
        const int file = (i + k) % kPhotoFiles;
        imgs.push_back(files + "feed-photo-" + std::to_string(file) + ".png");
        thumbs.push_back(files + "feed-thumb-" + std::to_string(file) + ".png");
    }
    // True where i % 8 is 7, as for i = 7 and i = 15; the latter is the one left without an
    // address. Whole division by 8 then picks the file, so consecutive video posts use consecutive
    // files.
    const bool video = photos < 0;
    std::string title = "第" + std::to_string(i + 1) + "条动态";
    // Posts 1, 4, 7 and so on get a long title, for layouts that must wrap or cut it. Post 7 is
    // also a video and gets both additions.
    if (i % 3 == 1) title += ":今天的晚霞特别好看,和朋友一起去江边散步,拍了好多照片,分享给大家看看吧";
    if (video) title += " 看我的新视频";
    // Ids fall as i rises, from 5000 + kPostCount for the first post to 5001 for the last, so the
    // front of the list has the highest id. Days run from 10 to 27 and hours from 8 to 21, so they
    // always have two digits or, for the hour, sometimes one.
    return {{"photoid", std::to_string(5000 + Feed::kPostCount - i)},
            {"userid", publisher.userid},
            {"nickname", publisher.nickname},
            {"gender", publisher.gender},
            {"age", publisher.age},
            {"avatar", files + avatarName(publisher.userid)},
            {"usernumber", std::to_string(880000 + i)},
            {"guizhu", ""},
            {"title", title},
            {"addtime", "12-" + std::to_string(10 + i % 18) + " " + std::to_string(8 + i % 14) + ":30"},
            {"zancount", std::to_string((i * 7) % 50)},
            {"commentcount", std::to_string((i * 3) % 20)},
            {"isvideo", video ? 1 : 0},
            {"video_address",
             video && i != kVideoWithoutAddress ? files + videoName(std::size_t(i / 8) % kVideoLengths.size()) : ""},
            {"vod_id", video ? std::to_string(900 + i) : ""},
            {"imgs", imgs},
            {"imgs_thumb", thumbs}};
}

// The first post has 40 comments (more than a page), the second a few with one whose "cont"
// does not decode; the others none.
std::vector<core::Json> seedComments(int post, const std::string& files) {
    std::vector<core::Json> comments;
    const int count = post == 0 ? 40 : post == 1 ? 3 : 0;
    for (int c = 0; c < count; ++c) {
        // Starting one publisher further on makes the first comment on post 0 come from 10230 and
        // not from the post's own publisher.
        const Publisher& author = kPublishers[std::size_t(c + 1) % kPublishers.size()];
        // Stored percent-encoded, with the plain digits of the number between the encoded
        // characters.
        std::string cont = "%E7%AC%AC" + std::to_string(c + 1) + "%E6%9D%A1%E8%AF%84%E8%AE%BA";  // 第N条评论
        if (post == 1 && c == 1) cont = "100%zz";
        comments.push_back({{"userid", author.userid},
                            {"nickname", author.nickname},
                            {"gender", author.gender},
                            {"age", author.age},
                            {"avatar", files + avatarName(author.userid)},
                            {"guizhu", ""},
                            {"addtime", "12-0" + std::to_string(1 + c % 9) + " 10:00"},
                            {"touserid", "0"},
                            {"birthday", ""},
                            {"province", ""},
                            {"cont", cont}});
    }
    return comments;
}

}  // namespace feed_cpp

// All the feed's data behind one mutex. The methods that answer a request lock it themselves;
// resetLocked, caller, seenBy, listFor and find expect it to be held already. It is not recursive,
// so a helper that locked it again would hang.
struct Feed::Impl {
    // Ends in "files/", so a file name can be added as it is. Both this and the folder below are
    // set by install before any request arrives.
    std::string filesURL;
    std::filesystem::path files;
    std::function<std::optional<std::string>(const std::string&)> storedVideo;  // file name -> its address
    mutable std::mutex mutex;
    std::map<std::string, core::Json> users;  // token -> the user's record (at least "userid")
    // In the order they are shown: seeded posts keep their index, and a published one goes to the
    // front.
    std::vector<core::Json> posts;
    // Holds only likes made since the last reset. The seeded number stays in the post's
    // "zancount", and seenBy adds the two.
    std::set<std::pair<std::string, std::string>> likes;  // (user id, photo id)
    std::map<std::string, std::vector<core::Json>> comments;  // by photo id, newest first

    // The caller holds the mutex, except in install, where no other thread can reach the object
    // yet. Users and the video lookup are not touched, so tokens stay valid after a reset.
    void resetLocked() {
        posts.clear();
        likes.clear();
        comments.clear();
        for (int i = 0; i < kPostCount; ++i) {
            posts.push_back(feed_cpp::makePost(i, filesURL));
            auto seeded = feed_cpp::seedComments(i, filesURL);
            if (seeded.empty()) continue;
            // The computed count gives way to the real one, for post 0 from "0" to "40". The size
            // has to be read before the next line moves the vector away.
            posts.back()["commentcount"] = std::to_string(seeded.size());
            comments[posts.back()["photoid"]] = std::move(seeded);
        }
    }

    // Gives the user id behind the request's token, or empty text when the token is not in users.
    // Callers treat the empty id as nobody logged in where it matters.
    std::string caller(const RecordedRequest& request) const {
        const auto found = users.find(request.parameter("token").value_or(""));
        return found == users.end() ? std::string() : core::json::textOrEmpty(found->second, "userid");
    }

    // Works on a copy, so one reader's marks never end up in the stored post. A post seeded with
    // "7" likes and liked by two users since is shown with "9".
    core::Json seenBy(const core::Json& post, const std::string& userid) const {
        core::Json shown = post;
        const std::string photoid = post["photoid"];
        int extra = 0;
        // The comparison counts as 0 or 1, so this adds up the likes of this post by all users.
        for (const auto& [liker, liked] : likes) extra += liked == photoid;
        shown["zancount"] = std::to_string(core::text::integerValue(post["zancount"].get<std::string>()) + extra);
        shown["is_zan"] = likes.count({userid, photoid}) ? 1 : 0;
        const auto followed = feed_cpp::follows().find(userid);
        // Tells whether the reader follows the publisher: for 10086 it is 1 on posts by 10230 and
        // 0 on their own.
        shown["isfav"] = followed != feed_cpp::follows().end() && followed->second.count(post["userid"]) ? 1 : 0;
        return shown;
    }

    // The filter sees the stored post, before the reader's marks are added, and only posts that
    // pass are copied. The order of posts is kept.
    template <class Keep>
    core::Json listFor(const std::string& userid, Keep keep) const {
        core::Json list = core::Json::array();
        for (const auto& post : posts) {
            if (keep(post)) list.push_back(seenBy(post, userid));
        }
        return list;
    }

    // The filter "findid" has three forms: empty for all posts, "love" for posts by those the
    // caller follows, and otherwise the id of one publisher. With "love", a caller who follows
    // nobody gets an empty list. The list is filtered first and cut into pages afterwards, so page
    // numbers count only matching posts.
    AppServerReply dynamic(const RecordedRequest& request) const {
        std::lock_guard lock(mutex);
        const std::string userid = caller(request);
        const std::string findid = request.parameter("findid").value_or("");
        // Looked up once for the whole list. The table is static and constant, so the iterator
        // stays valid.
        const auto followed = feed_cpp::follows().find(userid);
        return PagedLists::page(listFor(userid,
                                        [&](const core::Json& post) {
                                            const std::string publisher = post["userid"];
                                            if (findid.empty()) return true;
                                            if (findid == "love")
                                                return followed != feed_cpp::follows().end() &&
                                                       followed->second.count(publisher) > 0;
                                            return publisher == findid;
                                        }),
                                request);
    }

    AppServerReply mine(const RecordedRequest& request) const {
        std::lock_guard lock(mutex);
        const std::string userid = caller(request);
        // The check for an empty id makes an unknown token give an empty page.
        return PagedLists::page(
            listFor(userid, [&](const core::Json& post) { return !userid.empty() && post["userid"] == userid; }),
            request);
    }

    // The iterator holds only until posts gains or loses an element, so it must be used under the
    // same lock. The end iterator means no such post.
    std::vector<core::Json>::iterator find(const std::string& photoid) {
        return std::find_if(posts.begin(), posts.end(), [&](const core::Json& post) { return post["photoid"] == photoid; });
    }

    // The envelope's code is 200 for refusals too; the outcome is in the data's "status", 1 or 0.
    // The refusals in publish work differently and use the code 700.
    static AppServerReply answer(bool done, const char* message) {
        return AppServerReply::envelope(200, "", {{"status", done ? 1 : 0}, {"msg", message}});
    }

    AppServerReply like(const RecordedRequest& request) {
        std::lock_guard lock(mutex);
        const std::string photoid = request.parameter("photoid").value_or("");
        // Checked before the insert, so an unknown photo id leaves no entry in likes.
        if (find(photoid) == posts.end()) return answer(false, "动态不存在");
        // The set refuses a pair it already has, which is how a second like by the same user is
        // noticed. No count needs changing, since seenBy derives it.
        if (!likes.insert({caller(request), photoid}).second) return answer(false, "已经赞过了");
        return answer(true, "点赞成功");
    }

    AppServerReply commentPage(const RecordedRequest& request) const {
        std::lock_guard lock(mutex);
        // A post without comments and an unknown photo id both give an empty page and no error.
        const auto found = comments.find(request.parameter("photoid").value_or(""));
        core::Json list = core::Json::array();
        if (found != comments.end()) {
            for (const auto& comment : found->second) list.push_back(comment);
        }
        return PagedLists::page(list, request);
    }

    AppServerReply addComment(const RecordedRequest& request) {
        std::lock_guard lock(mutex);
        const std::string photoid = request.parameter("photoid").value_or("");
        const auto post = find(photoid);
        if (post == posts.end()) return answer(false, "动态不存在");
        const std::string cont = request.parameter("cont").value_or("");
        if (cont.empty()) return answer(false, "评论内容不能为空");
        const std::string userid = caller(request);
        // Name, gender, age and avatar come from the fixed publishers, not from the user's record;
        // for an author who is not among them they are left empty. The comparison is by text,
        // since one side is a std::string.
        const auto author = std::find_if(feed_cpp::kPublishers.begin(), feed_cpp::kPublishers.end(),
                                         [&](const feed_cpp::Publisher& p) { return p.userid == userid; });
        const bool known = author != feed_cpp::kPublishers.end();
        // Makes an empty list for a post's first comment. The new entry goes to the front to keep
        // the list newest first, and the list's size then becomes the post's count. The iterator
        // to the post stays valid, as only comments is changed.
        auto& list = comments[photoid];
        list.insert(list.begin(), core::Json{{"userid", userid},
                                             {"nickname", known ? author->nickname : ""},
                                             {"gender", known ? author->gender : ""},
                                             {"age", known ? author->age : ""},
                                             {"avatar", known ? filesURL + feed_cpp::avatarName(userid) : ""},
                                             {"guizhu", ""},
                                             {"addtime", "刚刚"},
                                             {"touserid", request.parameter("touser").value_or("0")},
                                             {"birthday", ""},
                                             {"province", ""},
                                             {"cont", cont}});
        (*post)["commentcount"] = std::to_string(list.size());
        return answer(true, "评论成功");
    }

    // A post of the caller's: "cont" with the photos photolist1..N (1 to 9), or with the name of
    // a video the object storage holds ("videoadress"). It heads the feed.
    AppServerReply publish(const RecordedRequest& request) {
        std::vector<const RecordedFile*> photos;
        // Stops at the first missing number, so photolist1, photolist2 and photolist4 give two
        // photos. The pointers lead into the request, which outlives this call.
        for (std::size_t k = 1; k <= 9; ++k) {
            const auto part = std::find_if(request.files.begin(), request.files.end(), [&](const RecordedFile& file) {
                return file.name == "photolist" + std::to_string(k);
            });
            if (part == request.files.end()) break;
            photos.push_back(&*part);
        }
        const std::string video = request.parameter("videoadress").value_or("");
        std::optional<std::string> videoAddress;
        if (!video.empty()) {
            // The lookup is copied under the mutex and called without it, so a slow lookup holds
            // up no other request and one that calls back into the feed does not hang.
            std::function<std::optional<std::string>(const std::string&)> lookup;
            {
                std::lock_guard lock(mutex);
                lookup = storedVideo;
            }
            // Before setStoredVideos has been called there is no lookup, and a named video is
            // refused just like an unknown one.
            videoAddress = lookup ? lookup(video) : std::nullopt;
            if (!videoAddress) return AppServerReply::envelope(700, "视频不存在");
        }
        std::lock_guard lock(mutex);
        // A non-empty id means the token is in users, and the lock is held from here on, so
        // users.at below cannot throw.
        const std::string userid = caller(request);
        if (userid.empty()) return AppServerReply::envelope(700, "请先登录");
        const int number = static_cast<int>(posts.size()) + 1000;
        // The first seeded post serves as a template, so the new one has every field clients
        // expect. It has no pictures and no video, and the lines below overwrite what belongs to
        // the new post.
        core::Json post = feed_cpp::makePost(0, filesURL);
        const std::string photoid = std::to_string(6000 + number);
        post["photoid"] = photoid;
        post["title"] = request.parameter("cont").value_or("");
        post["userid"] = userid;
        // The publisher as the caller's own record has them, where it does.
        const auto& record = users.at(request.parameter("token").value_or(""));
        // A field the record lacks keeps the template's value; a user added with addUser has a
        // record with only an id.
        for (const char* field : {"nickname", "gender", "age"}) {
            if (!core::json::textOrEmpty(record, field).empty()) post[field] = core::json::textOrEmpty(record, field);
        }
        post["avatar"] = filesURL + feed_cpp::avatarName(userid);
        post["zancount"] = "0";
        post["commentcount"] = "0";
        post["addtime"] = "刚刚";
        // Follows from the address found above, so a post is marked as a video only when the
        // storage gave an address for it.
        post["isvideo"] = videoAddress ? 1 : 0;
        post["video_address"] = videoAddress.value_or("");
        post["vod_id"] = "";
        post["imgs"] = core::Json::array();
        post["imgs_thumb"] = core::Json::array();
        if (videoAddress) {
            // A video service makes a cover of the first frame; a flat picture stands for it here.
            post["imgs"].push_back(filesURL + "feed-photo-0.png");
            post["imgs_thumb"].push_back(filesURL + "feed-thumb-0.png");
        }
        // File names count from 1, as the request's parts do. Each upload serves as both picture
        // and thumbnail. The files are written before the post enters the list, so no reader gets
        // an address whose file is still to be written.
        for (std::size_t k = 0; k < photos.size(); ++k) {
            const std::string name = "feed-post-" + photoid + "-" + std::to_string(k + 1) + ".png";
            feed_cpp::writeFile(files / name, photos[k]->bytes);
            post["imgs"].push_back(filesURL + name);
            post["imgs_thumb"].push_back(filesURL + name);
        }
        // Moves the other posts along and invalidates iterators into posts, so none may be kept
        // across it.
        posts.insert(posts.begin(), std::move(post));
        return AppServerReply::envelope(200, "发布成功");
    }

    AppServerReply remove(const RecordedRequest& request) {
        std::lock_guard lock(mutex);
        const auto post = find(request.parameter("photoid").value_or(""));
        if (post == posts.end()) return answer(false, "动态不存在");
        const std::string userid = caller(request);
        // The empty id is refused first, so a caller who is not logged in can never count as the
        // owner.
        if (userid.empty() || (*post)["userid"] != userid) return answer(false, "只能删除自己的动态");
        posts.erase(post);
        return answer(true, "删除成功");
    }
};

Feed::Feed(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Impl is complete only in this file, and unique_ptr needs that to delete it.
Feed::~Feed() = default;

// Needs the server's base address, which goes into every picture and video address, so the server
// must be listening already. Handlers are set last, when users and posts are complete, so the
// first request meets a full feed.
std::shared_ptr<Feed> Feed::install(AppServer& server, const std::filesystem::path& files,
                                    const std::filesystem::path& fixtures) {
    feed_cpp::writeMedia(files);
    auto impl = std::make_unique<Impl>();
    impl->filesURL = server.baseURL() + "files/";
    impl->files = files;
    // The demo accounts (accounts.json) post and like as themselves.
    const auto accounts = FixtureFiles::json(fixtures / "accounts.json");
    if (accounts.is_object()) {
        for (const auto& [phone, account] : accounts.items()) {
            if (!account.is_object() || !account.contains("user") || !account["user"].is_object()) continue;
            // Keyed by token, because that is what requests carry. The whole record is kept, as
            // publish takes the name from it.
            impl->users[core::json::textOrEmpty(account["user"], "token")] = account["user"];
        }
    }
    // Gives an avatar to accounts that are not among the publishers, such as 20001; 10086 already
    // has one from writeMedia and keeps it.
    for (const auto& [token, user] : impl->users) {
        const auto avatar = files / feed_cpp::avatarName(core::json::textOrEmpty(user, "userid"));
        if (std::filesystem::exists(avatar)) continue;
        feed_cpp::writeFile(avatar, Pictures::flatPng(40, 40, Pictures::colorFor(avatar.filename().string())));
    }
    impl->resetLocked();
    std::shared_ptr<Feed> feed(new Feed(std::move(impl)));
    // The handlers stay with the server and hold only this weak pointer, so they do not keep the
    // feed alive once its owner lets go.
    std::weak_ptr<Feed> weak = feed;
    // Turns a method of Impl into a handler. The parameter is auto because some methods are const
    // and others are not, which gives their pointers different types.
    auto route = [weak](auto member) {
        return [weak, member](const RecordedRequest& request) {
            // Holds the feed for the length of the request, so it cannot be destroyed halfway
            // through one.
            auto alive = weak.lock();
            return alive ? ((*alive->impl_).*member)(request) : AppServerReply::envelope(404, "feed gone");
        };
    };
    server.setHandler("App.Live.Dynamic", route(&Impl::dynamic));
    server.setHandler("App.Live.Mydynamic", route(&Impl::mine));
    server.setHandler("App.Live.Giveup", route(&Impl::like));
    server.setHandler("App.Live.Deletedynamic", route(&Impl::remove));
    server.setHandler("App.Live.Dynamicsay", route(&Impl::commentPage));
    server.setHandler("App.Live.Adddynamicsay", route(&Impl::addComment));
    server.setHandler("App.Live.Addlivephoto", route(&Impl::publish));
    return feed;
}

// Can be called while requests are being served: publish copies the function under the same mutex,
// so a request uses either the old one or the new one whole.
void Feed::setStoredVideos(std::function<std::optional<std::string>(const std::string& fileName)> lookup) {
    std::lock_guard lock(impl_->mutex);
    impl_->storedVideo = std::move(lookup);
}

// Published posts disappear with the likes and comments, but the picture files written for them
// stay on disk.
void Feed::reset() {
    std::lock_guard lock(impl_->mutex);
    impl_->resetLocked();
}

// Replaces any record the token had. The user lasts through resets, since resetLocked leaves users
// alone.
void Feed::addUser(const std::string& token, const std::string& userid) {
    std::lock_guard lock(impl_->mutex);
    impl_->users[token] = core::Json{{"userid", userid}};
}

// The whole feed as this user would see it, unpaged and as copies, so the caller may keep or
// change the result freely.
core::Json Feed::postsFor(const std::string& userid) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->listFor(userid, [](const core::Json&) { return true; });
}

}  // namespace vyx::devserver
