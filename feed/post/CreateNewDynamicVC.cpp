/*
 * Builds the page and runs publishing as a chain of asynchronous steps. A tap on the right bar
 * button disables it and enters publishClicked(), which takes the photo branch, a single multipart
 * post, or the video branch, a storage upload followed by a form post. The picker's callbacks keep
 * imagesArr_ and onlyVideo_ current, and the branches read them from there. Failures and answers
 * alike pass through publishEnded(), which enables the button again; a success then goes on to
 * finishPublished().
 */
#include "feed/post/CreateNewDynamicVC.h"

#include <cmath>

#include "feed/list/FriendDynamicNotifications.h"
#include "foundation/config/APPConfig.h"
#include "foundation/helpers/BarButtonItems.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/Registry.h"
#include "platform/store/PlainFileName.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace vyx {

// FriendDynamicSlideVC creates this page from the registry by the string "CreateNewDynamicVC", so
// renaming the class here must be matched there; the compiler will not notice a difference.
VYX_REGISTER_CLASS(CreateNewDynamicVC)

namespace create_new_dynamic_vc_cpp {

constexpr double kMargin = 15;
constexpr double kTextHeight = 120;

}  // namespace create_new_dynamic_vc_cpp

void CreateNewDynamicVC::initializeUserInterface() {
    using namespace create_new_dynamic_vc_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();
    view()->setBackgroundColor(ui::Color::whiteColor());
    textView_ = UIMarlinTextView::create({kMargin, 10, width - 2 * kMargin, kTextHeight});
    textView_->setPlaceholder("分享你此刻的心情");
    textView_->setPlaceholderFont(ui::Font::systemFont(14));
    textView_->setPlaceholderColor(HexString::colorWithHexString("cccccc"));
    textView_->setTintColor(HexString::colorWithHexString("333333"));
    kits::AssetPickerSettings settings;
    settings.addImageName = "create_new_update";
    // The top edge is 10 + 120 + 10 = 140. The height passed is 0, so the label below is placed
    // from the picker's own frame and moved whenever that frame changes.
    photoView_ = kits::AssetPickerView::create({kMargin, 10 + kTextHeight + 10, width - 2 * kMargin, 0}, settings);
    photoView_->setPresenter(weakSelf<CreateNewDynamicVC>());
    progressLabel_ = ui::Label::create({kMargin, photoView_->frame().maxY() + 10, width - 2 * kMargin, 20});
    progressLabel_->setFont(ui::Font::systemFont(13));
    progressLabel_->setTextColor(HexString::colorWithHexString("999999"));
    // The page owns the picker that stores these callbacks, so a strong capture would keep both
    // alive forever.
    auto weak = weakSelf<CreateNewDynamicVC>();
    photoView_->setOnFrameChanged([weak](const ui::Rect& frame) {
        ui::animate(0.25, [weak, frame] {
            auto self = weak.lock();
            if (!self) return;
            auto below = self->progressLabel_->frame();
            // The label keeps a gap of 10 below the picker: a picker ending at y 240 puts it at
            // 250.
            below.origin.y = frame.maxY() + 10;
            self->progressLabel_->setFrame(below);
            self->view()->layoutIfNeeded();
        });
    });
    photoView_->setOnChoiceChanged([weak](const auto& photos, const auto& videos) {
        auto self = weak.lock();
        if (!self) return;
        self->imagesArr_ = photos;
        // Only the first video counts. An empty list resets the optional, so a video removed in
        // the picker is not published later.
        self->onlyVideo_ = videos.empty() ? std::nullopt : std::optional<kits::AssetRecord>(videos.front());
    });
    view()->addSubview(textView_);
    view()->addSubview(photoView_);
    view()->addSubview(progressLabel_);
}

void CreateNewDynamicVC::initializeNavigationBar() {
    setNavTitle("发布动态");
    navigationItem()->setRightBarButtonItem(BarButtonItems::initRightItemWithTitle(
        "  发布  ", HexString::colorWithHexString("#C471F5"), ui::Font::systemFont(16, ui::FontWeight::Medium),
        [weak = weakSelf<CreateNewDynamicVC>()](ui::Button& button) {
            auto self = weak.lock();
            if (!self) return;
            self->publishBtn_ = std::dynamic_pointer_cast<ui::Button>(button.shared_from_this());
            // Must come before publishClicked(): a missing text or photo ends the publishing
            // within that call, and disabling afterwards would leave the button dead.
            button.setEnabled(false);
            self->publishClicked();
        }));
}

void CreateNewDynamicVC::publishEnded() {
    // publishBtn_ is null until the first tap, for example when publishClicked() is called
    // directly.
    if (publishBtn_) publishBtn_->setEnabled(true);
}

void CreateNewDynamicVC::publishClicked() {
    view()->endEditing(true);
    const std::string text = textView_->text();
    if (text.empty()) {
        publishEnded();
        HUDShow::showHudTipStr("说点什么吧~~");
        return;
    }
    if (imagesArr_.empty() && !onlyVideo_) {
        publishEnded();
        HUDShow::showFailTipStr("请至少添加一张图片或视频");
        return;
    }
    // Photos take precedence. Past this line onlyVideo_ is set, because the check above returned
    // when both were missing.
    if (!imagesArr_.empty()) return updateImagesWithTitle(text);
    updateVideoWithTitle(text);
}

