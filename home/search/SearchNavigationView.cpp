/*
 * Builds the search bar and passes its events on to a weakly held delegate. Text changes arrive
 * through the notification center, the cancel tap through the button's target, and the return key
 * through the field's own delegate call. Creation has two steps, since wiring these up needs the
 * bar to be owned by a shared pointer already.
 */
#include "home/search/SearchNavigationView.h"

#include "foundation/helpers/HexString.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace search_navigation_view_cpp {
constexpr double kHeight = 44;
constexpr double kCancelWidth = 70;
constexpr double kBoxHeight = 35;

// Used for the bar's own frame and for its contents, so both follow the same screen width; a 375
// wide screen gives 357.
double barWidth() { return ui::Screen::mainScreen().bounds().width() - 18; }
}  // namespace search_navigation_view_cpp

// Use this rather than the constructor, which sets only the frame and leaves the bar without box,
// button or observer.
std::shared_ptr<SearchNavigationView> SearchNavigationView::create() {
    auto bar = std::make_shared<SearchNavigationView>();
    bar->initializeUserInterface();
    return bar;
}

SearchNavigationView::SearchNavigationView()
    : BasisView({0, 0, search_navigation_view_cpp::barWidth(), search_navigation_view_cpp::kHeight}) {}

// Ends the observation that initializeUserInterface registered for this bar.
SearchNavigationView::~SearchNavigationView() { core::NotificationCenter::defaultCenter().removeObserver(this); }

const std::shared_ptr<ui::TextField>& SearchNavigationView::searchTF() {
    if (searchTF_) return searchTF_;
    const double width = search_navigation_view_cpp::barWidth();
    // Starts 5 past the icon, which spans 15 to 33 in the box.
    searchTF_ = ui::TextField::create({38, 0, width - 43, search_navigation_view_cpp::kBoxHeight});
    searchTF_->setTextColor(HexString::colorWithHexString("333333"));
    searchTF_->setTintColor(HexString::colorWithHexString("333333"));
    searchTF_->setFont(ui::Font::systemFont(15));
    searchTF_->setPlaceholder("请输入靓号或昵称");
    searchTF_->setReturnKeyType(ui::ReturnKeyType::Done);
    // The cast picks the TextFieldDelegate base, as the bar also derives from BasisView.
    searchTF_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self<SearchNavigationView>()));
    return searchTF_;
}

void SearchNavigationView::initializeUserInterface() {
    using namespace search_navigation_view_cpp;
    const double width = barWidth();
    // Centres the 35 high box in the 44 high bar at y 4.5 and leaves 70 on the right for the
    // cancel button. With a bar 357 wide, the box is 287 wide and the button begins at 287.
    auto box = ui::View::create({0, (kHeight - kBoxHeight) / 2, width - kCancelWidth, kBoxHeight});
    box->setBackgroundColor(ui::Color::whiteColor());
    box->layer()->setCornerRadius(kBoxHeight / 2);
    box->setClipsToBounds(true);
    auto icon = ui::ImageView::create({15, 8.5, 18, 18});
    icon->setImage(ui::Image::named("search_icon_search2"));
    box->addSubview(icon);
    box->addSubview(searchTF());
    addSubview(box);

    cancelButton_ = ui::Button::create(ui::ButtonType::Custom, {box->frame().maxX(), 0, kCancelWidth, kHeight});
    cancelButton_->setTitle("取消", ui::ControlState::Normal);
    cancelButton_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    cancelButton_->setTitleFont(ui::Font::systemFont(15));
    cancelButton_->addTarget(
        self(),
        [weak = weakSelf<SearchNavigationView>()](ui::Control&) {
            // Either the bar or its delegate may be gone by now; both cases end in a null pointer
            // and no call.
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate_.lock() : nullptr) delegate->goBack();
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(cancelButton_);

    // Any field's change is heard; only this bar's own text is passed on.
    core::NotificationCenter::defaultCenter().addObserver(
        self(), ui::kTextFieldTextDidChangeNotification, [weak = weakSelf<SearchNavigationView>()](const core::Notification&) {
            auto self = weak.lock();
            if (!self) return;
            // Reads this bar's field instead of the notification's sender, so a change in some
            // other field at most repeats the current text to the delegate.
            if (auto delegate = self->delegate_.lock()) delegate->searchNavigationView(*self, self->searchTF()->text());
        });
}

// Ends editing, which closes the keyboard, and returns false to decline the field's default return
// handling.
bool SearchNavigationView::textFieldShouldReturn(ui::TextField& field) {
    field.endEditing(true);
    return false;
}

}  // namespace vyx
