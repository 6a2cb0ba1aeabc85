#pragma once
// Stands in for the beauty kit's sticker strip (FaceUnity's items view): a row of sticker
// items, one of them selected. A tap on another item selects it, shows the loading state,
// takes no further taps and tells the delegate on a background queue (core::globalQueue()),
// where the app loads the item; the app then ends the loading state, from any thread, and the
// strip takes taps again. A tap on the selected item does nothing; selecting in code tells
// nobody.
//
//   auto strip = kits::StickerStripView::create({0, 0, W, 84});
//   strip->setDelegate(screen);
//   strip->setItemsArray({"noitem", "earmuff"});
//   strip->setSelectedItem("noitem");
//   // in the delegate, off the main thread:  load(item); strip->stopLoadingAnimation();
//
// Threading: main thread, except stopLoadingAnimation (any thread) and the delegate's call
// (a global queue). The delegate is held across that call and let go on the main queue.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace vyx::kits {

class StickerStripViewDelegate {
public:
    virtual ~StickerStripViewDelegate() = default;
    // A tapped item: called on a background queue.
    virtual void itemsViewDidSelectedItem(const std::string& item) = 0;
};

class StickerStripView : public ui::View {
public:
    static constexpr double kItemSide = 60;
    static constexpr double kItemSpacing = 10;

    static std::shared_ptr<StickerStripView> create(const ui::Rect& frame);
    using ui::View::View;

    void setDelegate(std::weak_ptr<StickerStripViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::vector<std::string>& itemsArray() const { return items_; }
    void setItemsArray(std::vector<std::string> items);
    // "" when no item is selected.
    const std::string& selectedItem() const { return selectedItem_; }
    // Selects an item of the strip in code; a name the strip does not hold is ignored.
    void setSelectedItem(const std::string& item);

    // While loading, the strip takes no taps.
    bool isLoading() const { return loading_; }
    // Ends the loading state on the main queue; safe from any thread.
    void stopLoadingAnimation();

    // The item buttons, in the items' order, and the loading label.
    const std::vector<std::shared_ptr<ui::Button>>& itemButtons() const { return itemButtons_; }
    const std::shared_ptr<ui::Label>& loadingLabel() const { return loadingLabel_; }

private:
    void build();
    void itemTapped(std::size_t index);
    void showSelection();
    void setLoading(bool loading);

    std::weak_ptr<StickerStripViewDelegate> delegate_;
    std::vector<std::string> items_;
    std::string selectedItem_;
    std::atomic<bool> loading_{false};
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> loadingLabel_;
    std::vector<std::shared_ptr<ui::Button>> itemButtons_;
};

}  // namespace vyx::kits
