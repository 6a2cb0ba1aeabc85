#pragma once
// One comment on a feed post, as the server keeps it: the commenter, the time as display
// text, and the text percent-encoded (UTF-8), which the row decodes for display. The class
// also asks the server for a page of a post's comments and adds a comment.
//
//   DynamicCommentListModel::queryDynamicCommentListWithId(photoid, page, [weak](auto comments) { ... });
//   DynamicCommentListModel::addDynamicCommentWithDynamicId(photoid, publisherId, replyTo,
//       StringHelpers::encryptUTF_8(typed), [](bool ok, const std::string& message) { ... });
//
// Threading: main thread only; answers arrive on the main queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class DynamicCommentListModel : public Model<DynamicCommentListModel> {
public:
    using Ptr = std::shared_ptr<DynamicCommentListModel>;
    using Comments = std::vector<Ptr>;
    // A page of comments, or nothing when the server refused it (its message shown).
    using ListComplate = std::function<void(std::optional<Comments>)>;
    using SuccessComplate = std::function<void(bool success, const std::string& message)>;

    std::string userid;
    std::string guizhu;
    std::string avatar;
    std::string nickname;
    std::string addtime;
    std::string touserid;
    std::string birthday;
    std::string gender;
    std::string age;
    std::string cont;
    std::string province;

    static ModelFieldList fields();
    static int pageSize() { return 25; }

    // "App.Live.Dynamicsay" with "photoid", "pagesize" 25 and "page", without the indicator.
    // At most 25 comments of a reply are kept.
    static void queryDynamicCommentListWithId(const std::string& photoid, int64_t page, ListComplate complate);
    // "App.Live.Adddynamicsay" with "photoid", "photouserid", "cont" (already encoded) and
    // "touser" (the reply target, "0" when empty), without the indicator. A refused reply shows
    // its message and answers NO; a 200 reply answers its "status" and "msg" without a tip.
    static void addDynamicCommentWithDynamicId(const std::string& photoid, const std::string& publishUId,
                                               const std::string& commentPublishUId, const std::string& content,
                                               SuccessComplate complate);

    // The text as the user typed it; empty when the stored form does not decode.
    std::string displayedContent() const;
    // The row's height: the displayed text in 15 pt within screen width - 71, plus 79,
    // measured once and kept.
    double cellHeight();
    void setCellHeight(double height) { cellHeight_ = height; }

private:
    double cellHeight_ = 0;
};

}  // namespace vyx
