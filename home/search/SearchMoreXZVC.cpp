/*
 * Lays out the constellation names as a grid of choice buttons and reports the tapped one to the
 * delegate before leaving the page. The position in the name list serves as button tag, as grid
 * position and as the index handed over.
 */
#include "home/search/SearchMoreXZVC.h"

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

namespace search_more_xz_vc_cpp {
constexpr int kColumns = 3;
constexpr double kButtonWidth = 90;
constexpr double kButtonHeight = 25;
constexpr double kMargin = 15;
constexpr double kRowGap = 15;
}  // namespace search_more_xz_vc_cpp

// The order is part of the request: the search page sends the index as its xingzuo filter, so
// reordering the names changes what is searched.
const std::vector<std::string>& SearchMoreXZVC::constellations() {
    static const std::vector<std::string> names = {"白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
                                                   "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"};
    return names;
}

void SearchMoreXZVC::initializeUserInterface() {
    using namespace search_more_xz_vc_cpp;
    view()->setBackgroundColor(ui::Color::whiteColor());
    const double width = view()->bounds().width();
    // Shares the width left after margins and buttons between the two gaps. At width 375 this is
    // (375 - 30 - 270) / 2 = 37.5, so columns start at 15, 142.5 and 270 and the last ends 15 from
    // the edge.
    const double columnGap = (width - 2 * kMargin - kColumns * kButtonWidth) / (kColumns - 1);
    const auto& names = constellations();
    for (int index = 0; index < static_cast<int>(names.size()); ++index) {
        auto button = SearchFilterButtons::make(names[index], index, self(), [weak = weakSelf<SearchMoreXZVC>()](ui::Button& tapped) {
            if (auto self = weak.lock()) self->xzClicked(tapped);
        });
        // Fills row by row: index 7 gives row 2, column 1, so its y is 15 + 2 * 40 = 95.
        const int row = index / kColumns, column = index % kColumns;
        button->setFrame({kMargin + column * (kButtonWidth + columnGap), kMargin + row * (kButtonHeight + kRowGap),
                          kButtonWidth, kButtonHeight});
        view()->addSubview(button);
        allXZBtns_.push_back(std::move(button));
    }
}

void SearchMoreXZVC::initializeNavigationBar() { setNavTitle("选择星座"); }

void SearchMoreXZVC::xzClicked(ui::Button& button) {
    SearchFilterButtons::choose(allXZBtns_, button, false);
    auto delegate = delegate_.lock();
    // Without a living delegate the tap only marks the button, and the page stays open.
    if (!delegate) return;
    delegate->userSelectXZTitle(button.titleForState(ui::ControlState::Normal).value_or(""), button.tag());
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

}  // namespace vyx
