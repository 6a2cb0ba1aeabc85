#pragma once
// One post of the social feed (a "dynamic"): who published it, its text, up to nine photos
// or one video, its like and comment counts and whether the current user liked it. The
// class also asks the server for a page of posts, and works out on first use the heights
// the feed's item views need, keeping them in the record at the screen width of that moment.
//
// A list hands the very record to the pages it opens; they change it in place (like flag
// and counts, follow flag) and ask the list to reload its section.
//
//   DynamicContentModel::queryDynamicContentWithURL("App.Live.Dynamic", 1, "love", [weak](auto posts) { ... });
//   double rowHeight = post->contentHeight();
//
// The video's duration is read from the remote file off the main thread, one read per post
// at a time: video_timeCount() answers what is known (0 until then) and starts the read. An
// address that is not a web address is never read (MediaAsset.h): its duration stays 0.
//
// Threading: main thread only; the page query's and the duration's answers arrive on the
// main queue.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class DynamicContentModel : public Model<DynamicContentModel> {
public:
    using Ptr = std::shared_ptr<DynamicContentModel>;
    using Posts = std::vector<Ptr>;
    // The posts of a page, or nothing when the server refused it (its message shown).
    using PageComplate = std::function<void(std::optional<Posts>)>;
    using DurationAnswer = std::function<void(uint64_t seconds)>;

    std::string video_address;
    std::string zancount;
    std::string commentcount;
    std::string userid;
    std::string addtime;
    std::string vod_id;
    std::string title;
    std::string avatar;
    std::string number;
    bool is_zan = false;
    std::string nickname;
    bool isvideo = false;
    bool is_ben = false;
    bool isfav = false;
    std::string usernumber;
    std::string age;
    std::string gender;
    std::string guizhu;
    std::string photoid;
    std::vector<std::string> imgs;
    std::vector<std::string> imgs_thumb;

    static ModelFieldList fields();
    static int pageSize() { return 20; }
    // The most pictures a post shows: the grid's largest layout, three rows of three.
    static constexpr std::size_t kMaxPictures = 9;

    // The posts of a page reply's data ("list"): at most a page of them, each with at most
    // kMaxPictures pictures; the rest of the reply is ignored.
    static Posts postsOfPage(const core::Json& data);

    // "pagesize" 20, "page", and "findid" only when `findId` is a non-empty text; a form POST
    // with the loading indicator. A refused reply shows its message as a tip.
    static void queryDynamicContentWithURL(const std::string& service, int64_t page, const core::Json& findId,
                                           PageComplate complate);

    // Heights in points, measured once and kept.
    double headerViewHeight();
    double textHeight();
    double contentHeight();
    // The post's text in the feed's 15 pt font and width (screen width - 71), rounded up.
    static double calculateTextHeight(std::string_view text);

    // Likes the post on the server and shows the server's message as a tip; on success marks
    // it liked, counts the like and runs `liked`. The server decides whether a second like counts.
    // While a like is on its way, another does nothing: every control liking this post shares it.
    void likeWithComplate(std::function<void()> liked);
    // Counts a comment added: commentcount + 1 (counts stay at the largest number).
    void countNewComment();

    // Whether the post is a video post with a video to play.
    bool hasPlayableVideo() const { return isvideo && !video_address.empty(); }

    // The whole seconds of the video, 0 while not known. When not known and the post has a
    // playable video, starts a read (unless one runs) whose answer is kept when not 0 and
    // handed to `answered`; a read that gives 0 is tried again at the next call.
    uint64_t video_timeCount(DurationAnswer answered = {});

private:
    double contentHeight_ = 0;
    double textHeight_ = 0;
    double headerViewHeight_ = 0;
    uint64_t video_timeCount_ = 0;
    bool readingDuration_ = false;
    bool liking_ = false;
    std::vector<DurationAnswer> durationWaiters_;
};

}  // namespace vyx
