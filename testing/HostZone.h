#pragma once
// Sets the host's time zone (TZ) for the life of the object, so a test can show that a day
// does not move with the zone the machine runs in.
//
//   HostZone newYork("America/New_York");
//
// Threading: main thread only; other threads reading the zone meanwhile see either.

#include <cstdlib>
#include <ctime>
#include <string>

namespace vyx::testing {

class HostZone {
public:
    explicit HostZone(const char* zone) {
        if (const char* was = std::getenv("TZ")) was_ = was;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~HostZone() {
        if (was_.empty()) {
            ::unsetenv("TZ");
        } else {
            ::setenv("TZ", was_.c_str(), 1);
        }
        ::tzset();
    }
    HostZone(const HostZone&) = delete;
    HostZone& operator=(const HostZone&) = delete;

private:
    std::string was_;
};

}  // namespace vyx::testing
