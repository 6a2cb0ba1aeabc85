// The frame dispatcher: what each frame the room server sends does to the room's records
// and overlays. Steps that touch the views run "later", posted to the main queue in arrival
// order; those that keep the room's records straight run at once.
#include <unordered_map>

#include "anchor/pk/AnchorPKEndModel.h"
#include "anchor/pk/AnchorPKModel.h"
#include "anchor/pk/AnchorPKScheduleModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "gifts/records/ReceiveGiftModel.h"
#include "liveroom/audience/AudienceTerLiveFinishVC.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/controller/LiveRoomLayout.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace basis_live_vc_dispatcher_cpp {

constexpr double kPKLayoutDuration = 0.2;
// Speeds run from 50 up to 50 + 100; barrageSpeed draws one for each line so that lines drift
// apart.
constexpr double kBarrageMinSpeed = 50;
constexpr double kBarrageSpeedRange = 100;
// Rich barrage lines walk this far above the tool bar.
constexpr double kRichBarrageRise = 230;
// Values of the type field in a "p" frame, as receivePK tells them apart. Types 4 and 7 are
// handled alike, and a value not named here is ignored.
constexpr int kPKConnectionEnded = 4;
constexpr int kMicConnectionEnded = 7;
constexpr int kPKStarted = 5;
constexpr int kPKResult = 6;
constexpr int kPKOver = 12;

// The ending may stand anywhere in the text, so "car.svga?v=2" counts as an effect, but the match
// is case-sensitive and "car.SVGA" does not.
bool isEffectPackage(const std::string& gifflash) {
    return gifflash.find(".swf") != std::string::npos || gifflash.find(".svga") != std::string::npos;
}

// The phone platform's orange (1, 0.5, 0), as the renderer takes colours.
constexpr const char* kBarrageTextColor = "#FF8000";

ui::Rect fullScreen() {
    return ui::Screen::mainScreen().bounds();
}

}  // namespace basis_live_vc_dispatcher_cpp

// Handles one frame: drop it if it speaks for another room, update the heat, then run the step its
// type names. The heat comes before the lookup because a frame of any type may carry it.
void BasisLiveVC::liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) {
    namespace here = basis_live_vc_dispatcher_cpp;
    if (!message) return;
    // A client still open for a room this screen has left (its replacement is on the way)
    // speaks for the old room.
    if (!speaksForShownRoom()) return;
    const core::Json& data = message->data;
    if (data.is_object() && data.contains("heat")) {
        roomDetailView()->updateLiveHot(core::text::textFromJson(data["heat"]));
    }
    // Received types, compared as exact text; any other type only shows its heat.
    using Step = void (BasisLiveVC::*)(const core::Json& data);
    // Built on the first call and shared by all rooms, since it holds member pointers and no
    // object. A new frame type needs an entry here and a method with the same signature.
    static const std::unordered_map<std::string, Step> table = {
        {"d", &BasisLiveVC::receiveGift},
        {"j", &BasisLiveVC::receiveJoin},
        {"b", &BasisLiveVC::receiveChat},
        {"g", &BasisLiveVC::receiveTip},
        {"a", &BasisLiveVC::receiveShow},
        {"upponit", &BasisLiveVC::receivePoints},
        {"ranking", &BasisLiveVC::receiveRanking},
        {"deluser", &BasisLiveVC::receiveUserLeft},
        {"o", &BasisLiveVC::receiveKickOut},
        {"upuser", &BasisLiveVC::receiveUserFieldChanged},
        {"p", &BasisLiveVC::receivePK},
        {"pksendgift", &BasisLiveVC::receivePKPoints},
        {"roomout", &BasisLiveVC::receiveRoomOut},
        {"upuserprice", &BasisLiveVC::receiveBalance},
        {"okliu", &BasisLiveVC::receivePKLayout},
    };
    const auto step = table.find(message->type);
    if (step == table.end()) return;
    // The client that brought the frame is remembered while its step runs, so that the step can
    // pass it to later(). It is cleared afterwards so that the room does not hold on to a client
    // it has since replaced.
    dispatchingClient_ = wsTool_;
    (this->*(step->second))(data);
    dispatchingClient_.reset();
}

