#pragma once
// The user card of a live room: another user's profile in a sheet from the bottom (avatar,
// name, level and noble badges, number, sex and age, province and contribution, signature),
// from which the viewer opens the user's page (102), the action sheet of the room's admin
// actions (101), follows the user or mentions them in the chat. Every action closes the
// card and goes to the room screen, which decides by the viewer's role.
//
//   card->setDelegate(room);
//   card->showUserDetailMessageViewWithUserModel(profile);   // nullptr: nothing opens
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisButton.h"
#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercenter/user/SeeUserModel.h"

namespace vyx {

class LiveRoomUserDetailMessageView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr int kMoreAction = 101;
    static constexpr int kHomePageAction = 102;

    static std::shared_ptr<LiveRoomUserDetailMessageView> init();
    explicit LiveRoomUserDetailMessageView(const ui::Rect& frame);

    const std::shared_ptr<SeeUserModel>& userModel() const { return userModel_; }
    // Fills the card from the profile and slides it up.
    void showUserDetailMessageViewWithUserModel(const std::shared_ptr<SeeUserModel>& user);
    void dismiss();

    // Taps: the home page, the follow button (nothing while it is selected), more, mention.
    void pushTheUserHomVC();
    void focusUserClicked();
    void moreClicked();
    void aiteClicked();

    const std::shared_ptr<ui::ImageView>& userCoverImageV() const { return userCoverImageV_; }
    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<ui::ImageView>& userLevelImageV() const { return userLevelImageV_; }
    const std::shared_ptr<ui::ImageView>& userSexAgeImageV() const { return userSexAgeImageV_; }
    const std::shared_ptr<ui::ImageView>& userStateImageV() const { return userStateImageV_; }
    const std::shared_ptr<ui::Label>& userNumLabel() const { return userNumLabel_; }
    const std::shared_ptr<ui::Button>& userDescLabel() const { return userDescLabel_; }
    const std::shared_ptr<ui::Label>& userSayingLabel() const { return userSayingLabel_; }
    const std::shared_ptr<BasisButton>& focusBtn() const { return focusBtn_; }
    const std::shared_ptr<ui::Button>& homePageBtn() const { return homePageBtn_; }
    const std::shared_ptr<ui::Button>& moreBtn() const { return moreBtn_; }
    const std::shared_ptr<ui::Button>& aiteBtn() const { return aiteBtn_; }

    void initializeUserInterface() override;

private:
    // Closes the card, then asks the room screen for the action on the card's user.
    void requestUserAction(int actionType);

    std::shared_ptr<SeeUserModel> userModel_;
    std::shared_ptr<ui::ImageView> userCoverImageV_;
    std::shared_ptr<ui::Label> userNameLabel_;
    std::shared_ptr<ui::ImageView> userLevelImageV_;
    std::shared_ptr<ui::ImageView> userSexAgeImageV_;
    std::shared_ptr<ui::ImageView> userStateImageV_;
    std::shared_ptr<ui::Label> userNumLabel_;
    std::shared_ptr<ui::Button> userDescLabel_;
    std::shared_ptr<ui::Label> userSayingLabel_;
    std::shared_ptr<BasisButton> focusBtn_;
    std::shared_ptr<ui::Button> homePageBtn_;
    std::shared_ptr<ui::Button> moreBtn_;
    std::shared_ptr<ui::Button> aiteBtn_;
};

}  // namespace vyx
