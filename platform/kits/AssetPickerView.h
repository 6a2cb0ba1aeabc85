#pragma once
// Stands in for the photo and video picker package: an inline grid of the chosen pictures
// and videos with an add tile, and a picker screen over the device's library, which here is
// a folder (the setting photoLibraryFolder) listed by file name. On the picker screen a tap
// on a name selects or unselects it and "完成" confirms the choice; the grid then shows it,
// grows or shrinks, and reports its new frame and the whole choice.
//
//   auto grid = kits::AssetPickerView::create({15, 200, 345, 0}, settings);
//   grid->setPresenter(page);   // the screen the picker screen is presented over
//   grid->setOnChoiceChanged([](auto photos, auto videos) { ... });
//   kits::AssetPickerView::requestImageData(photos, [](std::vector<std::string> blocks) { ... });
//
// The settings are obeyed when choosing: at most maxImagesCount pictures, maxVideoCount
// videos and maxCount items, no pictures and videos together unless allowed, and no video
// longer than videoMaximumDuration (a video whose length cannot be read is refused too).
//
// Threading: main thread only. The library is listed, image data is read and the chosen
// pictures are decoded for their tiles (LibraryPicture.h), off the main thread; the answers
// come back on the main queue.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace vyx::kits {

struct AssetRecord {
    std::filesystem::path path;
    bool isVideo = false;
    double durationSeconds = 0;  // videos; 0 when unreadable

    bool operator==(const AssetRecord&) const = default;
};

struct AssetPickerSettings {
    int columnNumber = 3;
    double itemMargin = 15;
    int maxImagesCount = 9;
    int maxVideoCount = 1;
    int maxCount = 9;
    double videoMaximumDuration = 500;
    bool allowMixing = false;
    std::string addImageName;
};

class AssetPickerView : public ui::View {
public:
    using Records = std::vector<AssetRecord>;
    using ChoiceChanged = std::function<void(const Records& photos, const Records& videos)>;

    static std::shared_ptr<AssetPickerView> create(const ui::Rect& frame, AssetPickerSettings settings);
    AssetPickerView(const ui::Rect& frame, AssetPickerSettings settings);

    const AssetPickerSettings& settings() const { return settings_; }
    const Records& chosen() const { return chosen_; }
    void setPresenter(std::weak_ptr<ui::ViewController> presenter) { presenter_ = std::move(presenter); }
    void setOnFrameChanged(std::function<void(const ui::Rect&)> changed) { onFrameChanged_ = std::move(changed); }
    void setOnChoiceChanged(ChoiceChanged changed) { onChoiceChanged_ = std::move(changed); }

    // The add tile, the chosen items' tiles and their delete buttons.
    const std::shared_ptr<ui::Button>& addButton() const { return addButton_; }
    const std::vector<std::shared_ptr<ui::Button>>& deleteButtons() const { return deleteButtons_; }

    // Presents the picker screen over the presenter.
    void openPicker();
    // Replaces the choice (as the picker screen confirms it), redraws and reports.
    void setChosen(Records chosen);
    void removeAt(std::size_t index);

    // Whether `record` may join `chosen` under the settings.
    static bool mayAdd(const Records& chosen, const AssetRecord& record, const AssetPickerSettings& settings);
    // The library folder's pictures and videos, by file name, read off the main thread.
    static void loadLibrary(const std::filesystem::path& folder, std::function<void(Records)> answer);
    // The bytes of each readable record, in order (none for an unreadable one), read off the
    // main thread; the answer comes on the main queue.
    static void requestImageData(const Records& photos, std::function<void(std::vector<std::string>)> answer);

private:
    void layoutTiles();

    AssetPickerSettings settings_;
    Records chosen_;
    std::weak_ptr<ui::ViewController> presenter_;
    std::function<void(const ui::Rect&)> onFrameChanged_;
    ChoiceChanged onChoiceChanged_;
    std::shared_ptr<ui::Button> addButton_;
    std::vector<ui::ViewPtr> tiles_;
    std::vector<std::shared_ptr<ui::Button>> deleteButtons_;
};

// The picker screen: the library's names, a tap selects, "完成" confirms to its grid.
class AssetPickerScreen : public ui::ViewController {
public:
    static std::shared_ptr<AssetPickerScreen> create(std::weak_ptr<AssetPickerView> grid);
    explicit AssetPickerScreen(std::weak_ptr<AssetPickerView> grid) : grid_(std::move(grid)) {}

    const std::vector<std::shared_ptr<ui::Button>>& nameButtons() const { return nameButtons_; }
    const std::shared_ptr<ui::Button>& doneButton() const { return doneButton_; }
    const AssetPickerView::Records& selection() const { return selection_; }

    void toggle(std::size_t index);
    void confirm();

protected:
    void viewDidLoad() override;

private:
    void show(AssetPickerView::Records library);

    std::weak_ptr<AssetPickerView> grid_;
    AssetPickerView::Records library_;
    AssetPickerView::Records selection_;
    std::vector<std::shared_ptr<ui::Button>> nameButtons_;
    std::shared_ptr<ui::Button> doneButton_;
};

}  // namespace vyx::kits
