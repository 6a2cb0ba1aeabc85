/*
 * Shows chosen pictures and movies as a grid of tiles that sets its own height, and offers a
 * screen for choosing them from a library folder. The add button presents that screen, which edits
 * a copy of the grid's choice under the limits of mayAdd and hands it back on confirming.
 * Confirming and deleting both end in setChosen, which rebuilds the tiles and then reports the
 * choice. Files are read on a background queue and answers come back on the main queue; handlers
 * hold weak references, so an answer for a closed screen is dropped.
 */
#include "platform/kits/AssetPickerView.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/core/Queues.h"
#include "platform/kits/LibraryPicture.h"
#include "platform/kits/MovieHeader.h"
#include "platform/store/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace vyx::kits {
namespace asset_picker_view_cpp {

constexpr double kDeleteSide = 20;
constexpr double kRowHeight = 44;
// Names read dark on the white screen; a chosen one and the confirm button in the accent colour.
const ui::Color kNameColour = ui::Color::rgb255(0x33, 0x33, 0x33);
const ui::Color kChosenColour = ui::Color::rgb255(0xC4, 0x71, 0xF5);
// A movie's boxes are read this much at a time while looking for its length.
constexpr std::size_t kMoviePiece = 64 * 1024;

// Keeps the dot, so "Clip.MOV" gives ".mov"; a name without an extension gives an empty string.
std::string lowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Finds a movie's length without loading the whole file: the walk looks at one piece and either
// gives the duration or names the offset to read next. Returns 0 when no length is found, which
// mayAdd then refuses.
double movieSeconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    MovieHeaderWalk walk;
    uint64_t offset = 0;
    // A walk that keeps asking is bounded by the file's boxes; a broken one ends it.
    for (int step = 0; step < 64 && in; ++step) {
        std::string piece(kMoviePiece, '\0');
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // Cuts the piece to what was really read, so the walk does not take the zero filling for
        // file content.
        piece.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        const auto answer = walk.read(piece, offset);
        if (answer.duration) {
            // The value counts units of 1/timescale second: 4500 at a timescale of 1000 is 4.5
            // seconds. Converting to double first keeps the fraction, and a timescale of 0 gives 0
            // instead of a division by zero.
            return answer.duration->timescale ? double(answer.duration->value) / answer.duration->timescale : 0;
        }
        if (!answer.needOffset) return 0;
        offset = *answer.needOffset;
        // A short read near the end of the file sets the fail bit, which would end the loop before
        // the requested offset is tried.
        in.clear();
    }
    return 0;
}

}  // namespace asset_picker_view_cpp

// The button is set up here and not in the constructor because its handler needs a weak pointer to
// the view, which exists only once a shared_ptr owns it.
std::shared_ptr<AssetPickerView> AssetPickerView::create(const ui::Rect& frame, AssetPickerSettings settings) {
    auto view = std::make_shared<AssetPickerView>(frame, std::move(settings));
    view->addButton_ = ui::Button::create();
    view->addButton_->setImage(ui::Image::named(view->settings_.addImageName), ui::ControlState::Normal);
    // The view owns the button and the button holds this handler, so a strong pointer to the view
    // would keep both alive for good.
    view->addButton_->addTarget(
        view->addButton_,
        [weak = view->weakSelf<AssetPickerView>()](ui::Control&) {
            if (auto self = weak.lock()) self->openPicker();
        },
        ui::ControlEvent::TouchUpInside);
    view->addSubview(view->addButton_);
    // Has to come after addButton_ is set, since the layout hides and places it.
    view->layoutTiles();
    return view;
}

AssetPickerView::AssetPickerView(const ui::Rect& frame, AssetPickerSettings settings)
    : ui::View(frame), settings_(std::move(settings)) {}

// Decides whether one more record fits. maxCount limits both kinds together, and each kind then
// has its own limit: with maxCount 9 and maxImagesCount 6, a seventh photo is refused although
// three places are left. Without mixing, a single photo rules out videos and the other way round.
bool AssetPickerView::mayAdd(const Records& chosen, const AssetRecord& record, const AssetPickerSettings& settings) {
    const auto videos = std::count_if(chosen.begin(), chosen.end(), [](const AssetRecord& r) { return r.isVideo; });
    const auto photos = static_cast<long>(chosen.size()) - videos;
    if (static_cast<int>(chosen.size()) >= settings.maxCount) return false;
    if (!settings.allowMixing && (record.isVideo ? photos > 0 : videos > 0)) return false;
    if (!record.isVideo) return photos < settings.maxImagesCount;
    // A length of 0 means that none could be read, so such a video is refused. One exactly as long
    // as the maximum is accepted.
    return videos < settings.maxVideoCount && record.durationSeconds > 0 &&
           record.durationSeconds <= settings.videoMaximumDuration;
}

// Does nothing when no presenter is set or it is already gone.
void AssetPickerView::openPicker() {
    auto presenter = presenter_.lock();
    if (presenter) presenter->presentViewController(AssetPickerScreen::create(weakSelf<AssetPickerView>()), true);
}

