#pragma once
// The horizontally scrolling title bar of the app's tabbed pages: one text button per title
// (tag 101 + index), a short line under the selected title, a hairline along the bottom, and
// an optional slide that brings the selected title to the middle of the bar.
//
//   auto titles = SlideView::create({0, 0, width, 40}, {"推荐", "热门", "附近"});
//   titles->setOtherItemTextColor(HexString::colorWithHexString("999999"));
//   titles->setSelectItemTextColor(HexString::colorWithHexString("333333"));
//   titles->setDelegate(weakSelf<HomePageVC>());
//   titles->autoAdjust();                 // the first tab is selected and reported at once
//
// Selecting a title (a tap, autoAdjust, setWillShowItemIdx): nothing when it is the title
// last reported to the delegate; otherwise the delegate hears slideView first, then the
// title takes the selected state and font and widens to fit, the line jumps under it, and,
// with enableAutoSlide, kAutoSlideDelay later the bar slides for kAutoSlideDuration so the
// title is as near the middle as the bar's ends allow (a bar whose titles fit never moves).
// Without a delegate every selection runs again, even of the selected title.
//
// The content width grows by what the selected title is wider in the selected font; the
// title that loses the selection gets its unselected width back, and with it the content
// width, so the content always ends where the buttons do.
//
// Threading: main thread only; the delayed slide runs on the main queue.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"

namespace vyx {

class SlideView;

inline constexpr int kSlideViewItemBaseTag = 101;

class SlideViewDelegate {
public:
    virtual ~SlideViewDelegate() = default;
    // The tapped title's button; its tag - 101 is the title's index.
    virtual void slideView(SlideView& slideView, ui::Button& clickedItem) = 0;
};

class SlideView : public BasisView {
public:
    static constexpr double kAutoSlideDelay = 0.25;
    static constexpr double kAutoSlideDuration = 0.25;

    // initWithFrame:withSlideDataSource: a built bar.
    static std::shared_ptr<SlideView> create(const ui::Rect& frame, std::vector<std::string> titles);
    // The layout-file form: the same bar without titles; the owner then calls setSlideArray.
    static std::shared_ptr<SlideView> create(const ui::Rect& frame);
    explicit SlideView(const ui::Rect& frame);

    // Stores the titles, resets the fonts to their defaults and builds the buttons afresh.
    void setSlideArray(std::vector<std::string> titles);
    const std::vector<std::string>& slideDataSource() const { return slideDataSource_; }
    const std::vector<std::shared_ptr<ui::Button>>& items() const { return items_; }

    const std::shared_ptr<ui::ScrollView>& basisSlideView();
    const std::shared_ptr<ui::View>& moveLineView();
    const std::shared_ptr<ui::View>& grayView();

    // Selects the first title, as a tap would.
    void autoAdjust();
    // Selects the title at the index, as a tap would; an index outside the titles does nothing.
    void setWillShowItemIdx(int index);

    const ui::Font& otherItemFont() const { return otherItemFont_; }
    // Applies at once to every title.
    void setOtherItemFont(const ui::Font& font);
    const ui::Font& selectItemFont() const { return selectItemFont_; }
    // Used from the next selection on.
    void setSelectItemFont(const ui::Font& font) { selectItemFont_ = font; }
    const std::optional<ui::Color>& otherItemTextColor() const { return otherItemTextColor_; }
    void setOtherItemTextColor(const ui::Color& color);
    const std::optional<ui::Color>& selectItemTextColor() const { return selectItemTextColor_; }
    void setSelectItemTextColor(const ui::Color& color);

    const ui::Color& moveLineBackgroundColor() const { return moveLineBackgroundColor_; }
    void setMoveLineBackgroundColor(const ui::Color& color);
    double moveLineWidth() const { return moveLineWidth_; }
    // 0: as wide as the selected title's text. Used from the next selection on.
    void setMoveLineWidth(double width) { moveLineWidth_ = width; }
    double moveLineHeight() const { return moveLineHeight_; }
    void setMoveLineHeight(double height);
    void setMoveLineCircular(double radius);
    bool isHiddenMoveLine() const { return isHiddenMoveLine_; }
    void setIsHiddenMoveLine(bool hidden);

    double itemXMargin() const { return itemXMargin_; }
    // Lines the buttons up again `margin` apart, the first `margin` from the left, each at its
    // unselected title's width; the content ends where a next button would start.
    void setItemXMargin(double margin);
    bool enableAutoSlide() const { return enableAutoSlide_; }
    void setEnableAutoSlide(bool enable) { enableAutoSlide_ = enable; }
    bool enableSeparateLine() const { return enableSeparateLine_; }
    void setEnableSeparateLine(bool enable);
    const std::optional<ui::Color>& separateLineColor() const { return separateLineColor_; }
    void setSeparateLineColor(const ui::Color& color);

    const std::shared_ptr<ui::Button>& alongBtn() const { return alongBtn_; }
    const std::shared_ptr<ui::Button>& lastClickedBtn() const { return lastClickedBtn_; }

    std::shared_ptr<SlideViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SlideViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Builds the hairline, the scrolling area, the line and one button per title.
    void initializeUserInterface() override;

private:
    static ui::Font defaultOtherItemFont() { return ui::Font::systemFont(15); }
    static ui::Font defaultSelectItemFont() { return ui::Font::boldSystemFont(17); }
    double titleWidth(const std::string& title, const ui::Font& font) const;
    void select(const std::shared_ptr<ui::Button>& button);
    void applyTitleColors();
    // The content ends where the buttons do, the selected one at its selected width.
    void updateContentSize();
    void slideToCentre(const std::shared_ptr<ui::Button>& button);

    std::vector<std::string> slideDataSource_;
    std::vector<std::shared_ptr<ui::Button>> items_;
    std::shared_ptr<ui::ScrollView> basisSlideView_;
    std::shared_ptr<ui::View> moveLineView_;
    std::shared_ptr<ui::View> grayView_;

    ui::Font otherItemFont_ = defaultOtherItemFont();
    ui::Font selectItemFont_ = defaultSelectItemFont();
    std::optional<ui::Color> otherItemTextColor_;
    std::optional<ui::Color> selectItemTextColor_;
    ui::Color moveLineBackgroundColor_ = ui::Color::clear();
    double moveLineWidth_ = 0;
    double moveLineHeight_ = 2;
    bool isHiddenMoveLine_ = false;
    double itemXMargin_ = 0;
    bool enableAutoSlide_ = true;
    bool enableSeparateLine_ = true;
    std::optional<ui::Color> separateLineColor_;
    // Where the content ends with every title at its unselected width.
    double unselectedContentWidth_ = 0;

    std::shared_ptr<ui::Button> alongBtn_;
    std::shared_ptr<ui::Button> lastClickedBtn_;
    std::weak_ptr<SlideViewDelegate> delegate_;
};

}  // namespace vyx
