#pragma once
// The bar across the top of the ranking screens: the back button, the kind tabs and, on the
// all-rankings screen, the period buttons "日榜", "周榜" and "月榜". It reports the user's
// choices as codes and paints a gradient behind itself while the list below is scrolled
// away from the top; which list is loaded is its owner's business.
//
//   auto bar = RankScreenView::create({0, 0, width, 108}, weakSelf<ALLRankVC>(), true, true);
//   // the owner has already heard kindChange(101) and periodChange(1001)
//
// Codes: 101 and 102 for the kind tabs ("人气榜", "土豪榜"), 1001 to 1003 for the periods.
// A tap on the selected kind reports nothing; a tap on the selected period reports it again.
// A change of kind selects "日榜" again without reporting it, so the bar never names a
// period other than the one its owner loads for the new kind.
//
// Threading: main thread only.

#include <array>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "foundation/slide/SlideView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace vyx {

inline constexpr int kRankKindAnchors = 101;
inline constexpr int kRankKindSpenders = 102;
inline constexpr int kRankPeriodDay = 1001;
inline constexpr int kRankPeriodWeek = 1002;
inline constexpr int kRankPeriodMonth = 1003;

class RankScreenViewDelegate {
public:
    virtual ~RankScreenViewDelegate() = default;
    virtual void kindChange(int /*code*/) {}
    virtual void periodChange(int /*code*/) {}
    virtual void goBack() {}
};

class RankScreenView : public BasisView, public SlideViewDelegate {
public:
    // Builds the bar, which selects the first tab (and on the all-rankings form the first
    // period) and reports them before it returns.
    static std::shared_ptr<RankScreenView> create(const ui::Rect& frame, std::weak_ptr<RankScreenViewDelegate> delegate,
                                                  bool isLookAnchor, bool isAllRank);
    RankScreenView(const ui::Rect& frame, std::weak_ptr<RankScreenViewDelegate> delegate, bool isLookAnchor,
                   bool isAllRank);

    std::shared_ptr<RankScreenViewDelegate> delegate() const { return delegate_.lock(); }
    bool isLookAnchor() const { return isLookAnchor_; }
    bool isAllRank() const { return isAllRank_; }
    const std::shared_ptr<SlideView>& slideView();
    const std::shared_ptr<ui::View>& periodView();
    const std::shared_ptr<ui::Button>& goBackBtn();
    // The period buttons, in order (none on the single form).
    const std::vector<std::shared_ptr<ui::Button>>& periodButtons() const { return periodButtons_; }
    const std::shared_ptr<ui::Button>& befromBtn() const { return befromBtn_; }

    // The owner's list ended a drag heading for `targetContentOffset`: anywhere but the very
    // top paints the gradient, the top clears it.
    void tableView(ui::ScrollView& list, ui::Point targetContentOffset);
    // Left to right, pink for a bar made for the anchors' list, blue otherwise.
    ui::ImagePtr changeGradintImage() const;

    void slideView(SlideView& slideView, ui::Button& clickedItem) override;
    void initializeUserInterface() override;

private:
    void changeDateClicked(const std::shared_ptr<ui::Button>& button);
    void selectPeriod(const std::shared_ptr<ui::Button>& button);

    std::weak_ptr<RankScreenViewDelegate> delegate_;
    bool isLookAnchor_;
    bool isAllRank_;
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<ui::View> periodView_;
    std::shared_ptr<ui::Button> goBackBtn_;
    std::vector<std::shared_ptr<ui::Button>> periodButtons_;
    std::shared_ptr<ui::Button> befromBtn_;
};

}  // namespace vyx