// Replaces the whole choice. The tiles are laid out before the report, so a listener to the choice
// sees the grid at its new height, and onFrameChanged_ runs before onChoiceChanged_. Photos and
// videos each keep the order in which they were chosen.
void AssetPickerView::setChosen(Records chosen) {
    chosen_ = std::move(chosen);
    layoutTiles();
    Records photos, videos;
    for (const auto& record : chosen_) (record.isVideo ? videos : photos).push_back(record);
    if (onChoiceChanged_) onChoiceChanged_(photos, videos);
}

// Works on a copy and goes through setChosen, so a deletion lays out and reports like any other
// change. An index past the end is ignored.
void AssetPickerView::removeAt(std::size_t index) {
    if (index >= chosen_.size()) return;
    Records left = chosen_;
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    setChosen(std::move(left));
}

// Builds all tiles anew from chosen_. Each delete button remembers its position, so this has to
// run after every change to chosen_, or a button would remove the wrong record.
void AssetPickerView::layoutTiles() {
    using namespace asset_picker_view_cpp;
    for (const auto& tile : tiles_) tile->removeFromSuperview();
    tiles_.clear();
    deleteButtons_.clear();
    // At least one column, since the count is a divisor below.
    const int columns = std::max(settings_.columnNumber, 1);
    // The margins lie only between columns: a width of 320 with 3 columns and a margin of 10 gives
    // (320 - 20) / 3 = 100.
    const double side = (frame().width() - settings_.itemMargin * (columns - 1)) / columns;
    // Fills row by row: with 3 columns, side 100 and margin 10, index 4 is column 1 of row 1, at
    // 110, 110.
    auto place = [&](std::size_t index) {
        const auto column = static_cast<double>(index % static_cast<std::size_t>(columns));
        const auto row = static_cast<double>(index / static_cast<std::size_t>(columns));
        return ui::Rect{column * (side + settings_.itemMargin), row * (side + settings_.itemMargin), side, side};
    };
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        auto tile = ui::ImageView::create(place(i));
        if (!chosen_[i].isVideo) {
            // If another layout has replaced the tile by the time its picture arrives, the weak
            // pointer is empty and the picture is dropped. Videos get no picture.
            LibraryPicture::load(chosen_[i].path, [weak = std::weak_ptr<ui::ImageView>(tile)](ui::ImagePtr picture) {
                if (auto shown = weak.lock()) shown->setImage(std::move(picture));
            });
        }
        // The delete button lies inside the tile, so the tile has to let touches through to it.
        tile->setUserInteractionEnabled(true);
        auto remove = ui::Button::create(ui::ButtonType::Custom, {side - kDeleteSide, 0, kDeleteSide, kDeleteSide});
        remove->setTitle("×", ui::ControlState::Normal);
        remove->addTarget(
            remove,
            [weak = weakSelf<AssetPickerView>(), i](ui::Control&) {
                if (auto self = weak.lock()) self->removeAt(i);
            },
            ui::ControlEvent::TouchUpInside);
        tile->addSubview(remove);
        addSubview(tile);
        tiles_.push_back(tile);
        deleteButtons_.push_back(remove);
    }
    // The add tile follows the chosen ones while more may be added.
    const bool full = static_cast<int>(chosen_.size()) >= settings_.maxCount ||
                      std::any_of(chosen_.begin(), chosen_.end(), [](const AssetRecord& r) { return r.isVideo; });
    // One chosen video also counts as full, whatever maxCount allows.
    addButton_->setHidden(full);
    addButton_->setFrame(place(chosen_.size()));
    const std::size_t shown = chosen_.size() + (full ? 0 : 1);
    // Rounds up, with at least one row: 4 tiles in 3 columns give (4 + 2) / 3 = 2 rows, and the
    // height below becomes 2 * 100 + 10 = 210.
    const auto rows = static_cast<double>((std::max<std::size_t>(shown, 1) + columns - 1) / columns);
    auto grown = frame();
    grown.size.height = rows * side + (rows - 1) * settings_.itemMargin;
    // Listeners hear of a new frame only when the height really changed.
    if (grown == frame()) return;
    setFrame(grown);
    if (onFrameChanged_) onFrameChanged_(grown);
}

// Lists the folder's pictures and movies on the background queue, because reading movie lengths
// touches many files, and answers on the main queue. A folder that cannot be read gives an empty
// list, not an error. Files are recognised by extension alone.
void AssetPickerView::loadLibrary(const std::filesystem::path& folder, std::function<void(Records)> answer) {
    core::globalQueue().async([folder, answer = std::move(answer)]() mutable {
        Records library;
        std::error_code ec;
        // The error_code forms end the loop on a failure instead of throwing. Each increment sets
        // ec anew, so an entry whose type cannot be read is just skipped.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string extension = asset_picker_view_cpp::lowerExtension(it->path());
            const bool picture = extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif";
            const bool video = extension == ".mp4" || extension == ".mov";
            if (!picture && !video) continue;
            library.push_back({it->path(), video, video ? asset_picker_view_cpp::movieSeconds(it->path()) : 0});
        }
        // Directories are listed in no particular order; sorting by file name keeps the rows
        // steady between openings.
        std::sort(library.begin(), library.end(),
                  [](const AssetRecord& a, const AssetRecord& b) { return a.path.filename() < b.path.filename(); });
        core::mainQueue().async([answer = std::move(answer), library = std::move(library)]() mutable {
            answer(std::move(library));
        });
    });
}

