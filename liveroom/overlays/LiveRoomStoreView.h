#pragma once
// The room's shop popup: the anchor's shop page in a sheet from the bottom.
//
// Least form: the page address; the web view comes later.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"

namespace vyx {

class LiveRoomStoreView : public BasisView {
public:
    static std::shared_ptr<LiveRoomStoreView> init() { return std::make_shared<LiveRoomStoreView>(); }

    const std::string& webURLString() const { return webURLString_; }
    void setWebURLString(const std::string& url) { webURLString_ = url; }

    // Slides the popup up from the bottom of the screen.
    void showStoreView();
    // The room screen is going: the popup lets go of its page.
    void destroyAll() { destroyed_ = true; }
    bool isDestroyed() const { return destroyed_; }

private:
    std::string webURLString_;
    bool destroyed_ = false;
};

}  // namespace vyx
