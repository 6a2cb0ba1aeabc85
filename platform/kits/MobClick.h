#pragma once
// Stands in for the analytics SDK's event side: the scenario type, crash reporting and
// automatic page tracking the app switches at launch, and the page views and events that
// reach it. Nothing is sent anywhere: the kit keeps the switches so tests can read them.
//
//   kits::MobClick::setScenarioType(0);
//   kits::MobClick::setCrashReportEnabled(true);
//   kits::MobClick::setAutoPageEnabled(true);
//
// Threading: main thread only.

namespace vyx::kits {

class MobClick {
public:
    static void setScenarioType(int type);
    static int scenarioType();
    static void setCrashReportEnabled(bool enabled);
    static bool isCrashReportEnabled();
    static void setAutoPageEnabled(bool enabled);
    static bool isAutoPageEnabled();

    static void resetForTesting();
};

}  // namespace vyx::kits
