#pragma once
// Stands in for the pull-to-refresh library's normal header: a strip above a list's content
// with an arrow, a spinner, a state label and a last-update label. Pulling the list down
// past the strip and letting go starts refreshing, which runs the owner's block; the owner
// ends it when its data has come.
//
//   auto header = kits::RefreshHeader::create([weak] { if (auto s = weak.lock()) s->reload(); });
//   kits::RefreshHeader::install(tableView, header);
//   header->simulatePull();               // a test, as the user: the block runs
//   header->endRefreshing();
//
// The arrow shows while idle or pulling, the spinner while refreshing.
//
// Following a drag: while the finger pulls the content down by more than the header's
// height past its top, the header is Pulling ("松开立即刷新"), and back to Idle when it
// goes back above that; letting go while Pulling starts refreshing, and the list keeps the
// header in view (its top inset grows by the header's height) until endRefreshing.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/RefreshComponent.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"

namespace vyx::kits {

class RefreshHeader : public RefreshComponent {
public:
    static constexpr double kHeight = 54;

    static std::shared_ptr<RefreshHeader> create(Block block);
    // Puts the header above the list's content, in place of any header it had.
    static void install(const std::shared_ptr<ui::ScrollView>& list, const std::shared_ptr<RefreshHeader>& header);
    // The header installed in the list; nullptr when there is none.
    static std::shared_ptr<RefreshHeader> of(const ui::ScrollView& list);

    explicit RefreshHeader(Block block);

    const std::shared_ptr<ui::Label>& lastUpdatedTimeLabel() const { return lastUpdatedTimeLabel_; }
    const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }
    const std::shared_ptr<ui::ActivityIndicator>& indicator() const { return indicator_; }

    // The user drags the list down past the header (Pulling) and lets go (Refreshing).
    // Nothing while it is refreshing already.
    void simulatePull();

protected:
    void build() override;
    void stateDidChange() override;
    void layoutSubviews() override;
    void listDidScroll(ui::ScrollView& list, ui::ScrollView::ScrollEvent event) override;

private:
    // Keeps the header in view while refreshing after a drag, and gives the room back after.
    void revealInList(bool reveal);

    bool revealed_ = false;
    std::shared_ptr<ui::Label> lastUpdatedTimeLabel_;
    std::shared_ptr<ui::ImageView> arrowView_;
    std::shared_ptr<ui::ActivityIndicator> indicator_;
};

}  // namespace vyx::kits