// Reads the files' bytes as they are, without decoding them. Files that are missing, unreadable or
// empty are left out, so positions may not match: if the second of three photos is gone, the
// second block belongs to the third photo.
void AssetPickerView::requestImageData(const Records& photos, std::function<void(std::vector<std::string>)> answer) {
    core::globalQueue().async([photos, answer = std::move(answer)]() mutable {
        std::vector<std::string> blocks;
        for (const auto& photo : photos) {
            std::ifstream in(photo.path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad() || bytes.empty()) continue;
            blocks.push_back(std::move(bytes));
        }
        core::mainQueue().async([answer = std::move(answer), blocks = std::move(blocks)]() mutable {
            answer(std::move(blocks));
        });
    });
}

// --- The picker screen ---

std::shared_ptr<AssetPickerScreen> AssetPickerScreen::create(std::weak_ptr<AssetPickerView> grid) {
    return std::make_shared<AssetPickerScreen>(std::move(grid));
}

void AssetPickerScreen::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    const double width = ui::Screen::mainScreen().bounds().width();
    // Ends 10 points from the right edge: it starts at width - 80 and is 70 wide.
    doneButton_ = ui::Button::create(ui::ButtonType::Custom, {width - 80, 20, 70, 44});
    doneButton_->setTitle("完成", ui::ControlState::Normal);
    doneButton_->setTitleColor(asset_picker_view_cpp::kChosenColour, ui::ControlState::Normal);
    doneButton_->addTarget(
        doneButton_,
        [weak = weakSelf<AssetPickerScreen>()](ui::Control&) {
            if (auto self = weak.lock()) self->confirm();
        },
        ui::ControlEvent::TouchUpInside);
    view()->addSubview(doneButton_);
    // A working copy: toggling changes only this list, and the grid keeps its own choice until
    // confirm.
    if (auto grid = grid_.lock()) selection_ = grid->chosen();
    AssetPickerView::loadLibrary(store::Settings::current().photoLibraryFolder,
                                 [weak = weakSelf<AssetPickerScreen>()](AssetPickerView::Records library) {
                                     if (auto self = weak.lock()) self->show(std::move(library));
                                 });
}

// Adds one button per file. A button's position in nameButtons_ has to match its record in
// library_, because toggle uses one index for both; the list is only appended to, so this is meant
// to run once per screen.
void AssetPickerScreen::show(AssetPickerView::Records library) {
    library_ = std::move(library);
    const double width = ui::Screen::mainScreen().bounds().width();
    for (std::size_t i = 0; i < library_.size(); ++i) {
        // Rows start at 70 and are 44 high, so the third lies at 70 + 2 * 44 = 158.
        auto name = ui::Button::create(ui::ButtonType::Custom,
                                       {15, 70 + static_cast<double>(i) * asset_picker_view_cpp::kRowHeight, width - 30,
                                        asset_picker_view_cpp::kRowHeight});
        name->setTitle(library_[i].path.filename().string(), ui::ControlState::Normal);
        name->setTitleColor(asset_picker_view_cpp::kNameColour, ui::ControlState::Normal);
        name->setTitleColor(asset_picker_view_cpp::kChosenColour, ui::ControlState::Selected);
        name->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        // Files already chosen in the grid start out marked.
        name->setSelected(std::find(selection_.begin(), selection_.end(), library_[i]) != selection_.end());
        name->addTarget(
            name,
            [weak = weakSelf<AssetPickerScreen>(), i](ui::Control&) {
                if (auto self = weak.lock()) self->toggle(i);
            },
            ui::ControlEvent::TouchUpInside);
        view()->addSubview(name);
        nameButtons_.push_back(name);
    }
}

// Removing a record needs no check. Adding one asks mayAdd with the grid's settings, and a
// refusal, or a grid that is gone, returns before the button changes, so the row stays unmarked.
void AssetPickerScreen::toggle(std::size_t index) {
    if (index >= library_.size()) return;
    const auto& record = library_[index];
    const auto found = std::find(selection_.begin(), selection_.end(), record);
    // Kept in a bool because erase and push_back below can invalidate the iterator.
    const bool wasSelected = found != selection_.end();
    if (wasSelected) {
        selection_.erase(found);
    } else {
        auto grid = grid_.lock();
        if (!grid || !AssetPickerView::mayAdd(selection_, record, grid->settings())) return;
        selection_.push_back(record);
    }
    nameButtons_[index]->setSelected(!wasSelected);
}

// The grid takes the choice, and its listeners run, before the screen is dismissed. If the grid is
// gone, the screen still closes.
void AssetPickerScreen::confirm() {
    if (auto grid = grid_.lock()) grid->setChosen(selection_);
    dismissViewController(true);
}

}  // namespace vyx::kits
