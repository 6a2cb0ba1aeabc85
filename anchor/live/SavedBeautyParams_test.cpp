/*
 * Checks how saved settings, the kit's settings and the panel's earlier values combine, and how
 * the stored bytes are read back. The first test is a table in which a case pairs a saved
 * dictionary with its own check, against the same kit and panel values throughout. The second goes
 * through user defaults under the key readSaved uses, and expects nothing there at the start.
 */
#include "anchor/live/SavedBeautyParams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/helpers/JsonConversion.h"
#include "foundation/session/SessionNotifications.h"
#include "platform/store/UserDefaults.h"
#include "testing/TestEnvironment.h"

namespace vyx::saved_beauty_params_test_cpp {

class SavedBeautyParamsTest : public testing::AppTest {};

TEST_F(SavedBeautyParamsTest, SavedSettingsReplaceTheKitsAndOnlyABeautyFilterReachesThePanel) {
    const kits::BeautySettings kit;  // selected filter "ziran", a beauty filter
    kits::BeautyPanelValues before;
    // These two values differ from the kit's filter name and serve as marks: finding them
    // afterwards shows that the panel kept its own.
    before.selectedFilter = "panel-own";
    before.selectedFilterLevel = 0.25;
    // Dumping and parsing gives a complete dictionary in the form a stored one has, which the
    // cases below copy and change in one or two places.
    const core::Json full = core::Json::parse(core::json::dump(kit.toJson()));
    struct Case {
        const char* name;
        core::Json saved;
        std::function<void(const kits::BeautyPanelValues&)> check;
    };
    const std::vector<Case> cases = {
        {"nothing saved", nullptr,
         [&](const kits::BeautyPanelValues& v) {
             EXPECT_EQ(v.vLevel, kit.vLevel);
             EXPECT_EQ(v.colorLevel, kit.whiteLevel);
             EXPECT_EQ(v.filtersDataSource, kit.filtersDataSource);
             // With nothing saved the kit's filter is in its own beauty list, so it replaces
             // "panel-own".
             EXPECT_EQ(v.selectedFilter, "ziran");
             EXPECT_EQ(v.selectedFilterLevel, kit.selectedFilterLevel);
         }},
        {"an empty dictionary counts as nothing", core::Json::object(),
         [&](const kits::BeautyPanelValues& v) { EXPECT_EQ(v.vLevel, kit.vLevel); }},
        {"no vLevel", [&] { auto s = full; s.erase("vLevel"); s["blurLevel"] = 0.9; return s; }(),
         [&](const kits::BeautyPanelValues& v) {
             // Only vLevel was taken out, and it must not fall back to the kit's value; skinDetect
             // still comes from the full dictionary.
             EXPECT_EQ(v.vLevel, 0);
             EXPECT_EQ(v.blurLevel, 0.9);
             EXPECT_TRUE(v.skinDetect);
         }},
        {"a filter outside the beauty list", [&] { auto s = full; s["selectedFilter"] = "tokyo"; return s; }(),
         [&](const kits::BeautyPanelValues& v) {
             EXPECT_EQ(v.selectedFilter, "panel-own");
             EXPECT_EQ(v.selectedFilterLevel, 0.25);
         }},
        {"wrong types read as missing",
         {{"vLevel", "0.8"}, {"blurShape", 1.7}, {"skinDetectEnable", 0}, {"filtersDataSource", {"a", 2}},
          {"filtersCHName", {{"a", 1}}}, {"selectedFilter", 3}, {"eggLevel", {1}}},
         [&](const kits::BeautyPanelValues& v) {
             // The text "0.8" is not converted to a number, and one wrong entry empties a whole
             // list or table, here ["a", 2] and {"a": 1}.
             EXPECT_EQ(v.vLevel, 0);
             EXPECT_EQ(v.heavyBlur, 1) << "the fraction is cut off";
             EXPECT_FALSE(v.skinDetect);
             EXPECT_TRUE(v.filtersDataSource.empty());
             EXPECT_TRUE(v.filtersCHName.empty());
             EXPECT_EQ(v.eggLevel, 0);
             EXPECT_EQ(v.selectedFilter, "panel-own");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel's values are passed by value, so no case sees what an earlier one changed.
        c.check(SavedBeautyParams::panelValues(c.saved, kit, before));
    }
}

TEST_F(SavedBeautyParamsTest, UnreadableSavedDataReadsAsNothingSaved) {
    auto& defaults = store::UserDefaults::standard();
    EXPECT_TRUE(SavedBeautyParams::readSaved().is_null());
    defaults.setData("{not json", kSaveBeautyParamsKeys);
    EXPECT_TRUE(SavedBeautyParams::readSaved().is_null());
    // The helper returns the encoded bytes as a binary JSON value; they are copied into a string
    // for the store, and reading them back must give an equal dictionary.
    const auto data = JsonConversion::conversionJSONData({{"vLevel", 0.3}});
    defaults.setData(std::string(data.get_binary().begin(), data.get_binary().end()), kSaveBeautyParamsKeys);
    EXPECT_EQ(SavedBeautyParams::readSaved(), (core::Json{{"vLevel", 0.3}}));
}

}  // namespace vyx::saved_beauty_params_test_cpp