bool BasisLiveVC::speaksForShownRoom() const {
    // Without a client or an anchor record there is nothing to compare, and the frame is let
    // through. A client opened for 10086 while the screen shows 10010 gives false.
    return !(wsTool_ && anchorInfoModel_ && wsToolRoomNumber_ != anchorInfoModel_->usernumber);
}

// Posts a view step that runs only if the room still exists and still uses the same open client. A
// swipe or an exit between arrival and execution therefore cancels the step, and a step can rely
// on the room it was meant for.
void BasisLiveVC::later(std::shared_ptr<LiveRoomWSTool> client, std::function<void(BasisLiveVC&)> step) {
    core::mainQueue().async(
        [weak = weakSelf<BasisLiveVC>(), client = std::move(client), step = std::move(step)] {
            auto self = weak.lock();
            // Both tests are needed: the first catches a client that was replaced, the second one
            // that was closed but is still stored. A null client passes if the room has none
            // either.
            if (!self || self->wsTool_ != client || (client && client->isClosed())) return;
            step(*self);
        });
}

void BasisLiveVC::receiveGift(const core::Json& data) {
    auto gift = ReceiveGiftModel::modelWithDictionary(data);
    // The gift line is shown at once, while the full-screen effect waits in the queue with its own
    // copy of the gift as JSON.
    giftShowView()->insertNewGiftWithModel(gift);
    if (gift->giftinfo && basis_live_vc_dispatcher_cpp::isEffectPackage(gift->giftinfo->gifflash)) {
        later(dispatchingClient_, [effect = gift->modelToJSONObject()](BasisLiveVC& self) {
            // With no effect view made, the effect is dropped rather than a view being created for
            // it.
            if (!self.giftEffectView_) return;
            self.superView()->bringSubviewToFront(self.giftEffectView_);
            self.giftEffectView_->playgame(effect);
        });
    }
    lowerOwnPacksackGift(*gift);
}

// The backpack gift comes back in the room's gift frame once given: the panel (when the
// viewer has made it) holds that many fewer.
void BasisLiveVC::lowerOwnPacksackGift(const ReceiveGiftModel& gift) {
    // Action 1 marks a gift given from the backpack; other gifts leave the panel alone.
    if (!giftView_ || !gift.giftinfo || core::text::integerValue(gift.action) != 1) return;
    // An empty id is refused first, because it would match a login that has no id either and lower
    // the wrong count.
    if (gift.userid.empty() || gift.userid != UserInfo::sharedUserInfo()->userid) return;
    const int64_t given = core::text::integerValue(gift.giftnum);
    // A count that is missing, zero or negative is taken as one gift: "3" lowers the panel by 3,
    // "0" by 1.
    giftView_->updatePacksackGiftNumWithpacksackId(gift.giftinfo->giftid, given > 0 ? given : 1);
}

void BasisLiveVC::receiveJoin(const core::Json& data) {
    auto user = JoinUserModel::modelWithDictionary(data);
    // The viewer's own record is stored at once, so that an "upuser" frame right behind this one
    // changes it and not an empty record.
    if (!user->userid.empty() && user->userid == UserInfo::sharedUserInfo()->userid) joinUserModel_ = user;
    later(dispatchingClient_, [user](BasisLiveVC& self) { self.roomDetailView()->userJoinLiveRoom(user); });
    {
        // The lock covers just the list change and is released before more work is posted.
        std::lock_guard lock(allOnlineUserContentsLock_);
        allOnlineUserContents_.join(user);
    }
    // Most of the work is done by now; a user without a mount record gets no entrance effect.
    if (!user->car.is_object()) return;
    // The mount's entrance: a gift record that holds only the mount's effect.
    auto entrance = ReceiveGiftModel::create();
    // Wrapping the mount in a gift record lets playgame treat it like a gift's effect.
    entrance->giftinfo = ReceiveGiftInfoModel::modelWithDictionary(user->car);
    later(dispatchingClient_, [effect = entrance->modelToJSONObject()](BasisLiveVC& self) {
        if (self.giftEffectView_) self.giftEffectView_->playgame(effect);
    });
}

