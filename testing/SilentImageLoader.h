#pragma once
// A picture loader for tests whose screens show pictures from made-up addresses: it keeps
// the addresses asked for and never answers, so no test reaches for the network and the
// placeholders stay.
//
//   ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
//
// The shared loader is reset between tests (core/SharedInstances.h).
//
// Threading: main thread only.

#include <string>
#include <vector>

#include "platform/ui/RemoteImageLoader.h"

namespace vyx::testing {

class SilentImageLoader : public ui::RemoteImageLoader {
public:
    void load(const std::string& url, Completion) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

}  // namespace vyx::testing
