/*
 * Loads pages of posts, works out the heights of their parts and keeps each post's like, comment
 * count and video duration up to date. Picture lists are capped as a page is parsed, so heights
 * computed later see the capped lists. Heights are measured on first use and kept, with 0 standing
 * for not measured; changing the title or pictures afterwards does not refresh them. Likes and
 * duration reads each hold a flag while one is running, so repeated calls do not start a second.
 */
#include "feed/model/DynamicContentModel.h"

#include <cmath>
#include <utility>

#include "feed/model/FeedReplyList.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/ServiceQuery.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/Text.h"
#include "platform/kits/MediaAsset.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace dynamic_content_model_cpp {

// The avatar column on the left and the margin on the right of the text and the grid.
constexpr double kLeadingColumn = 63;
constexpr double kTrailingMargin = 8;
constexpr double kGridSpacing = 8;
// A lone picture or video cover, with its insets above and below.
constexpr double kSingleItemHeight = 196 + 5 + 8;
constexpr double kHeaderExtra = 41 + 3;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// A count from the server, one more; the largest count stays where it is.
std::string raisedByOne(const std::string& count) {
    // Counts are kept as text, so "12" is parsed, raised and written back as "13".
    return std::to_string(core::saturatingAdd(core::text::integerValue(count), 1));
}

// Three square cells per row, with a partly filled row counting in full. On a screen 375 wide a
// side is (375 - 63 - 8 - 16) / 3 = 96, so 4 items take 2 rows: 192 + 8 + 13 = 213. With no items
// the spacing term is -8 and the result is 5.
double gridHeight(std::size_t items) {
    const double rows = std::ceil(static_cast<double>(items) / 3);
    const double side = (screenWidth() - kLeadingColumn - kTrailingMargin - 2 * kGridSpacing) / 3;
    return side * rows + kGridSpacing * (rows - 1) + 5 + 8;
}

}  // namespace dynamic_content_model_cpp

ModelFieldList DynamicContentModel::fields() {
    using M = DynamicContentModel;
    return {field("video_address", &M::video_address), field("zancount", &M::zancount),
            field("commentcount", &M::commentcount),   field("userid", &M::userid),
            field("addtime", &M::addtime),             field("vod_id", &M::vod_id),
            field("title", &M::title),                 field("avatar", &M::avatar),
            field("number", &M::number),               field("is_zan", &M::is_zan),
            field("nickname", &M::nickname),           field("isvideo", &M::isvideo),
            field("is_ben", &M::is_ben),               field("isfav", &M::isfav),
            field("usernumber", &M::usernumber),       field("age", &M::age),
            field("gender", &M::gender),               field("guizhu", &M::guizhu),
            field("photoid", &M::photoid),             field("imgs", &M::imgs),
            field("imgs_thumb", &M::imgs_thumb)};
}

void DynamicContentModel::queryDynamicContentWithURL(const std::string& service, int64_t page,
                                                     const core::Json& findId, PageComplate complate) {
    core::Json parameters = {{"service", service}, {"pagesize", pageSize()}, {"page", page}};
    // Only a string or a number can be a find id; null or any other type leaves "findid" out of
    // the request altogether.
    const std::string find = findId.is_string() || findId.is_number() ? core::text::textFromJson(findId) : "";
    if (!find.empty()) parameters["findid"] = find;
    ServiceQuery::formPost(parameters, true,
                           [complate = std::move(complate)](const core::Json* data, const std::string&) {
                               if (!complate) return;
                               if (!data) return complate(std::nullopt);
                               complate(postsOfPage(*data));
                           });
}

DynamicContentModel::Posts DynamicContentModel::postsOfPage(const core::Json& data) {
    auto posts = FeedReplyList::modelsOfPage<DynamicContentModel>(data, static_cast<std::size_t>(pageSize()));
    for (const auto& post : posts) {
        // The two lists are cut separately, as their lengths may differ. The size test matters:
        // resize on a shorter list would pad it with empty entries.
        if (post->imgs.size() > kMaxPictures) post->imgs.resize(kMaxPictures);
        if (post->imgs_thumb.size() > kMaxPictures) post->imgs_thumb.resize(kMaxPictures);
    }
    return posts;
}