void CreateNewDynamicVC::updateImagesWithTitle(const std::string& text) {
    MultipartFiles files;
    // Names count from 1: three photos give photolist1, photolist2 and photolist3. The list also
    // records how many photos were asked for, which the callback compares with what was read.
    for (std::size_t k = 1; k <= imagesArr_.size(); ++k) files.names.push_back("photolist" + std::to_string(k));
    // The page stays alive until its post is answered.
    kits::AssetPickerView::requestImageData(imagesArr_, [self = self<CreateNewDynamicVC>(), text,
                                                         files = std::move(files)](std::vector<std::string> blocks) mutable {
        // A photo that could not be read: the post goes with all its photos or not at all.
        if (blocks.size() != files.names.size()) return self->uploadFailed();
        // Contents are appended in the order of the names, so the two lists pair up by index.
        for (auto& block : blocks) files.contents.emplace_back(std::move(block));
        VyxHttpClient::sharedHttpClient().requestWithMethod(
            VyxHttpClient::kMultipartPost, {{"service", "App.Live.Addlivephoto"}, {"cont", text}}, std::move(files), true,
            [self](const HttpResponse& response) {
                // Runs before the status is looked at, so a refused post can be tried again at
                // once.
                self->publishEnded();
                if (response.status == 200) return self->finishPublished();
                HUDShow::showHudTipStr(response.message);
            });
    });
}

void CreateNewDynamicVC::updateVideoWithTitle(const std::string&) {
    const auto config = APPConfig::readAPPConfig();
    const std::string userid = UserInfo::sharedUserInfo()->userid;
    // The user id becomes part of the object's key: only a plain name may.
    if (!config || !onlyVideo_ || !store::isPlainFileName(userid)) return uploadFailed();
    // Rounded to whole milliseconds: user 10086 at 1700000000.123 s gets the file name
    // 10086_1700000000123.mp4.
    const auto milliseconds = static_cast<long long>(std::llround(core::Clock::wallTime() * 1000));
    const std::string fileName = userid + "_" + std::to_string(milliseconds) + ".mp4";
    // Held in a member so that the client outlives this function while the upload runs.
    storage_ = std::make_shared<kits::ObjectStorageClient>(
        config->upload_file_aliyun_oss_domain, config->upload_file_aliyun_access_id, config->upload_file_aliyun_access_key);
    auto self = this->self<CreateNewDynamicVC>();
    storage_->putObject(
        config->upload_file_aliyun_oss_name, kVideoKeyFolder + fileName, onlyVideo_->path, "video/mp4",
        [self](int64_t sent, int64_t total) {
            // progressText() is static and touches no page state, so it may run on the client's
            // queue; only the label's update has to move to the main queue.
            auto text = progressText(sent, total);
            if (text) core::mainQueue().async([self, text = *text] { self->updateProgress(text); });
        },
        [self, fileName](std::optional<std::string> error) {
            // Only whether there was an error crosses to the main queue; the tip is the same for
            // each failure.
            core::mainQueue().async([self, fileName, failed = error.has_value()] {
                if (failed) return self->uploadFailed();
                self->updateServerDB(fileName);
            });
        });
}

void CreateNewDynamicVC::uploadFailed() {
    publishEnded();
    HUDShow::showFailTipStr("上传失败");
}

std::optional<std::string> CreateNewDynamicVC::progressText(int64_t sent, int64_t total) {
    if (total <= 0 || sent < 0) return std::nullopt;
    // Adding total - 1 before the integer division rounds up: 1 of 500 gives (100 + 499) / 500 =
    // 1, while 0 of 100 gives 99 / 100 = 0. 499 of 500 already reads 100%, so 100% does not prove
    // that the upload is complete. The min() caps a count beyond the total at 100%.
    const int64_t percent = (std::min(sent, total) * 100 + total - 1) / total;
    return "正在上传短视频" + std::to_string(percent) + "%";
}

void CreateNewDynamicVC::updateProgress(const std::string& text) { progressLabel_->setText(text); }

// Runs only after the storage has accepted the object, so a post never names a video whose upload
// failed. The server receives the bare file name, without kVideoKeyFolder.
void CreateNewDynamicVC::updateServerDB(const std::string& fileName) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost,
        {{"cont", textView_->text()}, {"videoadress", fileName}, {"service", "App.Live.Addlivephoto"}}, true,
        [self = self<CreateNewDynamicVC>()](const HttpResponse& response) {
            self->progressLabel_->setText("");
            self->publishEnded();
            if (response.status == 200) return self->finishPublished();
            HUDShow::showFailTipStr("视频发布失败,请重试");
        });
}

void CreateNewDynamicVC::finishPublished() {
    core::NotificationCenter::defaultCenter().post(kCreateNewDynamicSuccesss);
    auto navigation = navigationController();
    // The user may have left or opened another page during the upload; popping without this check
    // would remove the wrong page.
    if (navigation && navigation->topViewController() == shared_from_this()) navigation->popViewControllerAnimated(true);
}

}  // namespace vyx
