#pragma once
// The bottom sheet that shares a web page to WeChat, to a chat ("微信好友") or to the moments
// timeline ("朋友圈"). The caller fills in what the chat shows and the page address, then shows
// the sheet; the shared popup presenter holds it while it is up, so the caller need not.
//
//   auto sheet = ShareView::create();
//   sheet->setShareTitle(title); sheet->setShareDesc(desc); sheet->setShareURL(link);
//   sheet->showShareView();
//
// A tap on a target closes the sheet first, then sends: a web-page media message with the
// title, the description and the app picture "appicon" as its thumbnail (a thumbnail address
// is kept but never sent). Without WeChat installed nothing is sent and the fail tip
// "分享失败,未安装微信!" shows. The cancel button and a tap outside close the sheet.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "foundation/share/ShareItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

inline constexpr const char* kShareWithoutWechatTip = "分享失败,未安装微信!";

class ShareView : public BasisView {
public:
    // One target of the sheet: its button text and picture, and the name of the sheet's own
    // operation it runs ("shareWechat" or "shareFriends"; any other name runs nothing).
    struct Target {
        std::string title;
        std::string icon;
        std::string callM;
    };

    static constexpr double kSheetHeight = 200;
    static constexpr double kNotchedSheetHeight = 234;
    static constexpr double kCancelHeight = 49;
    static constexpr double kItemHeight = 80;

    static std::shared_ptr<ShareView> create();
    ShareView();

    void setShareTitle(const std::string& title) { shareTitle_ = title; }
    const std::string& shareTitle() const { return shareTitle_; }
    void setShareDesc(const std::string& desc) { shareDesc_ = desc; }
    const std::string& shareDesc() const { return shareDesc_; }
    void setShareURL(const std::string& url) { shareURL_ = url; }
    const std::string& shareURL() const { return shareURL_; }
    // Kept only: the message's thumbnail is always "appicon".
    void setShareThumbImageURL(const std::string& url) { shareThumbImageURL_ = url; }
    const std::string& shareThumbImageURL() const { return shareThumbImageURL_; }

    const std::vector<Target>& itemArray() const { return itemArray_; }

    // Slides the sheet in from the bottom over the dimmed screen.
    void showShareView();
    // Closes the sheet, then runs the operation of the target at the button's tag.
    void shareItemClicked(ShareItem& item);
    void dismissShareViewClicked();
    void dismiss();
    void shareWechat();
    void shareFriends();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<ui::View>& separatorLine() const { return separatorLine_; }
    const std::vector<std::shared_ptr<ShareItem>>& items() const { return items_; }

    void initializeUserInterface() override;

private:
    void sendToScene(int scene);
    void runOperationNamed(const std::string& callM);

    std::string shareTitle_, shareDesc_, shareURL_, shareThumbImageURL_;
    std::vector<Target> itemArray_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::View> separatorLine_;
    std::vector<std::shared_ptr<ShareItem>> items_;
};

}  // namespace vyx
