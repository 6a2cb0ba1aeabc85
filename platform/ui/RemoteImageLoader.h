#pragma once
// Where image views get pictures from the network. The shared loader is an
// HttpImageLoader (memory and disk cache over net::HttpSession); a test installs its own
// loader with setShared to answer addresses without a network.
//
//   RemoteImageLoader::shared()->load(url, [](ImagePtr image) { ... main thread ... });
//
// Threading: load is called on the main thread; completions run on the main thread, at
// once for an image already in memory, otherwise later.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace vyx::ui {

class RemoteImageLoader {
public:
    using Completion = std::function<void(ImagePtr image)>;  // nullptr when it could not load

    virtual ~RemoteImageLoader() = default;
    virtual void load(const std::string& url, Completion completion) = 0;

    static std::shared_ptr<RemoteImageLoader> shared();
    // nullptr goes back to a fresh default loader.
    static void setShared(std::shared_ptr<RemoteImageLoader> loader);
};

}  // namespace vyx::ui
