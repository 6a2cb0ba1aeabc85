/*
 * Builds the icon buttons and the message pill as tagged subviews and turns their taps into
 * delegate calls. The factory picks the first icon set from terType, and addStore later picks
 * another; both go through initializeUserInterface, which replaces the views tag by tag and keeps
 * the list in iconNames_. Tags follow list positions, so the tag of one icon can differ between
 * two builds. Taps travel from a button's handler through a weak reference to the bar, and from
 * there to the delegate.
 */
#include "liveroom/overlays/LiveRoomToolBarView.h"

#include <algorithm>

#include "foundation/helpers/HexString.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_tool_bar_view_cpp {

constexpr double kIconSide = 40;
constexpr double kIconStep = 45;
constexpr double kPillHeight = 35;
constexpr int kStaleFifthTag = LiveRoomToolBarView::kFirstToolTag + 4;

// Gives no icons for a terType that is neither audience nor anchor; the bar then holds the pill
// alone, at its full width less 20 points.
std::vector<std::string> creationIcons(int terType) {
    if (terType == kAudienceTer) {
        return {"liveRoom_icon_close", "liveRoom_icon_share", "liveRoom_icon_more", "liveRoom_icon_gift"};
    }
    if (terType == kAnchorTer) return {"liveRoom_icon_close", "liveRoom_icon_share", "liveRoom_icon_more"};
    return {};
}

void removeSubviewWithTag(ui::View& bar, int tag) {
    // The tag search can return the bar itself, which must not be taken out of its own parent.
    if (auto old = bar.viewWithTag(tag); old && old.get() != &bar) old->removeFromSuperview();
}

}  // namespace live_room_tool_bar_view_cpp

std::shared_ptr<LiveRoomToolBarView> LiveRoomToolBarView::initWithFrame(const ui::Rect& frame, int terType) {
    auto bar = std::make_shared<LiveRoomToolBarView>(frame, terType);
    // Building waits until the shared pointer exists, because the tap handlers are made from
    // weakSelf and self().
    bar->initializeUserInterface(live_room_tool_bar_view_cpp::creationIcons(terType));
    return bar;
}

LiveRoomToolBarView::LiveRoomToolBarView(const ui::Rect& frame, int terType) : BasisView(frame), terType_(terType) {}

int LiveRoomToolBarView::tagOfIcon(const std::string& iconName) const {
    auto found = std::find(iconNames_.begin(), iconNames_.end(), iconName);
    // The tag is the position plus 10001: the gift is 10004 in a four-icon bar but 10005 behind
    // the store, so look it up again after a rebuild.
    return found == iconNames_.end() ? 0 : kFirstToolTag + static_cast<int>(found - iconNames_.begin());
}

void LiveRoomToolBarView::initializeUserInterface(const std::vector<std::string>& iconNames) {
    using namespace live_room_tool_bar_view_cpp;
    iconNames_ = iconNames;
    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    const double height = bounds().height();
    const auto count = static_cast<double>(iconNames.size());
    auto weak = weakSelf<LiveRoomToolBarView>();

    for (std::size_t i = 0; i < iconNames.size(); ++i) {
        const int tag = kFirstToolTag + static_cast<int>(i);
        removeSubviewWithTag(*this, tag);
        // On a 375-point screen the first icon starts at 375 - 45 = 330 and the second at 285,
        // which leaves 5 points between the 40-point buttons.
        auto button = BasisButton::create(ui::ButtonType::Custom, {screenWidth - kIconStep * static_cast<double>(i + 1),
                                                                   (height - kIconSide) / 2, kIconSide, kIconSide});
        const auto image = ui::Image::named(iconNames[i]);
        // One image serves all three states, so a press or a selection does not swap the picture.
        for (auto state : {ui::ControlState::Normal, ui::ControlState::Highlighted, ui::ControlState::Selected}) {
            button->setImage(image, state);
        }
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        button->setTag(tag);
        // The bar owns the button and the button its handler, so a strong capture of the bar would
        // keep both alive forever.
        button->addTarget(
            self(), [weak, tag](ui::Control&) {
                if (auto bar = weak.lock()) bar->toolButtonClicked(tag);
            },
            ui::ControlEvent::TouchUpInside);
        addSubview(button);
    }
    // A bar rebuilt from five icons to four must not keep the old fifth one.
    if (iconNames.size() == 4) removeSubviewWithTag(*this, kStaleFifthTag);

    // The pill's width depends on the number of icons, so each build makes a new one; a pointer
    // taken earlier from messageButton() then refers to a removed button.
    removeSubviewWithTag(*this, kMessageButtonTag);
    auto pill = BasisButton::create(ui::ButtonType::Custom, {10, (height - kPillHeight) / 2,
                                                             bounds().width() - 20 - kIconStep * count, kPillHeight});
    // Only a width of exactly 320 gets the shorter text. The leading spaces keep the left-aligned
    // title off the rounded end.
    pill->setTitle(screenWidth == 320 ? "   说点什么.." : "   对TA说点什么吧..", ui::ControlState::Normal);
    pill->setTitleColor(HexString::colorWithHexString("FFFFFF"), ui::ControlState::Normal);
    pill->setTitleFont(ui::Font::systemFont(14));
    pill->setBackgroundColor(ui::Color::black().withAlpha(0.2));
    pill->layer()->setCornerRadius(kPillHeight / 2);
    pill->setClipsToBounds(true);
    pill->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    pill->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    pill->setTag(kMessageButtonTag);
    pill->addTarget(
        self(), [weak](ui::Control&) {
            if (auto bar = weak.lock()) bar->messageButtonClicked();
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(pill);
}

void LiveRoomToolBarView::addStore(bool hasStore) {
    std::vector<std::string> icons = {"liveRoom_icon_close", "liveRoom_icon_share", "liveRoom_icon_more"};
    // The store goes in before the gift and takes tag 10004. On the anchor side hasStore changes
    // nothing.
    if (hasStore && terType_ == kAudienceTer) icons.push_back("liveRoom_icon_store");
    icons.push_back("liveRoom_icon_gift");
    initializeUserInterface(icons);
}

// Searches the direct subviews and gives nullptr until the interface has been built.
std::shared_ptr<BasisButton> LiveRoomToolBarView::messageButton() const {
    for (const auto& view : subviews()) {
        if (view->tag() == kMessageButtonTag) return std::dynamic_pointer_cast<BasisButton>(view);
    }
    return nullptr;
}

void LiveRoomToolBarView::toolButtonClicked(int tag) {
    if (auto delegate = this->delegate()) delegate->toolBarWithClickedToolDetailId(*this, tag);
}

void LiveRoomToolBarView::messageButtonClicked() {
    auto pill = messageButton();
    if (auto delegate = this->delegate(); delegate && pill) delegate->toolBarWithOpenMessageBtn(*this, *pill);
}

}  // namespace vyx
