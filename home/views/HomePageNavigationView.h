#pragma once
// The home screen's own top bar, in place of the navigation bar it hides: the current user's
// avatar, name, level picture and sex-and-age badge (read once, when the bar is made), a
// search field look-alike, and a go-live button, on "#2F3542". The bar is always the full
// screen width and 88 pt high on a notched phone (64 elsewhere), whatever frame it is made with.
//
//   auto bar = HomePageNavigationView::create({});
//   bar->setDelegate(weakSelf<HomePageVC>());
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

// What the bar's taps ask of the home screen; each is optional.
class HomePageNavigationViewDelegate {
public:
    virtual ~HomePageNavigationViewDelegate() = default;
    virtual void gotoTheUserCenterEvents() {}
    virtual void gotoStartLiveStearmEvents() {}
    virtual void gotoSearchEvents() {}
};

class HomePageNavigationView : public BasisView {
public:
    // The frame asked for is not used, then or by a later setFrame: the bar is
    // (0, 0, screen width, bar height).
    static std::shared_ptr<HomePageNavigationView> create(const ui::Rect& frame = {});
    // The bar's one frame on the current screen.
    static ui::Rect barFrame();
    using BasisView::BasisView;

    std::shared_ptr<HomePageNavigationViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomePageNavigationViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::ImageView>& userCoverImageV() const { return userCoverImageV_; }
    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<ui::ImageView>& userSexImageV() const { return userSexImageV_; }
    const std::shared_ptr<ui::ImageView>& userLevelImageV() const { return userLevelImageV_; }
    const std::shared_ptr<ui::View>& searchBackgroundView() const { return searchBackgroundView_; }
    // The controls wired to the three actions: the avatar, the go-live button, the search field.
    const std::shared_ptr<ui::Button>& userCenterButton() const { return userCenterButton_; }
    const std::shared_ptr<ui::Button>& liveStartButton() const { return liveStartButton_; }
    const std::shared_ptr<ui::Button>& searchButton() const { return searchButton_; }

    // Builds the bar and shows the current user.
    void initializeUserInterface() override;

protected:
    ui::Rect adjustedFrame(const ui::Rect& asked) const override;

private:
    // A tap on the button tells the delegate, when there is one.
    void wire(const std::shared_ptr<ui::Button>& button, void (HomePageNavigationViewDelegate::*operation)());
    void showCurrentUser();

    std::weak_ptr<HomePageNavigationViewDelegate> delegate_;
    std::shared_ptr<ui::ImageView> userCoverImageV_;
    std::shared_ptr<ui::Label> userNameLabel_;
    std::shared_ptr<ui::ImageView> userSexImageV_;
    std::shared_ptr<ui::ImageView> userLevelImageV_;
    std::shared_ptr<ui::View> searchBackgroundView_;
    std::shared_ptr<ui::Button> userCenterButton_;
    std::shared_ptr<ui::Button> liveStartButton_;
    std::shared_ptr<ui::Button> searchButton_;
};

}  // namespace vyx