double DynamicContentModel::calculateTextHeight(std::string_view text) {
    using namespace dynamic_content_model_cpp;
    return StringHelpers::calculateTextHeightWithFont(text, ui::Font::systemFont(15),
                                                      screenWidth() - kLeadingColumn - kTrailingMargin);
}

double DynamicContentModel::headerViewHeight() {
    // Measures the title itself instead of going through textHeight, so the two cached values do
    // not depend on call order. A text height of 36 gives 80.
    if (headerViewHeight_ == 0) headerViewHeight_ = calculateTextHeight(title) + dynamic_content_model_cpp::kHeaderExtra;
    return headerViewHeight_;
}

double DynamicContentModel::textHeight() {
    if (textHeight_ == 0) textHeight_ = calculateTextHeight(title);
    return textHeight_;
}

double DynamicContentModel::contentHeight() {
    using namespace dynamic_content_model_cpp;
    if (contentHeight_ != 0) return contentHeight_;
    if (isvideo) {
        // A video without an address is laid out as a grid even with a single thumbnail: 109 on a
        // screen 375 wide, against 209 for a lone picture or a video with an address.
        contentHeight_ = video_address.empty() ? gridHeight(imgs_thumb.size()) : kSingleItemHeight;
    } else {
        contentHeight_ = imgs_thumb.size() == 1 ? kSingleItemHeight : gridHeight(imgs_thumb.size());
    }
    return contentHeight_;
}

void DynamicContentModel::likeWithComplate(std::function<void()> liked) {
    // A second tap while a like is pending is dropped, and its callback is never called.
    if (liking_) return;
    liking_ = true;
    HttpList::clickedStarWithDynamicId(photoid, [post = self<DynamicContentModel>(), liked = std::move(liked)](
                                                    bool success, const std::string& message) {
        // Cleared before the success test, so a refused like can be tried again.
        post->liking_ = false;
        HUDShow::showHudTipStr(message);
        if (!success) return;
        // The post is updated in place without a reload, and before liked runs, so the callback
        // reads the new count.
        post->is_zan = true;
        post->zancount = dynamic_content_model_cpp::raisedByOne(post->zancount);
        if (liked) liked();
    });
}

void DynamicContentModel::countNewComment() { commentcount = dynamic_content_model_cpp::raisedByOne(commentcount); }

uint64_t DynamicContentModel::video_timeCount(DurationAnswer answered) {
    // The callback is not kept on this path; the caller has to use the returned value, which is 0
    // when there is no playable video.
    if (video_timeCount_ != 0 || !hasPlayableVideo()) return video_timeCount_;
    if (answered) durationWaiters_.push_back(std::move(answered));
    // The waiter is queued before this test, so callers arriving during a read share its answer.
    if (readingDuration_) return 0;
    readingDuration_ = true;
    kits::MediaAsset::loadDuration(
        video_address, [weak = weakSelf<DynamicContentModel>()](auto duration) {
            // Only a weak reference is held, so a post released during the read is not kept alive
            // and its waiters go unanswered.
            auto post = weak.lock();
            if (!post) return;
            post->readingDuration_ = false;
            // A value of 900 at timescale 60 gives 15. A failed read or a zero timescale leaves 0,
            // which the waiters receive, and a later call reads again.
            if (duration && duration->timescale != 0) post->video_timeCount_ = duration->value / duration->timescale;
            // The list is emptied before the waiters run, so one that calls video_timeCount again
            // adds to a fresh list, not the one being walked.
            for (auto& waiter : std::exchange(post->durationWaiters_, {})) waiter(post->video_timeCount_);
        });
    return 0;
}

}  // namespace vyx
