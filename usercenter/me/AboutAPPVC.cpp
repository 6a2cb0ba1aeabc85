/*
 * Lays out the about page in code, top to bottom: logo, version line, then two full-width buttons.
 * Texts come from the current settings when the interface is built, and taps reach the two click
 * methods through weak references to the screen. One click hands a phone address to the system,
 * the other pushes a web page.
 */
#include "usercenter/me/AboutAPPVC.h"

#include "foundation/config/URLModel.h"
#include "foundation/helpers/HexString.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/Registry.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/me/UserMenu.h"

namespace vyx {

VYX_REGISTER_CLASS(AboutAPPVC)

void AboutAPPVC::initializeUserInterface() {
    const auto& settings = store::Settings::current();
    const double width = view()->bounds().width();
    view()->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    // Half of what the 80 pt logo leaves over goes on each side: x is 147.5 on a 375 pt screen.
    auto logo = ui::ImageView::create({(width - 80) / 2, 40, 80, 80});
    logo->setImage(ui::Image::named("about_logo"));
    view()->addSubview(logo);
    versionLabel_->setFrame({0, 130, width, 20});
    versionLabel_->setFont(ui::Font::systemFont(14));
    versionLabel_->setTextColor(HexString::colorWithHexString("666666"));
    versionLabel_->setTextAlignment(ui::TextAlignment::Center);
    versionLabel_->setText(settings.appShortVersion + "(" + settings.appBuildVersion + ")");
    view()->addSubview(versionLabel_);

    double y = 180;
    // The explicit std::string gives both pairs the same type, which a braced list in a range-for
    // needs.
    for (const auto& [button, title] : {std::pair{callButton_, "客服电话 " + settings.aboutHotline},
                                        std::pair{helpButton_, std::string("服务条款")}}) {
        button->setFrame({0, y, width, 50});
        button->setBackgroundColor(ui::Color::whiteColor());
        button->setTitle(title, ui::ControlState::Normal);
        button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(15));
        view()->addSubview(button);
        // 50 pt of button and a 1 pt gap where the background shows as a divider: the buttons
        // start at 180 and 231.
        y += 51;
    }
    // The button belongs to the screen, so a strong capture in its handler would keep the screen
    // alive through its own button.
    callButton_->addTarget(
        shared_from_this(),
        [weak = weakSelf<AboutAPPVC>()](ui::Control&) {
            if (auto self = weak.lock()) self->callClicked();
        },
        ui::ControlEvent::TouchUpInside);
    helpButton_->addTarget(
        shared_from_this(),
        [weak = weakSelf<AboutAPPVC>()](ui::Control&) {
            if (auto self = weak.lock()) self->helpClicked();
        },
        ui::ControlEvent::TouchUpInside);
}

void AboutAPPVC::initializeNavigationBar() { setNavTitle("关于我们"); }

// The setting is read again at the tap and reduced to its digits, so "400-123-4567" is dialled as
// 4001234567.
void AboutAPPVC::callClicked() {
    ui::Application::sharedApplication().openURL("telprompt:" +
                                                 UserMenu::hotlineDigits(store::Settings::current().aboutHotline));
}

void AboutAPPVC::helpClicked() {
    auto web = BasisWebVC::create();
    web->setWebURLString(URLModel::pageAddress(&URLModel::fuwu));
    if (auto navigation = navigationController()) navigation->pushViewController(web, true);
}

}  // namespace vyx
