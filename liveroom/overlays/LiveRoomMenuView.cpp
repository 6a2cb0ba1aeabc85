/*
 * Builds the bottom sheet of a live room, a grid of entries chosen by the screen's side above a
 * slider for the chat text size. A tap flips the entry, reloads its cell and passes the entry's
 * method name to the delegate, or shows a tip if that name is empty. A slider move restyles the
 * caption, stores the index under the side's own key and then tells the delegate. The constructor
 * and the static getters read that index back and accept only 0 to 3.
 */
#include "liveroom/overlays/LiveRoomMenuView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "platform/core/Text.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_menu_view_cpp {

constexpr double kCornerRadius = 8;
constexpr double kCaptionHeight = 15;
constexpr double kSliderHeight = 50;
constexpr double kSliderMargin = 20;

// The last field is the operation's name, which reaches the delegate as plain text, so renaming an
// operation means changing it here too. The viewer gets three entries, the anchor seven and any
// other side none; the count also decides the heights below.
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
    // The viewer's three entries give 200 and the anchor's seven 280, or 314 with the inset.
    const double inset = NotchedPhone::isNotchedPhone() ? 34 : 0;
    return (itemCount > 4 ? 280 : 200) + inset;
}

// One row needs 70 plus the insets of 20 above and below, which is 110; two rows need 140 plus 20
// between them plus 40, which is 200. The limit of four must match the one in menuHeight and the
// four columns of the layout.
double gridHeight(std::size_t itemCount) {
    return itemCount > 4 ? 200 : 110;
}

// The constructor and the slider both get their key here, so what one side stores is what it reads
// back.
const char* fontKeyFor(int terType) {
    return terType == kAnchorTer ? kAnchorUserSelectCharRoomFontsIdx : kAudienceUserSelectChatRoomFontsIdx;
}

int storedFontIdx(const char* key) {
    const int64_t stored = store::UserDefaults::standard().integerForKey(key);
    // The range is checked on the 64-bit value before it is narrowed; otherwise 4294967297 could
    // turn into a valid looking 1. Anything outside 0 to 3 falls back to 0.
    return stored >= 0 && stored <= 3 ? static_cast<int>(stored) : 0;
}

}  // namespace live_room_menu_view_cpp

std::shared_ptr<LiveRoomMenuView> LiveRoomMenuView::initWithTer(int terType) {
    auto menu = std::make_shared<LiveRoomMenuView>(terType);
    menu->initializeUserInterface();
    return menu;
}

LiveRoomMenuView::LiveRoomMenuView(int terType)
    : terType_(terType),
      menuListContents_(live_room_menu_view_cpp::itemsFor(terType)),
      currentFontValue_(live_room_menu_view_cpp::storedFontIdx(live_room_menu_view_cpp::fontKeyFor(terType))) {
    // The frame is set before initializeUserInterface runs, which takes the width of the caption
    // and the slider from the bounds.
    setBackgroundColor(ui::Color::whiteColor());
    setFrame({0, 0, ui::Screen::mainScreen().bounds().width(),
              live_room_menu_view_cpp::menuHeight(menuListContents_.size())});
}

// The four sizes answer to the indexes 0 to 3 that the range checks let through; a shorter list
// would be read past its end.
std::vector<std::string> LiveRoomMenuView::audienceFontNumContents() {
    return {"14", "15", "16", "17"};
}

std::vector<std::string> LiveRoomMenuView::anchorFontNumContents() {
    return {"14", "15", "16", "17"};
}

// Reads the store at each call, so it gives the latest choice without needing a menu object.
int LiveRoomMenuView::audienceSelectFontIdx() {
    return live_room_menu_view_cpp::storedFontIdx(kAudienceUserSelectChatRoomFontsIdx);
}

int LiveRoomMenuView::anchorSelectFontIdx() {
    return live_room_menu_view_cpp::storedFontIdx(kAnchorUserSelectCharRoomFontsIdx);
}

int LiveRoomMenuView::validFontIdx(int fontIdx) {
    return fontIdx >= 0 && fontIdx <= 3 ? fontIdx : 0;
}

// Index 2 picks "16" and gives a 16-point font; an index such as -1 or 4 is turned into 0 first
// and gives 14.
ui::Font LiveRoomMenuView::chatFont(int terType, int fontIdx) {
    const auto sizes = terType == kAnchorTer ? anchorFontNumContents() : audienceFontNumContents();
    return ui::Font::systemFont(core::text::doubleValue(sizes[validFontIdx(fontIdx)]), ui::FontWeight::Medium);
}

