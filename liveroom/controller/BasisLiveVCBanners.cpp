// The room's banners: the query once the anchor is known, the carousel placed by the first
// banner over the picture, and the web page a tapped banner opens.
#include <cmath>
#include <optional>

#include "foundation/helpers/HexString.h"
#include "foundation/web/BasisWebVC.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace basis_live_vc_banners_cpp {

constexpr double kDefaultWidthShare = 0.2;
constexpr double kPictureHeightFactor = 16.0 / 9.0;

// The banner's place as fractions of the screen, below the point strip, pulled back only
// when it would start at or past the right or bottom edge. None when the server's numbers
// give no finite place (an overflowing scale or ratio).
std::optional<ui::Rect> bannerFrame(const LiveRoomBannerModel& banner, ui::Size screen, double pointStripBottom) {
    using core::text::doubleValue;
    double w = screen.width * doubleValue(banner.img_w_scale);
    if (w == 0) w = screen.width * kDefaultWidthShare;
    const double ratio = doubleValue(banner.uimgh);
    const double h = w / (ratio == 0 ? 1 : ratio);
    double x = screen.width * doubleValue(banner.x);
    if (x >= screen.width) {
        x = screen.width - w;
    } else if (x <= 0) {
        x = 0;
    }
    double y = screen.width * kPictureHeightFactor * doubleValue(banner.y) + pointStripBottom;
    if (y >= screen.height) {
        y = screen.height - h;
    } else if (y <= 0) {
        y = 0;
    }
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return std::nullopt;
    return ui::Rect{x, y, w, h};
}

bool opensWebPage(const LiveRoomBannerModel& banner) {
    // Server texts choose what opens: only web pages, never a script or an app's scheme.
    return banner.app_open == "webview" && core::text::isWebAddress(banner.url);
}

}  // namespace basis_live_vc_banners_cpp

void BasisLiveVC::queryLiveRoomBanner() {
    if (!anchorInfoModel_) return;
    LiveRoomBannerModel::queryLiveRoomBannerWithRoomId(
        anchorInfoModel_->usernumber,
        [weak = weakSelf<BasisLiveVC>(), visit = roomVisit_](std::optional<LiveRoomBannerModel::List> banners) {
            auto self = stillInRoom(weak, visit);
            if (!self) return;
            self->bannerContents_ = std::move(banners);
            self->showBanners();
        });
}

// A room without banners hides the carousel, so it never shows the pictures of a room
// left before, whose taps would no longer match the list; so does a first banner that
// gives no place to show in.
void BasisLiveVC::showBanners() {
    namespace here = basis_live_vc_banners_cpp;
    const auto frame = bannerContents_ && !bannerContents_->empty()
                           ? here::bannerFrame(*bannerContents_->front(), ui::Screen::mainScreen().bounds().size,
                                               pointView()->frame().maxY())
                           : std::nullopt;
    if (!frame) {
        if (bannerScrollView_) bannerScrollView_->setHidden(true);
        return;
    }
    const auto& banners = bannerContents_.value();
    const auto& carousel = bannerScrollView();
    const bool several = banners.size() > 1;
    carousel->setAutoScroll(several);
    carousel->setShowPageControl(several);
    if (several) {
        carousel->setPageControlAliment(kits::CyclingCarousel::PageControlAliment::Center);
        carousel->setPageControlStyle(kits::CyclingCarousel::PageControlStyle::Classic);
        carousel->setCurrentPageDotColor(HexString::colorWithHexString("cccccc"));
        carousel->setPageDotColor(ui::Color::whiteColor());
        carousel->setPageControlDotSize({8, -8});
    }
    carousel->setPlaceholderImage(nullptr);
    carousel->setFrame(*frame);
    std::vector<std::string> pictures;
    for (const auto& banner : banners) pictures.push_back(banner->picSrcThum);
    carousel->setImageURLStringsGroup(std::move(pictures));
    carousel->setHidden(false);
    // Over whatever the room put on its view since the last banners (effects, PK views).
    if (carousel->superview() != superView()) superView()->addSubview(carousel);
    superView()->bringSubviewToFront(carousel);
}

void BasisLiveVC::didSelectItemAtIndex(kits::CyclingCarousel&, int index) {
    if (!bannerContents_ || index < 0 || static_cast<size_t>(index) >= bannerContents_->size()) return;
    const auto& banner = *bannerContents_->at(static_cast<size_t>(index));
    if (basis_live_vc_banners_cpp::opensWebPage(banner)) todoViewControllerWithTargetVC(BasisWebVC::initWithURL(banner.url));
}

}  // namespace vyx
