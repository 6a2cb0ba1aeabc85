#pragma once
// Where image views get pictures from the network. The shared loader is an
// HttpImageLoader (memory and disk cache over net::HttpSession); a test installs its own
// loader with setShared to answer addresses without a network.
//
//   RemoteImageLoader::shared()->load(url, [](ImagePtr image) { ... main thread ... });
//   RemoteImageLoader::shared()->loadFor(view, url, ...);   // dropped if the view goes first
//
// Threading: load is called on the main thread; completions run on the main thread, at
// once for an image already in memory, otherwise later.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Image.h"

namespace vyx::ui {

class RemoteImageLoader {
public:
    using Completion = std::function<void(ImagePtr image)>;  // nullptr when it could not load

    virtual ~RemoteImageLoader() = default;
    virtual void load(const std::string& url, Completion completion) = 0;
    // As load, for a requester that can go before the picture comes (a view): a load still
    // waiting for its turn to download when every requester of its address has gone is
    // dropped, and its completion never runs. Loaders that keep no line load as load does.
    virtual void loadFor(const std::weak_ptr<const void>& /*requester*/, const std::string& url,
                         Completion completion) {
        load(url, std::move(completion));
    }

    static std::shared_ptr<RemoteImageLoader> shared();
    // nullptr goes back to a fresh default loader.
    static void setShared(std::shared_ptr<RemoteImageLoader> loader);
};

}  // namespace vyx::ui
