#include "feed/views/FeedViewSupport.h"

#include "foundation/helpers/CutHelp.h"
#include "platform/ui/RemoteImageLoader.h"

namespace vyx::FeedViewSupport {

void loadButtonImage(const std::shared_ptr<ui::Button>& button, const std::string& url) {
    button->setImage(CutHelp::getRandomColorPlaceholderImage(), ui::ControlState::Normal);
    if (url.empty()) return;
    ui::RemoteImageLoader::shared()->load(url, [weak = std::weak_ptr<ui::Button>(button)](ui::ImagePtr image) {
        auto shown = weak.lock();
        if (shown && image) shown->setImage(image, ui::ControlState::Normal);
    });
}

std::string durationText(uint64_t seconds) {
    const uint64_t minutes = seconds / 60;
    const uint64_t rest = seconds % 60;
    const std::string minuteText = seconds > 599 ? std::to_string(minutes) : "0" + std::to_string(minutes);
    const std::string secondText = rest > 9 ? std::to_string(rest) : "0" + std::to_string(rest);
    return minuteText + ":" + secondText;
}

}  // namespace vyx::FeedViewSupport