void BasisLiveVC::receiveChat(const core::Json& data) {
    auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(data);
    // A notice line closes an open popup immediately, before the line itself reaches the chat.
    if (line->type == LiveRoomChatMessageDetailModel::kNoticeLine) PopupHelper::sharedInstance()->dismissContentView();
    // Decided on arrival, against the anchor of the room that sent it. The empty check keeps a
    // line without a user from passing as the host's.
    line->isHost = !line->userid.empty() && anchorInfoModel_ && line->userid == anchorInfoModel_->userid;
    later(dispatchingClient_, [line](BasisLiveVC& self) { self.chatMessageView()->insertMessageWithModel(line); });
}

void BasisLiveVC::receiveTip(const core::Json& data) {
    auto line = LiveRoomChatMessageDetailModel::create();
    // Only the tip text is taken from the frame; a missing tip gives a system line with no text.
    line->sendmsg = core::json::textOrEmpty(data, "tip");
    line->type = LiveRoomChatMessageDetailModel::kSystemLine;
    later(dispatchingClient_, [line](BasisLiveVC& self) { self.chatMessageView()->insertMessageWithModel(line); });
}

void BasisLiveVC::receiveShow(const core::Json& data) {
    auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(data);
    // Three displays share this frame: 1 is a rich barrage line, 2 a plain one, 3 the gift show
    // strip. Other types are ignored.
    switch (line->type) {
        case 1:
            later(dispatchingClient_, [line](BasisLiveVC& self) {
                // Marked before the descriptor is built, as the sprite receives this same shared
                // line.
                line->isBarrage = true;
                self.renderer()->receive(self.sendUserJoinBarrageWithContent(line));
            });
            break;
        case 2:
            // The data is copied into the step because the reference is good only during the call.
            // The plain barrage passes the raw frame on, so its sprite picks its own fields.
            later(dispatchingClient_, [data](BasisLiveVC& self) { self.renderer()->receive(self.sendCommonBarrageWithContent(data)); });
            break;
        case 3:
            later(dispatchingClient_, [line](BasisLiveVC& self) {
                line->isGiftShow = true;
                self.giftNTSView()->setGiftShowModel(line);
            });
            break;
        default:
            break;
    }
}

void BasisLiveVC::receivePoints(const core::Json& data) {
    // Points name their room, and a frame that names another one is skipped even when it comes
    // through this room's client.
    if (!anchorInfoModel_ || core::json::textOrEmpty(data, "roomnumber") != anchorInfoModel_->usernumber) return;
    later(dispatchingClient_, [points = core::json::textOrEmpty(data, "ponit")](BasisLiveVC& self) {
        self.pointView()->setTodayPoint(points);
    });
}

// The room's own list follows the bar's, so that both let the same lowest contributor go
// once they are full.
void BasisLiveVC::receiveRanking(const core::Json& data) {
    auto user = JoinUserModel::modelWithDictionary(data);
    {
        // The list is updated on arrival and the bar in its posted step, so the two agree once the
        // queue has caught up.
        std::lock_guard lock(allOnlineUserContentsLock_);
        allOnlineUserContents_.updateCost(user->userid, user->cost);
    }
    later(dispatchingClient_, [user](BasisLiveVC& self) {
        self.roomDetailView()->uploadUserCost(user);
    });
}

void BasisLiveVC::receiveUserLeft(const core::Json& data) {
    const auto userId = core::json::textOrEmpty(data, "userid");
    {
        std::lock_guard lock(allOnlineUserContentsLock_);
        // Removing a user the list does not hold ends here, so a repeated "deluser" for the same
        // id does not reach the bar twice.
        if (!allOnlineUserContents_.remove(userId)) return;
    }
    later(dispatchingClient_, [userId](BasisLiveVC& self) { self.roomDetailView()->userLeaveLiveRoom(userId); });
}

void BasisLiveVC::receiveKickOut(const core::Json& data) {
    later(dispatchingClient_, [message = core::json::textOrEmpty(data, "msg")](BasisLiveVC& self) {
        // The reason is shown before the room is left, and both wait for the queue so that earlier
        // frames finish first.
        HUDShow::showFailTipStr(message);
        self.quitCurrentLiveRoomWithDismissVC(true);
    });
}

