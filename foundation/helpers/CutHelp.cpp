#include "foundation/helpers/CutHelp.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "foundation/helpers/HexString.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/ImageCanvas.h"

namespace vyx::CutHelp {
namespace cut_help_cpp {

constexpr const char* kRandomColorIndexKey = "saveRandomColorIndex";
constexpr int kPlaceholderCount = 7;
constexpr double kEnlargement = 1.5;
constexpr double kRaise = 10;

}  // namespace cut_help_cpp

ui::ImagePtr cutDefaultWithSize(ui::Size size) {
    auto picture = ui::Image::named("img_default-1");
    const double pictureWidth = picture->pixelWidth();
    const double pictureHeight = picture->pixelHeight();
    // Both sides must pass, so that the area taken at 1.5 times the size is no larger than the
    // picture.
    const bool small = size.width <= pictureWidth / cut_help_cpp::kEnlargement &&
                       size.height <= pictureHeight / cut_help_cpp::kEnlargement;
    const double scale = small ? cut_help_cpp::kEnlargement : 1;
    const double width = size.width * scale;
    const double height = size.height * scale;
    // Centred, then raised by 10. For a 300 by 300 picture and a size of 100 by 100, the crop is
    // 150 by 150 at x 75, y 65.
    return picture->cropped({(pictureWidth - width) * 0.5, (pictureHeight - height) * 0.5 - cut_help_cpp::kRaise, width,
                             height});
}

ui::ImagePtr gradientColor(const std::vector<ui::Color>& colors, int direction, ui::Size area) {
    ui::ImageCanvas canvas(area, 1, true);
    ui::Point start{0, 0};
    ui::Point end{0, area.height};
    // The preset points run top to bottom, which also serves 0 and unknown values. 1 runs left to
    // right, 2 from top left to bottom right, 3 from top right to bottom left.
    switch (direction) {
        case 1: end = {area.width, 0}; break;
        case 2: end = {area.width, area.height}; break;
        case 3:
            start = {area.width, 0};
            end = {0, area.height};
            break;
        default: break;
    }
    canvas.drawLinearGradient(colors, {}, start, end);
    return canvas.makeImage();
}

ui::ImagePtr getMainGradientImageWithSize(ui::Size size) {
    const ui::Color brand = HexString::colorWithHexString("FA71CD");
    // The same colour at both ends gives an even fill, so the direction does not show.
    return gradientColor({brand, brand}, 1, size);
}

ui::ImagePtr getRandomColorPlaceholderImage() {
    // A generator for each thread is seeded once and needs no lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are included, hence the minus 1: draws run from 0 to 6.
    std::uniform_int_distribution<int> draw(0, cut_help_cpp::kPlaceholderCount - 1);
    return getRandomColorPlaceholderImage(draw(generator));
}

ui::ImagePtr getRandomColorPlaceholderImage(int drawn) {
    const int64_t last = cut_help_cpp::kPlaceholderCount - 1;
    const int64_t draw = std::clamp<int64_t>(drawn, 0, last);
    auto& defaults = store::UserDefaults::standard();
    const int64_t previous = defaults.integerForKey(cut_help_cpp::kRandomColorIndexKey);
    int64_t index = draw;
    // Only a repeat is moved: 3 after 3 becomes 4, and 6 after 6 steps back to 5 because 7 is out
    // of range.
    if (draw == previous) index = draw == last ? last - 1 : previous + 1;
    // Every list cell draws one, so the store's own write at the end of the turn, off the
    // main thread, is the one to use: a synchronous write here costs a file replacement per cell.
    defaults.setInteger(index, cut_help_cpp::kRandomColorIndexKey);
    // The picture names count from 1, so index 0 is "colors1" and 6 is "colors7".
    return ui::Image::named("colors" + std::to_string(index + 1));
}

}  // namespace vyx::CutHelp
