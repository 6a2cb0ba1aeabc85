/*
 * Fetches a page of comments on a post, sends a new comment and measures comment rows. Both
 * requests answer later through a callback, which may be empty. Comment text stays percent-encoded
 * in the model and on the wire; it is decoded only for display, and the row height is measured
 * from that decoded form. The height is then kept in the model, so a later change of the text does
 * not alter it.
 */
#include "feed/model/DynamicCommentListModel.h"

#include "feed/model/FeedReplyList.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/ServiceQuery.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

ModelFieldList DynamicCommentListModel::fields() {
    using M = DynamicCommentListModel;
    return {field("userid", &M::userid),     field("guizhu", &M::guizhu),     field("avatar", &M::avatar),
            field("nickname", &M::nickname), field("addtime", &M::addtime),   field("touserid", &M::touserid),
            field("birthday", &M::birthday), field("gender", &M::gender),     field("age", &M::age),
            field("cont", &M::cont),         field("province", &M::province)};
}

void DynamicCommentListModel::queryDynamicCommentListWithId(const std::string& photoid, int64_t page,
                                                           ListComplate complate) {
    ServiceQuery::formPost({{"service", "App.Live.Dynamicsay"}, {"photoid", photoid}, {"pagesize", pageSize()},
                            {"page", page}},
                           false, [complate = std::move(complate)](const core::Json* data, const std::string&) {
                               // Tested first because calling an empty std::function throws.
                               if (!complate) return;
                               // Keeps a refused request (nullopt) distinct from a page without
                               // comments, which arrives as an empty vector.
                               if (!data) return complate(std::nullopt);
                               complate(FeedReplyList::modelsOfPage<DynamicCommentListModel>(
                                   *data, static_cast<std::size_t>(pageSize())));
                           });
}

void DynamicCommentListModel::addDynamicCommentWithDynamicId(const std::string& photoid, const std::string& publishUId,
                                                             const std::string& commentPublishUId,
                                                             const std::string& content, SuccessComplate complate) {
    const core::Json parameters = {{"service", "App.Live.Adddynamicsay"},
                                   {"photoid", photoid},
                                   {"photouserid", publishUId},
                                   {"cont", content},
                                   {"touser", commentPublishUId.empty() ? "0" : commentPublishUId}};
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, false, [complate = std::move(complate)](const HttpResponse& response) {
            // Two levels of failure: another HTTP status shows the tip here and ends the call,
            // while a 200 reply can still be refused in its body. For example, {"status": false,
            // "msg": "x"} gives complate(false, "x") and leaves showing the message to the caller.
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                if (complate) complate(false, response.message);
                return;
            }
            const core::Json& data = response.response;
            // A body that is not an object, or has no "status", counts as not done; a missing
            // "msg" likewise becomes an empty message.
            const bool done = data.is_object() && data.contains("status") && core::text::boolFromJson(data["status"]);
            const std::string message =
                data.is_object() && data.contains("msg") ? core::text::textFromJson(data["msg"]) : "";
            if (complate) complate(done, message);
        });
}

std::string DynamicCommentListModel::displayedContent() const {
    return StringHelpers::checkValidity(StringHelpers::decodeUTF_8(cont).value_or(""));
}

double DynamicCommentListModel::cellHeight() {
    // Zero means not measured yet, so setCellHeight(0) forces a new measurement. On a screen 375
    // wide the text wraps at 304, and a text height of 18 gives a row of 97.
    if (cellHeight_ == 0) {
        const double width = ui::Screen::mainScreen().bounds().width() - 71;
        cellHeight_ = StringHelpers::calculateTextHeightWithFont(displayedContent(), ui::Font::systemFont(15), width) + 79;
    }
    return cellHeight_;
}

}  // namespace vyx
