#pragma once
// One picture of a post's media grid: a rounded frame with the picture, and for a video post
// the video badge with its duration and play button.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FriendDynamicContentItem : public BasisCollectionItem {
public:
    using PlayAction = std::function<void(ui::Button&)>;

    explicit FriendDynamicContentItem(const ui::Rect& frame = {});

    // The picture at `url` over the random-colour placeholder (only the placeholder when empty).
    void showPicture(const std::string& url);

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& contentCoverImageV() const { return contentCoverImageV_; }
    const std::shared_ptr<ui::View>& videoAboutView() const { return videoAboutView_; }
    const std::shared_ptr<ui::Label>& videoTimeCountLabel() const { return videoTimeCountLabel_; }
    const std::shared_ptr<ui::Button>& actionBtn() const { return actionBtn_; }

    void setHandlePlayerVideo(PlayAction action) { handlePlayerVideo_ = std::move(action); }
    void playContentVideoClicked(ui::Button& button);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> contentCoverImageV_;
    std::shared_ptr<ui::View> videoAboutView_;
    std::shared_ptr<ui::Label> videoTimeCountLabel_;
    std::shared_ptr<ui::Button> actionBtn_;
    PlayAction handlePlayerVideo_;
    bool cornersCut_ = false;
    bool playWired_ = false;
};

}  // namespace vyx
