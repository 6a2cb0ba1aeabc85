/*
 * Fills a button with a placeholder and then its remote picture, and turns a count of seconds into
 * badge text.
 */
#include "feed/views/FeedViewSupport.h"

#include "foundation/helpers/CutHelp.h"
#include "platform/ui/RemoteImageLoader.h"

namespace vyx::FeedViewSupport {

void loadButtonImage(const std::shared_ptr<ui::Button>& button, const std::string& url) {
    button->setImage(CutHelp::getRandomColorPlaceholderImage(), ui::ControlState::Normal);
    if (url.empty()) return;
    // Held weakly, so a pending load does not keep the button alive; a null image leaves the
    // placeholder standing.
    const std::weak_ptr<ui::Button> weak = button;
    ui::RemoteImageLoader::shared()->loadFor(weak, url, [weak](ui::ImagePtr image) {
        auto shown = weak.lock();
        if (shown && image) shown->setImage(image, ui::ControlState::Normal);
    });
}

namespace feed_view_support_cpp {

// At least two digits: a leading 0 below ten, the whole number above.
std::string twoDigits(uint64_t value) {
    std::string text(value < 10 ? 1 : 0, '0');
    text += std::to_string(value);
    return text;
}

}  // namespace feed_view_support_cpp

std::string durationText(uint64_t seconds) {
    using feed_view_support_cpp::twoDigits;
    // Minutes are not split into hours: 59 gives "00:59" and 6000 gives "100:00".
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace vyx::FeedViewSupport