void LiveRoomMenuView::initializeUserInterface() {
    using namespace live_room_menu_view_cpp;
    Corners::cutCornerWithRadius(self<ui::View>(), kCornerRadius, ui::RectCornerTopLeft | ui::RectCornerTopRight);
    const double screenWidth = ui::Screen::mainScreen().bounds().width();

    auto layout = ui::FlowLayout::create();
    layout->setMinimumLineSpacing(20);
    layout->setMinimumInteritemSpacing(10);
    // Makes four columns. At a width of 375 an item is 285 / 4 = 71.25 wide; four of them with
    // three gaps of 10 and the side insets take 355, and the 20 left over cannot hold a fifth.
    layout->setItemSize({(screenWidth - 90) / 4, 70});
    layout->setSectionInset({20, 20, 20, 20});
    menuCollectionView_ = ui::CollectionView::create({0, 0, screenWidth, gridHeight(menuListContents_.size())}, layout);
    menuCollectionView_->setBackgroundColor(ui::Color::whiteColor());
    menuCollectionView_->setShowsVerticalScrollIndicator(false);
    menuCollectionView_->setShowsHorizontalScrollIndicator(false);
    menuCollectionView_->setDataSource(weakSelf<LiveRoomMenuView>());
    menuCollectionView_->setDelegate(weakSelf<LiveRoomMenuView>());
    addSubview(menuCollectionView_);

    const double width = bounds().width();
    fontCaseLabel_ = ui::Label::create({0, menuCollectionView_->frame().maxY(), width, kCaptionHeight});
    fontCaseLabel_->setText("字体大小");
    fontCaseLabel_->setTextAlignment(ui::TextAlignment::Center);
    fontCaseLabel_->setTextColor(HexString::colorWithHexString("333333"));
    fontCaseLabel_->setFont(userSelectFontIdx(currentFontValue_));
    addSubview(fontCaseLabel_);

    fontSlider_ = MenuSelectFontSlider::create(
        {kSliderMargin, fontCaseLabel_->frame().maxY(), width - 2 * kSliderMargin, kSliderHeight});
    fontSlider_->setBackgroundColor(ui::Color::whiteColor());
    fontSlider_->setPartColor(ui::Color::white(0.667));
    fontSlider_->setSliderColor(ui::Color::white(0.667));
    fontSlider_->setSliderBarHeight(1);
    // One part for each font size, as the slider's value is used directly as the font index.
    fontSlider_->setNumberOfPart(4);
    fontSlider_->setThumbImage(ui::Image::named("liveRoom_icon_selectFont_thumbImage"));
    fontSlider_->setThumbSize({35, 35});
    fontSlider_->setPartSize({10, 10});
    // Restored before the handler is attached, so placing the thumb cannot be taken for a choice
    // by the user and written back to the store.
    fontSlider_->setLastIndex(currentFontValue_);
    fontSlider_->addTarget(
        self(), [weak = weakSelf<LiveRoomMenuView>()](ui::Control&) {
            if (auto menu = weak.lock()) menu->fontSliderValueChanged();
        },
        ui::ControlEvent::ValueChanged);
    addSubview(fontSlider_);
}

void LiveRoomMenuView::showMenuView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomMenuView::menuItemClicked(std::size_t index) {
    // A negative item number becomes a very large one when didSelectItemAtIndexPath casts it, so
    // this single check covers both ends.
    if (index >= menuListContents_.size()) return;
    Item item = menuListContents_[index];
    // The flip comes before the check of the method, so an entry without an operation changes
    // state as well. It looks the same afterwards because both of its images have the same name.
    item.select = !item.select;
    menuListContents_[index] = item;
    menuCollectionView_->reloadItems({ui::IndexPath::forItem(static_cast<int>(index), 0)});
    if (item.method.empty()) {
        HUDShow::showHudTipStr("该功能暂未开放", self<ui::View>());
        return;
    }
    if (auto delegate = this->delegate()) delegate->menuViewWithUserSelectMenuMehtod(*this, item.method);
}

void LiveRoomMenuView::fontSliderValueChanged() {
    const int fontIdx = fontSlider_->value();
    fontCaseLabel_->setFont(userSelectFontIdx(fontIdx));
    auto& defaults = store::UserDefaults::standard();
    // Stored before the delegate is told, so a delegate that calls the static getters already sees
    // the new index.
    defaults.setInteger(fontIdx, live_room_menu_view_cpp::fontKeyFor(terType_));
    defaults.synchronize();
    if (auto delegate = this->delegate()) delegate->menuViewWithUserSelectFontIdx(*this, fontIdx);
}

int LiveRoomMenuView::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(menuListContents_.size());
}

ui::CollectionViewCellPtr LiveRoomMenuView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                  const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<LiveRoomMenuItem>(&collectionView, indexPath);
    // The cell receives a copy of the entry, so a later flip in the list shows only once
    // menuItemClicked reloads that cell.
    cell->parseEntity(std::make_shared<Item>(menuListContents_[indexPath.item()]));
    return cell;
}

void LiveRoomMenuView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    menuItemClicked(static_cast<std::size_t>(indexPath.item()));
}

}  // namespace vyx
