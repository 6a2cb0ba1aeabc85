#pragma once
// The cover photos under the profile editor: up to three photos of the current user in one
// row, with an "add" cell after them while there are fewer than three. The view loads the
// list itself when it is made, uploads a picked photo (App.User.Uploadcover, part "cover")
// and deletes a photo at a tap on it or on its delete button (App.User.Delusercover, no
// question asked). It changes nothing in the stored user record.
//
//   table->setTableFooterView(EditUserInfoTableFooterView::create());
//
// The row never holds more than three photos: a reply that lists more adds only as many as
// there are places left.
//
// Whatever frame it is given, it keeps x 0, the screen's width and the height 195; only the
// y is taken. A delete reply removes the photo it was sent for, wherever the list has moved
// it meanwhile; a photo whose delete is on its way sends no second one.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <set>
#include <string>

#include "foundation/base/BasisView.h"
#include "foundation/picker/ImagePickerUtil.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Label.h"
#include "usercenter/profile/UserCoverModel.h"

namespace vyx {

class EditUserInfoTableFooterView : public BasisView, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static constexpr double kHeight = 195;
    static constexpr std::size_t kMostPhotos = 3;

    static std::shared_ptr<EditUserInfoTableFooterView> create();
    EditUserInfoTableFooterView();

    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<ui::FlowLayout>& collectionFlowLayout() const { return collectionFlowLayout_; }
    const std::shared_ptr<ImagePickerUtil>& imagePicker() const { return imagePicker_; }
    const UserCoverModel::Covers& allPhotoContents() const { return allPhotoContents_; }

    void initializeUserInterface() override;
    // App.User.Usercover for the current user.
    void initializeUserSource() override;

    int numberOfItemsInSection(ui::CollectionView&, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;

protected:
    ui::Rect adjustedFrame(const ui::Rect& asked) const override;

private:
    bool showsAddCell() const { return allPhotoContents_.size() < kMostPhotos; }
    void pickCover();
    void uploadCover(const ui::ImagePtr& picture);
    // The covers of a reply after those shown, up to kMostPhotos in all, and the grid redrawn.
    void appendCovers(const core::Json& covers);
    void deleteCoverEvents(std::size_t index);

    std::shared_ptr<ui::Label> titleLabel_ = ui::Label::create();
    std::shared_ptr<ui::FlowLayout> collectionFlowLayout_ = ui::FlowLayout::create();
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ImagePickerUtil> imagePicker_ = ImagePickerUtil::create();
    UserCoverModel::Covers allPhotoContents_;
    std::set<std::string> deleting_;  // ids whose delete is on its way
};

}  // namespace vyx
