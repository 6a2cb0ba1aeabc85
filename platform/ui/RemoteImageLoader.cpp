/*
 * Holds the one shared image loader, made on first use and replaceable through setShared.
 */
#include "platform/ui/RemoteImageLoader.h"

#include "platform/core/SharedInstances.h"
#include "platform/ui/HttpImageLoader.h"

namespace vyx::ui {
namespace remote_image_loader_cpp {

std::shared_ptr<RemoteImageLoader>& current() {
    static std::shared_ptr<RemoteImageLoader> loader;
    // A static, so the loader's slot is enrolled once, on the first call.
    static std::shared_ptr<RemoteImageLoader>& enrolled = core::enrolShared(loader);
    return enrolled;
}

}  // namespace remote_image_loader_cpp

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::shared() {
    auto& loader = remote_image_loader_cpp::current();
    // Also runs after setShared(nullptr), which leaves the slot empty.
    if (!loader) loader = std::make_shared<HttpImageLoader>();
    return loader;
}

void RemoteImageLoader::setShared(std::shared_ptr<RemoteImageLoader> loader) {
    remote_image_loader_cpp::current() = std::move(loader);
}

}  // namespace vyx::ui
