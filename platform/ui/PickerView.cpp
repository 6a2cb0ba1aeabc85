/*
 * Copies row titles from the data source and delegate into one Wheel per component, and shows the
 * rows near each selection as labels. A reload or a selection rebuilds a wheel's labels through
 * showWheel and asks for layout, where layoutSubviews places them. A finished touch is turned into
 * a number of rows to move, goes through the same selectRow as code does, and is reported to the
 * delegate if the selection changed.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {
namespace picker_view_cpp {
// A finger that moves less than this is a tap on a row.
constexpr double kTapSlop = 6;
}  // namespace picker_view_cpp

std::shared_ptr<PickerView> PickerView::create(const Rect& frame) {
    return std::make_shared<PickerView>(frame);
}

PickerView::PickerView(const Rect& frame) : View(frame) {}

void PickerView::reloadAllComponents() {
    auto source = dataSource_.lock();
    const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Surplus wheels take their labels off the view before they go; later calls to showWheel clean
    // up only wheels that still exist.
    while (numberOfComponents() > count) {
        for (const auto& label : wheels_.back().labels) label->removeFromSuperview();
        wheels_.pop_back();
    }
    // Added wheels start with row 0 selected; the ones already there keep their selection for
    // loadWheel to clamp.
    wheels_.resize(static_cast<std::size_t>(count));
    for (int component = 0; component < count; ++component) loadWheel(component);
    setNeedsLayout();
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return;
    loadWheel(component);
    setNeedsLayout();
}

void PickerView::loadWheel(int component) {
    auto& wheel = wheels_[static_cast<std::size_t>(component)];
    wheel.titles.clear();
    auto source = dataSource_.lock();
    const int rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
    auto delegate = delegate_.lock();
    // The number of titles serves as the row count later, so without a delegate each row still
    // gets an empty title.
    for (int row = 0; row < rows; ++row) wheel.titles.push_back(delegate ? delegate->titleForRow(*this, row, component) : "");
    // Row 30 becomes 4 when five rows are left. With no rows it is 0, which selectedRowInComponent
    // reports as -1.
    wheel.selected = std::clamp(wheel.selected, 0, std::max(0, rows - 1));
    showWheel(component);
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return static_cast<int>(wheels_[static_cast<std::size_t>(component)].titles.size());
}

std::string PickerView::titleForRow(int row, int component) const {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return {};
    return wheels_[static_cast<std::size_t>(component)].titles[static_cast<std::size_t>(row)];
}

int PickerView::selectedRowInComponent(int component) const {
    // A component out of range counts as 0 rows too, so this check also guards the index below.
    if (numberOfRowsInComponent(component) == 0) return -1;
    return wheels_[static_cast<std::size_t>(component)].selected;
}

void PickerView::selectRow(int row, int component, bool) {
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0) return;
    wheels_[static_cast<std::size_t>(component)].selected = std::clamp(row, 0, rows - 1);
    showWheel(component);
    setNeedsLayout();
}

std::vector<std::shared_ptr<Label>> PickerView::visibleRowLabels(int component) const {
    if (component < 0 || component >= numberOfComponents()) return {};
    return wheels_[static_cast<std::size_t>(component)].labels;
}

// The labels are remade for the rows around the selection; their frames come at layout.
void PickerView::showWheel(int component) {
    auto& wheel = wheels_[static_cast<std::size_t>(component)];
    for (const auto& label : wheel.labels) label->removeFromSuperview();
    wheel.labels.clear();
    const int rows = static_cast<int>(wheel.titles.size());
    // Near an end there are fewer labels: with row 4 of five selected, only rows 2, 3 and 4 get
    // one.
    for (int row = wheel.selected - kShownAroundSelection; row <= wheel.selected + kShownAroundSelection; ++row) {
        if (row < 0 || row >= rows) continue;
        auto label = Label::create();
        // The tag carries the row number, from which layoutSubviews works out the label's distance
        // to the selection.
        label->setTag(row);
        label->setText(wheel.titles[static_cast<std::size_t>(row)]);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::systemFont(row == wheel.selected ? 18 : 15));
        label->setTextColor(row == wheel.selected ? Color::black() : Color::white(0.6));
        addSubview(label);
        wheel.labels.push_back(std::move(label));
    }
}

void PickerView::layoutSubviews() {
    if (wheels_.empty()) return;
    const double width = bounds().width() / static_cast<double>(wheels_.size());
    const double middle = bounds().height() / 2;
    for (std::size_t component = 0; component < wheels_.size(); ++component) {
        const auto& wheel = wheels_[component];
        for (const auto& label : wheel.labels) {
            const double offset = label->tag() - wheel.selected;
            // The half row centres the selected label on the middle: in a view 220 high its top is
            // at 110 - 18 = 92 and the next row's at 128.
            label->setFrame({width * static_cast<double>(component), middle + (offset - 0.5) * kRowHeight, width, kRowHeight});
        }
    }
}

int PickerView::componentAt(double x) const {
    if (wheels_.empty() || bounds().width() <= 0) return -1;
    const int component = static_cast<int>(std::floor(x / (bounds().width() / static_cast<double>(wheels_.size()))));
    // A touch on the right edge would give one component too many: x = 200 in two 100-wide columns
    // gives 2, clamped to 1.
    return std::clamp(component, 0, numberOfComponents() - 1);
}

void PickerView::touchesBegan(const Touch& touch) {
    touchStart_ = touch.locationIn(*this);
    touching_ = true;
}

void PickerView::touchesCancelled(const Touch&) { touching_ = false; }

// A drag spins the wheel against the finger; a tap brings the touched row to the middle.
void PickerView::touchesEnded(const Touch& touch) {
    if (!touching_) return;
    touching_ = false;
    const Point end = touch.locationIn(*this);
    // The column is taken from where the finger went down, so a drag that drifts sideways still
    // turns the wheel it started on.
    const int component = componentAt(touchStart_.x);
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0) return;
    const double moved = end.y - touchStart_.y;
    // With the middle at 110, a tap at y = 146 is 36 / 36 = 1 row down. A drag up by 72 moves
    // -(-72) / 36 = 2 rows forward.
    const double rowsAway = std::abs(moved) < picker_view_cpp::kTapSlop ? (end.y - bounds().height() / 2) / kRowHeight
                                                                         : -moved / kRowHeight;
    const int before = selectedRowInComponent(component);
    // The target may lie past either end; selectRow clamps it, so the selection is read back
    // before it is compared and reported.
    selectRow(before + static_cast<int>(std::lround(rowsAway)), component);
    const int after = selectedRowInComponent(component);
    if (after == before) return;
    // Called last, with the selection and labels already updated, so the delegate can reload a
    // component from inside the call.
    if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, after, component);
}

}  // namespace vyx::ui
