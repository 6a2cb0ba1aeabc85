#pragma once
// A set of spinning wheels (components), each a column of rows with titles, one row of each
// selected. The data source tells how many components and rows there are, the delegate the
// row titles, and hears of each row the user selects.
//
//   areaPicker->setDataSource(weakSelf<AreaVC>());   // both ask the owner, held weakly
//   areaPicker->setDelegate(weakSelf<AreaVC>());
//   areaPicker->reloadAllComponents();
//   ... the cities arrived ...
//   areaPicker->reloadComponent(1);
//
// Counts and titles are asked at a reload and kept until the next one; a reload keeps each
// selection, clamped to the new rows. The user spins a wheel by dragging in its column (one
// row per kRowHeight points, against the drag) or taps a row shown above or below the
// selection; the delegate hears didSelectRow once the finger lifts on a changed selection.
// selectRow from code tells nobody. The five rows around each selection show as labels.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace vyx::ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual int numberOfRowsInComponent(PickerView& pickerView, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView&, int /*row*/, int /*component*/) { return {}; }
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

class PickerView : public View {
public:
    static constexpr double kRowHeight = 36;
    static constexpr int kShownAroundSelection = 2;

    static std::shared_ptr<PickerView> create(const Rect& frame = {});
    explicit PickerView(const Rect& frame = {});

    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    // "" for a row or component that is not there.
    std::string titleForRow(int row, int component) const;
    // -1 for a wheel without rows or a component that is not there.
    int selectedRowInComponent(int component) const;
    // Clamped to the wheel's rows; nobody is told.
    void selectRow(int row, int component, bool animated = false);
    // The labels of the rows shown around the selection, top down (for reading the screen).
    std::vector<std::shared_ptr<Label>> visibleRowLabels(int component) const;

    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void layoutSubviews() override;

private:
    struct Wheel {
        std::vector<std::string> titles;
        int selected = 0;
        std::vector<std::shared_ptr<Label>> labels;
    };
    void loadWheel(int component);
    void showWheel(int component);
    int componentAt(double x) const;

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<Wheel> wheels_;
    Point touchStart_;
    bool touching_ = false;
};

}  // namespace vyx::ui