// With no room record yet the change lands on an empty one, which grants no admin rights.
void BasisLiveVC::receiveUserFieldChanged(const core::Json& data) {
    const auto key = core::json::textOrEmpty(data, "key");
    const auto value = core::json::textOrEmpty(data, "value");
    // An empty value is ignored, so this frame can set a field but not clear it.
    if (key.empty() || value.empty()) return;
    // The record is turned into JSON, changed in one field and read back, so the server can name a
    // field by its text key. This makes a new record; steps already queued with the old one still
    // see it unchanged.
    auto record = joinUserModel_ ? joinUserModel_->modelToJSONObject() : core::Json::object();
    record[key] = value;
    joinUserModel_ = JoinUserModel::modelWithDictionary(record);
}

void BasisLiveVC::receivePK(const core::Json& data) {
    namespace here = basis_live_vc_dispatcher_cpp;
    // The frame is parsed inside the step from a copy, since two of its types read the same data
    // as different records.
    later(dispatchingClient_, [data](BasisLiveVC& self) {
        auto pk = AnchorPKModel::modelWithDictionary(data);
        switch (core::text::integerValue(pk->type)) {
            case here::kPKConnectionEnded:
            case here::kMicConnectionEnded:
                self.pkScheduleView()->hidePKPlanView();
                self.pkObjectView()->hidePKObjectView();
                // The player listens for its size by notification, and the full-screen rectangle
                // undoes the smaller picture set by receivePKLayout.
                core::NotificationCenter::defaultCenter().post(LiveRoomAudienceUpdatePlayerSizeNTSName, nullptr,
                                                               ui::toString(here::fullScreen()));
                break;
            case here::kPKStarted:
                self.pkScheduleView()->showPKPlanViewWithCurrentAnchorUserId(
                    self.anchorInfoModel_ ? self.anchorInfoModel_->userid : "", pk->time);
                break;
            case here::kPKResult:
                // The result is read from the whole frame again, because the end record takes
                // other fields than the general one.
                self.pkScheduleView()->receivePKEndWithModel(AnchorPKEndModel::modelWithDictionary(data));
                break;
            case here::kPKOver:
                // Type 12 takes away just the plan view. The opponent's view and the reduced
                // picture stay until type 4 or 7 arrives.
                self.pkScheduleView()->hidePKPlanView();
                break;
            default:
                break;
        }
    });
}

void BasisLiveVC::receivePKPoints(const core::Json& data) {
    later(dispatchingClient_, [data](BasisLiveVC& self) {
        self.pkScheduleView()->changeAnchorPKValue(AnchorPKScheduleModel::modelWithDictionary(data));
    });
}

// The show is over: the anchor's screen closes; a viewer leaves the room (which takes down
// the room's sheets) and sees the show-ended page over it. Leaving closes the client, so a
// second "roomout" already on its way does nothing.
void BasisLiveVC::receiveRoomOut(const core::Json& /*data*/) {
    later(dispatchingClient_, [](BasisLiveVC& self) {
        // The anchor's branch returns early so that the show-ended page opens for viewers alone.
        if (self.isLiveTer() == kAnchorTer) {
            self.quitCurrentLiveRoomWithDismissVC(true);
            return;
        }
        self.quitCurrentLiveRoomWithDismissVC(false);
        auto finish = AudienceTerLiveFinishVC::create();
        finish->setAnchorInfoModel(self.anchorInfoModel_);
        self.todoViewControllerWithTargetVC(finish);
    });
}

// The balance belongs to the login that joined the room; a frame without whole coins in it
// (absent, null, a list, "12.7" ...) leaves the stored one as it is.
void BasisLiveVC::receiveBalance(const core::Json& data) {
    if (!data.is_object() || data.empty()) return;
    // The login is captured on arrival. If another user signs in before the step runs, the balance
    // is still stored under the login it was sent for.
    later(dispatchingClient_, [data, joined = wsToolLogin_](BasisLiveVC& self) {
        // A missing status reads as null and then as not paid. A type of 1 without payment closes
        // the gift panel, while the balance below is stored either way.
        const bool paid = core::text::boolFromJson(data.value("status", core::Json()));
        if (core::text::integerFromJson(data.value("type", core::Json())) == 1 && !paid) self.giftView()->hideGiftView();
        const auto balance = data.find("balance");
        if (balance != data.end()) UserInfo::storeServerBalance(joined, *balance);
    });
}

