#include "liveroom/overlays/LiveRoomMenuView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/popups/PopupHelper.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_menu_view_cpp {

std::vector<LiveRoomMenuView::Item> itemsFor(int terType) {
    if (terType == kAudienceTer) {
        return {
            {"转盘抽奖", "liveRoom_icon_menu_turntable", "liveRoom_icon_menu_turntable", false, ""},
            {"礼物特效", "liveRoom_icon_menu_giftresultoff", "liveRoom_icon_menu_giftresultopen", false,
             "giftResultSwitchEvents"},
            {"礼物音乐", "liveRoom_icon_menu_giftmusicoff", "liveRoom_icon_menu_giftmusicopen", false,
             "giftMusicSwitchEvents"},
        };
    }
    if (terType == kAnchorTer) {
        return {
            {"管理员", "liveRoom_icon_menu_admin", "liveRoom_icon_menu_admin", false, "openLiveRoomAdminList"},
            {"切换摄像头", "liveRoom_icon_menu_changePhoto", "liveRoom_icon_menu_changePhoto", false,
             "changePhoneCamera"},
            {"美颜参数", "liveRoom_icon_menu_beauty", "liveRoom_icon_menu_beauty", false, "setBeauty"},
            {"闪光灯", "liveRoom_icon_menu_flashoff", "liveRoom_icon_menu_flashopen", false, "openPhoneFlash"},
            {"礼物音乐", "liveRoom_icon_menu_giftmusicoff", "liveRoom_icon_menu_giftmusicopen", false,
             "giftMusicSwitchEvents"},
            {"连麦PK", "liveRoom_icon_menu_pk", "liveRoom_icon_menu_pk", false, "selectPK"},
            {"萌趣贴纸", "liveRoom_icon_menu_Sticker", "liveRoom_icon_menu_Sticker", false, "addSticker"},
        };
    }
    return {};
}

// Two rows of items need the taller sheet; the notched phone adds its bottom inset.
double menuHeight(std::size_t itemCount) {
    const double inset = NotchedPhone::isNotchedPhone() ? 34 : 0;
    return (itemCount > 4 ? 280 : 200) + inset;
}

const char* fontKeyFor(int terType) {
    return terType == kAnchorTer ? kAnchorUserSelectCharRoomFontsIdx : kAudienceUserSelectChatRoomFontsIdx;
}

}  // namespace live_room_menu_view_cpp

std::shared_ptr<LiveRoomMenuView> LiveRoomMenuView::initWithTer(int terType) {
    return std::make_shared<LiveRoomMenuView>(terType);
}

LiveRoomMenuView::LiveRoomMenuView(int terType)
    : terType_(terType), menuListContents_(live_room_menu_view_cpp::itemsFor(terType)) {
    setFrame({0, 0, ui::Screen::mainScreen().bounds().width(),
              live_room_menu_view_cpp::menuHeight(menuListContents_.size())});
}

int LiveRoomMenuView::audienceSelectFontIdx() {
    return static_cast<int>(store::UserDefaults::standard().integerForKey(kAudienceUserSelectChatRoomFontsIdx));
}

int LiveRoomMenuView::anchorSelectFontIdx() {
    return static_cast<int>(store::UserDefaults::standard().integerForKey(kAnchorUserSelectCharRoomFontsIdx));
}

void LiveRoomMenuView::showMenuView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomMenuView::menuItemClicked(std::size_t index) {
    if (index >= menuListContents_.size()) return;
    auto& item = menuListContents_[index];
    item.select = !item.select;
    if (item.method.empty()) {
        HUDShow::showHudTipStr("该功能暂未开放", self<ui::View>());
        return;
    }
    if (auto delegate = this->delegate()) delegate->menuViewWithUserSelectMenuMehtod(*this, item.method);
}

void LiveRoomMenuView::userSelectFontIdx(int fontIdx) {
    auto& defaults = store::UserDefaults::standard();
    defaults.setInteger(fontIdx, live_room_menu_view_cpp::fontKeyFor(terType_));
    defaults.synchronize();
    if (auto delegate = this->delegate()) delegate->menuViewWithUserSelectFontIdx(*this, fontIdx);
}

}  // namespace vyx
