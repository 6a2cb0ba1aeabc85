#pragma once
// Small pieces the feed's item views share: a button whose tap calls a member of a view held
// weakly, a button picture loaded from a URL over the random-colour placeholder, and the
// video badge's mm:ss text.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace vyx::FeedViewSupport {

template <class View>
void onTap(const std::shared_ptr<ui::Button>& button, std::weak_ptr<View> weak, void (View::*member)()) {
    button->addTarget(
        button, [weak, member](ui::Control&) {
            if (auto view = weak.lock()) ((*view).*member)();
        },
        ui::ControlEvent::TouchUpInside);
}

// The placeholder at once, the picture when it arrives.
void loadButtonImage(const std::shared_ptr<ui::Button>& button, const std::string& url);

// Minutes and seconds, each at least two digits: 02:05, 62:05.
std::string durationText(uint64_t seconds);

}  // namespace vyx::FeedViewSupport
