#pragma once
// The guard and noble pages' addresses the room's overlays open, saved as the app's web
// address table.
//
//   ASSERT_TRUE(testing::saveGuardAndNoblePages());
//   // a tap opens kGuardPage + "?uid=…" or kNoblePage

#include "foundation/config/URLModel.h"

namespace vyx::testing {

inline constexpr const char* kGuardPage = "https://m.vyxlive.example/guard";
inline constexpr const char* kNoblePage = "https://m.vyxlive.example/noble";

inline bool saveGuardAndNoblePages() {
    auto table = URLModel::create();
    table->guard = URLDetailModel::create();
    table->guard->test = kGuardPage;
    table->guizhu = URLDetailModel::create();
    table->guizhu->test = kNoblePage;
    return table->saveAPPH5URL();
}

}  // namespace vyx::testing
