#pragma once
// The pre-live form, laid over the running camera preview before a show: the last show's
// cover and title come back, the anchor may change the cover, type a title, make the room a
// password room, switch the camera, open the beauty panel, close the screen or start. The
// form never starts the show itself: it hands its parameters to its delegate (the anchor
// screen), which sends them and enables the start button again when the reply comes.
//
//   auto form = AnchorReadyBeginView::create();
//   form->setDelegate(screen);                    // screen->perviewWithStartLiveShow = ...
//   superView->addSubview(form);
//
// Threading: main thread only.

#include <memory>

#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "foundation/base/BasisView.h"
#include "foundation/picker/ImagePickerUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"

namespace vyx {

inline constexpr const char* kAnchorShowTitleMissingTip = "给直播取个名字吧";

class AnchorReadyBeginView : public BasisView {
public:
    // Over the whole screen; asks for the last show at once.
    static std::shared_ptr<AnchorReadyBeginView> create();
    using BasisView::BasisView;

    std::shared_ptr<LiveRoomAnchorProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveRoomAnchorProtocol> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::Button>& startShowBtn() const { return startShowBtn_; }
    const std::shared_ptr<ui::View>& colorView() const { return colorView_; }
    const std::shared_ptr<ui::ImageView>& loveCoverImageV() const { return loveCoverImageV_; }
    const std::shared_ptr<ui::Button>& coverBtn() const { return coverBtn_; }
    const std::shared_ptr<ui::TextField>& liveRoomNameTF() const { return liveRoomNameTF_; }
    const std::shared_ptr<ui::Button>& typeBtn() const { return typeBtn_; }
    const std::shared_ptr<ui::Button>& setParamsBtn() const { return setParamsBtn_; }
    const std::shared_ptr<ui::Button>& locationBtn() const { return locationBtn_; }
    const std::shared_ptr<ui::Button>& cameraBtn() const { return cameraBtn_; }
    const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }
    // The spacing above the form's top row and below its buttons.
    double topMargin() const { return topMargin_; }
    double buttomMargin() const { return buttomMargin_; }
    bool isNeedPassword() const { return isNeedPassword_; }
    const std::shared_ptr<ImagePickerUtil>& imagePicker() const { return imagePicker_; }

    // --- Actions of the controls ---
    void changeCameraClicked(ui::Control& sender);
    void cancelClicked(ui::Control& sender);
    void changeRoomTypeClicked(ui::Control& sender);
    // Refuses an empty title with a tip; otherwise hands the start parameters to the delegate.
    void startLiveShowClicked(ui::Control& sender);
    void setParamsClicked(ui::Control& sender);
    void changeLiveCoverClicked(ui::Control& sender);

    void initializeUserInterface() override;
    // The last show's title and cover, when the show was the current user's.
    void initializeUserSource() override;

private:
    void buildTopRow(double width);
    void buildCard(double width);
    void buildButtons(double width, double height);
    void onTap(const std::shared_ptr<ui::Button>& button, void (AnchorReadyBeginView::*action)(ui::Control&));
    // The delegate's handler for a tap, when it answers one.
    using TapHandler = std::function<void(AnchorReadyBeginView&, ui::Control&)> LiveRoomAnchorProtocol::*;
    void tellDelegate(TapHandler handler, ui::Control& sender);

    std::weak_ptr<LiveRoomAnchorProtocol> delegate_;
    std::shared_ptr<ui::Button> startShowBtn_;
    std::shared_ptr<ui::View> colorView_;
    std::shared_ptr<ui::ImageView> loveCoverImageV_;
    std::shared_ptr<ui::Button> coverBtn_;
    std::shared_ptr<ui::TextField> liveRoomNameTF_;
    std::shared_ptr<ui::Button> typeBtn_;
    std::shared_ptr<ui::Button> setParamsBtn_;
    std::shared_ptr<ui::Button> locationBtn_;
    std::shared_ptr<ui::Button> cameraBtn_;
    std::shared_ptr<ui::Button> cancelBtn_;
    double topMargin_ = 0;
    double buttomMargin_ = 0;
    bool isNeedPassword_ = false;
    std::shared_ptr<ImagePickerUtil> imagePicker_ = ImagePickerUtil::create();
};

}  // namespace vyx
