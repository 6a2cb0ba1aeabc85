#pragma once
// Stands in for the beauty kit's beauty panel: the strip where the anchor sets skin
// detection, the blur kind, the fifteen face and skin levels and picks a filter with its
// level. It keeps the values it was given or the anchor chose, and tells its delegate after
// each change the anchor makes; values set by the app raise nothing.
//
//   auto panel = kits::BeautyPanelView::create({0, 0, W, 182});
//   panel->setDelegate(screen);
//   panel->simulateUserChange([](auto& values) { values.blurLevel = 0.9; });  // delegate told
//
// Threading: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace vyx::kits {

// The panel's values, under the panel's own names.
struct BeautyPanelValues {
    bool skinDetect = true;
    int heavyBlur = 0;  // the blur kind: 0 clear, 1 heavy
    double blurLevel = 0, colorLevel = 0, redLevel = 0, eyeBrightLevel = 0, toothWhitenLevel = 0;
    double vLevel = 0, eggLevel = 0, narrowLevel = 0, smallLevel = 0;
    double enlargingLevel = 0, thinningLevel = 0, chinLevel = 0, foreheadLevel = 0, noseLevel = 0, mouthLevel = 0;
    std::vector<std::string> filtersDataSource;
    std::vector<std::string> beautyFiltersDataSource;
    std::map<std::string, std::string> filtersCHName;
    std::string selectedFilter;
    double selectedFilterLevel = 0;

    bool operator==(const BeautyPanelValues&) const = default;
};

class BeautyPanelViewDelegate {
public:
    virtual ~BeautyPanelViewDelegate() = default;
    // The anchor changed a value.
    virtual void demoBarBeautyParamChanged() {}
};

class BeautyPanelView : public ui::View {
public:
    static std::shared_ptr<BeautyPanelView> create(const ui::Rect& frame = {});
    using ui::View::View;

    std::shared_ptr<BeautyPanelViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BeautyPanelViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The row above the sliders (the kind switcher) shows.
    bool showsUpperRow() const { return showsUpperRow_; }
    void setShowsUpperRow(bool shows) { showsUpperRow_ = shows; }

    const BeautyPanelValues& values() const { return values_; }
    void setValues(BeautyPanelValues values) { values_ = std::move(values); }

    // The anchor changes values on the panel; the delegate then hears of it.
    void simulateUserChange(const std::function<void(BeautyPanelValues&)>& change);

private:
    std::weak_ptr<BeautyPanelViewDelegate> delegate_;
    bool showsUpperRow_ = false;
    BeautyPanelValues values_;
};

}  // namespace vyx::kits
