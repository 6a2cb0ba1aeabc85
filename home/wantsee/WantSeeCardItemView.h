#pragma once
// One card of the want-see page: the anchor's cover with name, on-air badge and number over
// a white panel with the sex-and-age and noble badges, the area and contribution line and
// the signature. A soft shadow lies under the card.
//
//   auto card = WantSeeCardItemView::create(cards->bounds());
//   card->setModel(anchor);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "home/records/HomePage_LiveModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class WantSeeCardItemView : public BasisView {
public:
    static std::shared_ptr<WantSeeCardItemView> create(const ui::Rect& frame);
    explicit WantSeeCardItemView(const ui::Rect& frame);

    const std::shared_ptr<HomePage_LiveModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<HomePage_LiveModel>& model);

    const std::shared_ptr<ui::ImageView>& anchorCoverImageV() const { return anchorCoverImageV_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Button>& inLiveBtn() const { return inLiveBtn_; }
    const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<ui::View>& messageView() const { return messageView_; }
    const std::shared_ptr<ui::ImageView>& userMessageImageV() const { return userMessageImageV_; }
    const std::shared_ptr<ui::ImageView>& userMessage_gzImageV() const { return userMessage_gzImageV_; }
    const std::shared_ptr<ui::Button>& userMessageBtn() const { return userMessageBtn_; }
    const std::shared_ptr<ui::Label>& userSignLabel() const { return userSignLabel_; }

private:
    void initializeUserInterface() override;

    std::shared_ptr<HomePage_LiveModel> model_;
    std::shared_ptr<ui::View> bView_ = ui::View::create();
    std::shared_ptr<ui::ImageView> anchorCoverImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> shadowImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Label> nameLabel_ = ui::Label::create();
    std::shared_ptr<ui::Button> inLiveBtn_ = ui::Button::create();
    std::shared_ptr<ui::Label> numLabel_ = ui::Label::create();
    std::shared_ptr<ui::View> messageView_ = ui::View::create();
    std::shared_ptr<ui::ImageView> userMessageImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> userMessage_gzImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Button> userMessageBtn_ = ui::Button::create();
    std::shared_ptr<ui::Label> userSignLabel_ = ui::Label::create();
};

}  // namespace vyx
