#include "platform/ui/RemoteImageLoader.h"

#include "platform/ui/HttpImageLoader.h"

namespace vyx::ui {
namespace remote_image_loader_cpp {

std::shared_ptr<RemoteImageLoader>& current() {
    static std::shared_ptr<RemoteImageLoader> loader;
    return loader;
}

}  // namespace remote_image_loader_cpp

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::shared() {
    auto& loader = remote_image_loader_cpp::current();
    if (!loader) loader = std::make_shared<HttpImageLoader>();
    return loader;
}

void RemoteImageLoader::setShared(std::shared_ptr<RemoteImageLoader> loader) {
    remote_image_loader_cpp::current() = std::move(loader);
}

}  // namespace vyx::ui
