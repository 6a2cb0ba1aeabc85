/*
 * Builds the settings list from a table of tags and titles and routes each tap by its button's
 * tag. Disk work runs on the global queue and comes back to the main queue to touch the label,
 * holding the screen weakly on the way. Clearing is a chain: the image loader's memory, its disk
 * cache, the caches folder, then the label. Logging out waits for the server's answer before the
 * local login is ended.
 */
#include "usercenter/me/UserActionSettingVC.h"

#include <cstdio>

#include "foundation/config/URLModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/Queues.h"
#include "platform/core/Registry.h"
#include "platform/store/AppFolders.h"
#include "platform/ui/Font.h"
#include "platform/ui/HttpImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "usercenter/me/AboutAPPVC.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionSettingVC)

namespace user_action_setting_vc_cpp {

constexpr double kRowHeight = 50;

struct Row {
    int tag;
    const char* title;
};

// Listed in screen order. The tags must match the cases of `eventsClicked`; log out is kept out of
// the table because it sits apart and is styled differently.
const Row kRows[] = {{101, "账号与安全"}, {102, "清除缓存"}, {103, "帮助中心"}, {105, "关于我们"}, {108, "黑名单"}};
constexpr int kLogoutTag = 106;

}  // namespace user_action_setting_vc_cpp

std::string UserActionSettingVC::getCacheSize(float megabytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(megabytes));
    return text;
}

// The label exists from construction on, so the measured size can arrive before or after the
// interface is built.
void UserActionSettingVC::initializeUserSource() {
    setNavTitle("设置");
    measureCache();
}

void UserActionSettingVC::initializeUserInterface() {
    using namespace user_action_setting_vc_cpp;
    view()->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    const double width = view()->bounds().width();
    double y = 10;
    // Captures `y` by reference and moves it on, so the order of calls is the order on screen. The
    // five rows start at 10, 61, 112, 163 and 214, and with the extra 20 log out starts at 285.
    auto add = [&](int tag, const std::string& title, double height) {
        auto button = ui::Button::create(ui::ButtonType::Custom, {0, y, width, height});
        button->setTag(tag);
        button->setBackgroundColor(ui::Color::whiteColor());
        button->setTitle(title, ui::ControlState::Normal);
        button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(15));
        if (tag != kLogoutTag) {
            button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
            button->setContentEdgeInsets({0, 15, 0, 15});
        }
        // One handler serves all buttons by reading the sender's tag. It holds the screen weakly
        // because the screen owns the buttons.
        button->addTarget(
            shared_from_this(),
            [weak = weakSelf<UserActionSettingVC>()](ui::Control& sender) {
                if (auto self = weak.lock()) self->eventsClicked(sender.tag());
            },
            ui::ControlEvent::TouchUpInside);
        view()->addSubview(button);
        buttons_.push_back(button);
        y += height + 1;
        return button;
    };
    for (const auto& row : kRows) {
        auto button = add(row.tag, row.title, kRowHeight);
        // The size label sits inside the clear button and ends 15 pt from the right edge (width -
        // 115 + 100), matching the inset of the titles.
        if (row.tag == 102) {
            cacheLabel_->setFrame({width - 115, 0, 100, kRowHeight});
            cacheLabel_->setFont(ui::Font::systemFont(13));
            cacheLabel_->setTextColor(HexString::colorWithHexString("999999"));
            cacheLabel_->setTextAlignment(ui::TextAlignment::Right);
            button->addSubview(cacheLabel_);
        }
    }
    y += 20;
    add(kLogoutTag, "退出登录", kRowHeight);
}

// Null for an unknown tag, and for every tag until the interface has been built.
std::shared_ptr<ui::Button> UserActionSettingVC::button(int tag) const {
    for (const auto& button : buttons_) {
        if (button->tag() == tag) return button;
    }
    return nullptr;
}

void UserActionSettingVC::eventsClicked(int tag) {
    switch (tag) {
        case 101:
            return pushByName("UserActionAccountSafeVC");
        case 102:
            return clearCache();
        case 103: {
            auto web = BasisWebVC::create();
            web->setWebURLString(URLModel::pageAddress(&URLModel::helpurl));
            if (auto navigation = navigationController()) navigation->pushViewController(web, true);
            return;
        }
        case 105:
            if (auto navigation = navigationController()) navigation->pushViewController(AboutAPPVC::create(), true);
            return;
        case 106:
            return logout();
        case 108:
            return pushByName("UserActionBlackUserVC");
        default:
            return;
    }
}

// Goes through the registry, so this file needs no header of the opened screen. Without a screen
// or a navigation stack the tap does nothing.
void UserActionSettingVC::pushByName(const std::string& className) {
    auto screen = core::Registry::shared().createAs<ui::ViewController>(className);
    auto navigation = navigationController();
    if (screen && navigation) navigation->pushViewController(screen, true);
}

// The folder path is looked up by the caller before the work is queued. If the screen is gone when
// the result arrives, the result is dropped.
void UserActionSettingVC::measureCache() {
    core::globalQueue().async([weak = weakSelf<UserActionSettingVC>(), folder = store::AppFolders::caches()] {
        const float megabytes = CacheFolder::megabytes(folder);
        core::mainQueue().async([weak, megabytes] {
            if (auto self = weak.lock()) self->cacheLabel_->setText(getCacheSize(megabytes));
        });
    });
}

// The loader's own caches go first so that its memory does not outlive the files.
void UserActionSettingVC::clearCache() {
    // Another kind of shared loader gives null here, and then only the folder is cleared.
    auto loader = std::dynamic_pointer_cast<ui::HttpImageLoader>(ui::RemoteImageLoader::shared());
    if (!loader) return clearCacheFolder();
    loader->clearMemory();
    // The folder is cleared from the loader's callback, so the two do not delete at the same time.
    // A screen closed before the callback leaves the folder as it is.
    loader->clearDisk([weak = weakSelf<UserActionSettingVC>()] {
        if (auto self = weak.lock()) self->clearCacheFolder();
    });
}

// Something that stays is shown by its size, without the tip that says it is all gone.
void UserActionSettingVC::clearCacheFolder() {
    // The remover is copied into the task, so replacing it later does not affect a clear under
    // way. Once queued, the clear runs even if the screen closes; only the label and the tip are
    // skipped.
    core::globalQueue().async([weak = weakSelf<UserActionSettingVC>(), folder = store::AppFolders::caches(),
                               remover = cacheRemover_] {
        const bool emptied = CacheFolder::clear(folder, remover);
        // The folder is measured again only when something stayed, since a full clear has a fixed
        // text.
        const float left = emptied ? 0 : CacheFolder::megabytes(folder);
        core::mainQueue().async([weak, emptied, left] {
            auto self = weak.lock();
            if (!self) return;
            if (!emptied) return self->cacheLabel_->setText(getCacheSize(left));
            self->cacheLabel_->setText("0.0M");
            HUDShow::showHudTipStr("清理成功");
        });
    });
}

// The reply handler captures nothing of the screen, so an answer still takes effect after the
// screen has closed. Any status but 200 shows the server's message and leaves the user logged in.
void UserActionSettingVC::logout() {
    VyxHttpClient::sharedHttpClient().requestWithMethod(VyxHttpClient::kFormPost, {{"service", "App.User.LoginOut"}},
                                                        true, [](const HttpResponse& response) {
                                                            if (response.status == 200) return UserInfo::logoutApp();
                                                            HUDShow::showHudTipStr(response.message);
                                                        });
}

}  // namespace vyx
