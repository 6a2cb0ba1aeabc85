#pragma once
// The room menu: the sheet that slides up from the bottom of a live room with a grid of
// items and, under it, the chat font chooser (the caption "字体大小" in the chosen size and a
// four-step slider). Each item names an operation of the room screen, which runs it when it
// has one of that name; the audience and the anchor side have their own items and keep
// their own font choice in the user defaults.
//
//   menuView_ = LiveRoomMenuView::initWithTer(isLiveTer());
//   menuView_->setDelegate(weakSelf<LiveRoomProtocol>());
//   chatMessageView()->setSelectFontIdx(LiveRoomMenuView::audienceSelectFontIdx());
//
// Font indexes: 0 to 3 pick "14", "15", "16" or "17" points; a stored index outside that
// range reads as 0.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/overlays/LiveRoomMenuItem.h"
#include "liveroom/overlays/MenuSelectFontSlider.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace vyx {

inline constexpr const char* kAudienceUserSelectChatRoomFontsIdx = "AudienceUserSelectChatRoomFontsIdx";
inline constexpr const char* kAnchorUserSelectCharRoomFontsIdx = "AnchorUserSelectCharRoomFontsIdx";

class LiveRoomMenuView : public BasisView,
                         public LiveRoomDelegating,
                         public ui::CollectionViewDataSource,
                         public ui::CollectionViewDelegateFlowLayout {
public:
    using Item = LiveRoomMenuEntry;

    static std::shared_ptr<LiveRoomMenuView> initWithTer(int terType);
    explicit LiveRoomMenuView(int terType);

    // The chat font sizes of each side, as texts.
    static std::vector<std::string> audienceFontNumContents();
    static std::vector<std::string> anchorFontNumContents();
    // The stored font index of each side; 0 when none (or no valid one) was chosen.
    static int audienceSelectFontIdx();
    static int anchorSelectFontIdx();
    // The index itself when it picks a size, else 0.
    static int validFontIdx(int fontIdx);
    // The chat font of the side at that index: the system font, medium weight.
    static ui::Font chatFont(int terType, int fontIdx);

    int terType() const { return terType_; }
    const std::vector<Item>& menuListContents() const { return menuListContents_; }
    int currentFontValue() const { return currentFontValue_; }
    // The chat font of this side at that index.
    ui::Font userSelectFontIdx(int fontIdx) const { return chatFont(terType_, fontIdx); }

    const std::shared_ptr<ui::CollectionView>& menuCollectionView() const { return menuCollectionView_; }
    const std::shared_ptr<ui::Label>& fontCaseLabel() const { return fontCaseLabel_; }
    const std::shared_ptr<MenuSelectFontSlider>& fontSlider() const { return fontSlider_; }

    // Slides the menu up from the bottom of the screen.
    void showMenuView();

    // A tap on the item at `index`: flips its "select", then hands its operation to the room
    // screen, or tells that the item does nothing yet.
    void menuItemClicked(std::size_t index);

    // The grid's data.
    int numberOfItemsInSection(ui::CollectionView&, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;

private:
    void initializeUserInterface() override;
    // The slider let go: the caption previews the size, the index is stored for the side and
    // handed to the room screen.
    void fontSliderValueChanged();

    int terType_;
    std::vector<Item> menuListContents_;
    int currentFontValue_ = 0;
    std::shared_ptr<ui::CollectionView> menuCollectionView_;
    std::shared_ptr<ui::Label> fontCaseLabel_;
    std::shared_ptr<MenuSelectFontSlider> fontSlider_;
};

}  // namespace vyx
