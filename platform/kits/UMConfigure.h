#pragma once
// Stands in for the analytics SDK's start-up: the app starts it once at launch with its
// app key and channel and switches its log. Nothing is sent anywhere: the kit keeps what
// it was given so tests can read it back. Page and crash options live in MobClick.
//
//   kits::UMConfigure::initWithAppkey(settings.analyticsAppKey, "Public");
//   kits::UMConfigure::setLogEnabled(false);
//
// Threading: main thread only.

#include <string>

namespace vyx::kits {

class UMConfigure {
public:
    static void initWithAppkey(const std::string& appKey, const std::string& channel);
    static bool isInitialized();
    static const std::string& appKey();
    static const std::string& channel();

    static void setLogEnabled(bool enabled);
    static bool isLogEnabled();

    static void resetForTesting();
};

}  // namespace vyx::kits
