#pragma once
// What every node of one Flash-style player shares: the image cache, the drawing view whose
// layer receives the drawing layers, the drawing scale and offset, whether layer changes
// between frames animate (and for how long), and the name of the animation that plays. The
// player owns it; the nodes refer to it weakly.
//
// Images outside the cache are read by name from `imagePath` (set by binary loads); a name
// that is not a plain file name never reaches the disk.
//
// Threading: main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace vyx {

namespace ui {
class View;
}

class FlashViewTool : public core::Object {
public:
    static std::shared_ptr<FlashViewTool> create() { return std::make_shared<FlashViewTool>(); }

    std::weak_ptr<ui::View> baseView;
    std::string imagePath;  // empty: none
    ui::Point scale{1, 1};
    bool isUseImplicitAnim = true;
    double implicitAnimDuration = 1.0 / 30;
    ui::Point animOffset;
    std::optional<std::string> playingAnimName;

    // Keeps the first image stored under a name; a missing image stores nothing.
    void addImage(ui::ImagePtr image, const std::string& name);
    // Only over an image already cached, and only with an image.
    void replaceImage(ui::ImagePtr image, const std::string& name);
    // The cached image, else the file `imagePath`/name decoded and cached (nullptr too).
    ui::ImagePtr imageWithName(const std::string& name);

private:
    std::map<std::string, ui::ImagePtr> images_;
};

}  // namespace vyx
