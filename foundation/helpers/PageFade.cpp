/*
 * Adds one fade to the navigation view's layer; call it just before the unanimated push or pop it
 * covers.
 */
#include "foundation/helpers/PageFade.h"

#include "platform/ui/Layer.h"

namespace vyx::PageFade {

void addToNavigationView(ui::NavigationController& navigation) {
    auto fade = ui::LayerAnimation::transition("fade", "fromRight", kPageFadeDuration);
    fade.timingFunction = "easeInEaseOut";
    navigation.view()->layer()->addAnimation(fade, "");
}

}  // namespace vyx::PageFade