// Runs at once, not through later(), so the resize notice, the opponent's view and the chat move
// happen in one go. The dispatcher has already checked that the frame is for the shown room.
void BasisLiveVC::receivePKLayout(const core::Json& data) {
    namespace here = basis_live_vc_dispatcher_cpp;
    auto pk = AnchorPKModel::modelWithDictionary(data);
    // The layout depends on whether the password label is showing, so it is worked out for each
    // frame and not kept.
    const auto layout = LiveRoomLayout::forMainScreen(showsPasswordLabel());
    const double pictureTop = pkShowView_Y();
    core::NotificationCenter::defaultCenter().post(
        LiveRoomAudienceUpdatePlayerSizeNTSName, nullptr,
        ui::toString(ui::Rect{0, pictureTop, layout.superView.width(), layout.pkPictureHeight}));
    pkObjectView()->showPKObjectViewWithPKModel(pk);
    // The block borrows the local layout, so it has to run before this function returns.
    ui::animate(here::kPKLayoutDuration, [this, &layout, pictureTop] {
        auto frame = chatMessageView()->frame();
        // The chat starts 3 points under the picture and reaches down to the tool bar. The top is
        // set first because the height subtracts it: with a picture from 130 that is 280 high, the
        // top is 413, and on a 667 high view with a 50 high bar and no inset 204 remain.
        frame.origin.y = pictureTop + layout.pkPictureHeight + 3;
        frame.size.height =
            layout.superView.height() - layout.bottomInset - toolBarView()->frame().height() - frame.origin.y;
        chatMessageView()->setFrame(frame);
        // The last view brought forward lies on top, so the order here leaves the banners above
        // the gift lines, and those above the gift show strip.
        superView()->bringSubviewToFront(giftNTSView());
        superView()->bringSubviewToFront(giftShowView());
        superView()->bringSubviewToFront(bannerScrollView());
    });
}

double BasisLiveVC::barrageSpeed() {
    // The draw is at least 0 and below 1, so 0.25 gives 75 and the speed stays under 150.
    const double r = std::uniform_real_distribution<double>(0, 1)(barrageRandom_);
    return basis_live_vc_dispatcher_cpp::kBarrageMinSpeed + basis_live_vc_dispatcher_cpp::kBarrageSpeedRange * r;
}

kits::BarrageDescriptor BasisLiveVC::sendCommonBarrageWithContent(const core::Json& content) {
    // The frame's data goes in whole under "otherParams", and no chat line is attached; the
    // user-join barrage below does the reverse.
    return {"OrdinaryBarrageSprite",
            {{"textColor", basis_live_vc_dispatcher_cpp::kBarrageTextColor},
             {"speed", barrageSpeed()},
             {"direction", 1},
             {"side", 1},
             {"otherParams", content}},
            nullptr,
            {}};
}

kits::BarrageDescriptor BasisLiveVC::sendUserJoinBarrageWithContent(
    const std::shared_ptr<LiveRoomChatMessageDetailModel>& line) {
    const auto layout = LiveRoomLayout::forMainScreen(showsPasswordLabel());
    const double screenHeight = ui::Screen::mainScreen().bounds().height();
    // "newHeight" is measured from the top of the screen: 667 high with a 50 high tool bar and no
    // inset gives 667 - 50 - 230 = 387. The line travels beside the parameters as an object, so
    // the sprite shares it with the caller.
    return {"UserJoinBarrageSprite",
            {{"speed", barrageSpeed()},
             {"direction", 1},
             {"side", 1},
             {"newHeight", screenHeight - layout.bottomInset - toolBarView()->frame().height() -
                               basis_live_vc_dispatcher_cpp::kRichBarrageRise}},
            line,
            {}};
}

}  // namespace vyx
