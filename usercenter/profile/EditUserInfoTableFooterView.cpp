/*
 * Shows the user's cover photos in a grid one row high and three cells wide, and lets the user add
 * and delete them. allPhotoContents_ is the one list behind the grid: the first load, uploads and
 * deletions change it when their replies arrive and then reload the collection view, which reads
 * counts and cells from it. The replies hold the view weakly, so it may go away while a request
 * runs. Views are to be made with create(), which does the setup and asks for the photos.
 */
#include "usercenter/profile/EditUserInfoTableFooterView.h"

#include <algorithm>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "usercenter/profile/EditUserInfoCoverItem.h"

namespace vyx {
namespace edit_user_info_table_footer_view_cpp {

constexpr double kSpacing = 12;
constexpr double kItemHeight = 122;
constexpr double kInset = 15;
constexpr double kGridTop = 45;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace edit_user_info_table_footer_view_cpp

// The setup hands out weak references to the view, which exist only once a shared_ptr owns it;
// that is why it runs here and not in the constructor.
std::shared_ptr<EditUserInfoTableFooterView> EditUserInfoTableFooterView::create() {
    auto view = std::make_shared<EditUserInfoTableFooterView>();
    view->setFrame({});
    view->initializeUserInterface();
    view->initializeUserSource();
    return view;
}

EditUserInfoTableFooterView::EditUserInfoTableFooterView()
    : collectionView_(ui::CollectionView::create({}, collectionFlowLayout_)) {}

ui::Rect EditUserInfoTableFooterView::adjustedFrame(const ui::Rect& asked) const {
    // Only the top edge of the asked frame counts; the view spans the screen's width at a fixed
    // height.
    return {0, asked.minY(), edit_user_info_table_footer_view_cpp::screenWidth(), kHeight};
}

void EditUserInfoTableFooterView::initializeUserInterface() {
    using namespace edit_user_info_table_footer_view_cpp;
    const double width = screenWidth();
    setBackgroundColor(ui::Color::whiteColor());
    titleLabel_->setFrame({kInset, 12, width - 2 * kInset, 20});
    titleLabel_->setText("封面照片");
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setTextColor(HexString::colorWithHexString("333333"));
    collectionFlowLayout_->setMinimumInteritemSpacing(kSpacing);
    collectionFlowLayout_->setMinimumLineSpacing(kSpacing);
    // The 30 is both insets and the 24 both gaps between three cells, so they must change along
    // with kInset and kSpacing. On a 375 wide screen a cell is (375 - 30 - 24) / 3 = 107, and 3 *
    // 107 + 2 * 12 = 345 fills the collection view exactly.
    collectionFlowLayout_->setItemSize({(width - 30 - 24) / 3, kItemHeight});
    collectionView_->setFrame({kInset, kGridTop, width - 2 * kInset, kItemHeight});
    collectionView_->setBackgroundColor(ui::Color::whiteColor());
    collectionView_->setDataSource(weakSelf<EditUserInfoTableFooterView>());
    collectionView_->setDelegate(weakSelf<EditUserInfoTableFooterView>());
    addSubview(titleLabel_);
    addSubview(collectionView_);
}

void EditUserInfoTableFooterView::initializeUserSource() {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.User.Usercover"}, {"touserid", UserInfo::sharedUserInfo()->userid}},
        true, [weak = weakSelf<EditUserInfoTableFooterView>()](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self) return;
            if (response.status != 200) return HUDShow::showHudTipStr(response.message);
            // A 200 reply whose "status" is not true leaves the grid as it is, without a tip.
            if (!core::text::boolFromJson(SafeAccess::objectForKey(response.response, "status"))) return;
            self->appendCovers(SafeAccess::objectForKey(response.response, "list"));
        });
}

// Only as many as the row still has places for are read, however many the server lists.
void EditUserInfoTableFooterView::appendCovers(const core::Json& covers) {
    // std::min keeps the unsigned subtraction from wrapping round to a huge number should the list
    // ever be longer than kMostPhotos; the room is then 0.
    const std::size_t room = kMostPhotos - std::min(kMostPhotos, allPhotoContents_.size());
    for (auto& cover : UserCoverModel::modelArrayWithDictArray(covers, room)) allPhotoContents_.push_back(std::move(cover));
    collectionView_->reloadData();
}

int EditUserInfoTableFooterView::numberOfItemsInSection(ui::CollectionView&, int) {
    // The add cell has no entry in allPhotoContents_, so it is counted on top.
    return static_cast<int>(allPhotoContents_.size()) + (showsAddCell() ? 1 : 0);
}

ui::CollectionViewCellPtr EditUserInfoTableFooterView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                              const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<EditUserInfoCoverItem>(&collectionView, indexPath);
    const auto index = static_cast<std::size_t>(indexPath.item());
    const auto& closeBtn = cell->closeBtn();
    // A reused cell's button still carries the action from its last use; without this, one tap
    // would run several.
    closeBtn->removeTarget(this);
    // The index after the last photo is the add cell. Its button has to be hidden explicitly, as
    // the reused cell may have shown a photo before.
    if (index >= allPhotoContents_.size()) {
        cell->imageV()->setImage(ui::Image::named("create_new_update"));
        closeBtn->setHidden(true);
        return cell;
    }
    cell->imageV()->setImageWithURL(allPhotoContents_[index]->path);
    closeBtn->setHidden(false);
    // Photo 0 gets the tag 101, and the action takes the 101 off again to find the index.
    closeBtn->setTag(static_cast<int>(index) + EditUserInfoCoverItem::kCloseTagBase);
    closeBtn->addTarget(
        shared_from_this(),
        [weak = weakSelf<EditUserInfoTableFooterView>()](ui::Control& sender) {
            if (auto self = weak.lock()) {
                self->deleteCoverEvents(static_cast<std::size_t>(sender.tag() - EditUserInfoCoverItem::kCloseTagBase));
            }
        },
        ui::ControlEvent::TouchUpInside);
    return cell;
}

void EditUserInfoTableFooterView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    // A tap on a photo does the same as its close button; only the add cell opens the picker.
    if (index < allPhotoContents_.size()) return deleteCoverEvents(index);
    pickCover();
}

void EditUserInfoTableFooterView::pickCover() {
    imagePicker_->pickImageEditing(true, [weak = weakSelf<EditUserInfoTableFooterView>()](ui::ImagePtr picture) {
        auto self = weak.lock();
        // No picture means nothing to upload.
        if (self && picture) self->uploadCover(picture);
    });
}

void EditUserInfoTableFooterView::uploadCover(const ui::ImagePtr& picture) {
    MultipartFiles files{{picture}, {"cover"}};
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kMultipartPost, {{"service", "App.User.Uploadcover"}}, std::move(files), true,
        [weak = weakSelf<EditUserInfoTableFooterView>()](const HttpResponse& response) {
            // The tip and the notification come before the check of the view, so a finished upload
            // is announced even if the view is gone.
            if (response.status != 200) return HUDShow::showHudTipStr(response.message);
            core::NotificationCenter::defaultCenter().post(kUserUpdateUserInformationNTSNames);
            auto self = weak.lock();
            if (!self) return;
            // The covers of the reply are added behind those already held; they do not replace
            // them.
            self->appendCovers(SafeAccess::objectForKey(response.response, "coverlist"));
        });
}

// The reply removes its own photo by id: an earlier removal may have moved it.
void EditUserInfoTableFooterView::deleteCoverEvents(std::size_t index) {
    if (index >= allPhotoContents_.size()) return;
    // The id is copied, since the list may change before the reply comes.
    const std::string coverId = allPhotoContents_[index]->ids;
    // insert reports false when this id is already being deleted, so a second tap sends no second
    // request.
    if (!deleting_.insert(coverId).second) return;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.User.Delusercover"}, {"coverid", coverId}}, false,
        [weak = weakSelf<EditUserInfoTableFooterView>(), coverId](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self) return;
            // Taken out before the status is looked at, so that a failed deletion can be tried
            // again.
            self->deleting_.erase(coverId);
            if (response.status != 200) return HUDShow::showHudTipStr(response.message);
            auto& photos = self->allPhotoContents_;
            // With photos A, B, C and deletions of A and B under way, A's reply leaves B, C; B's
            // reply then finds B at index 0, not at 1 where it was tapped. An id no longer in the
            // list removes nothing.
            photos.erase(std::remove_if(photos.begin(), photos.end(), [&](const auto& c) { return c->ids == coverId; }),
                         photos.end());
            // The photos behind the removed one have moved up, and reloading gives their buttons
            // tags that match the new indexes.
            self->collectionView_->reloadData();
        });
}

}  // namespace vyx
