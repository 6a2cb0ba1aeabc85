/*
 * Turns the beauty settings kept in user defaults into the values the beauty panel opens with.
 * readSaved fetches and parses the stored bytes; panelValues takes that result, chooses either it
 * or the kit's current settings as a whole, and copies the choice onto the panel's values. The
 * small readers check a value's type before converting it, so a damaged entry becomes 0 or empty
 * and does not throw. Nothing is kept between calls.
 */
#include "anchor/live/SavedBeautyParams.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/helpers/JsonConversion.h"
#include "foundation/session/SessionNotifications.h"
#include "platform/store/UserDefaults.h"

namespace vyx::SavedBeautyParams {
namespace saved_beauty_params_cpp {

// A level as the saved dictionary gives it: numbers and booleans count, anything else is 0.
double level(const core::Json& saved, const char* key) {
    auto found = saved.find(key);
    if (found == saved.end()) return 0;
    if (found->is_number()) return found->get<double>();
    // A switch saved as true reads as 1, so skinDetectEnable may be stored as a boolean or as a
    // number.
    if (found->is_boolean()) return found->get<bool>() ? 1 : 0;
    return 0;
}

// One entry that is not text discards the whole list: ["a", 2] gives an empty list, not ["a"].
std::vector<std::string> names(const core::Json& saved, const char* key) {
    auto found = saved.find(key);
    if (found == saved.end() || !found->is_array()) return {};
    std::vector<std::string> list;
    for (const auto& name : *found) {
        if (!name.is_string()) return {};
        list.push_back(name.get<std::string>());
    }
    return list;
}

// All or nothing, like the lists: {"a": "x", "b": 1} gives an empty table.
std::map<std::string, std::string> nameTable(const core::Json& saved, const char* key) {
    auto found = saved.find(key);
    if (found == saved.end() || !found->is_object()) return {};
    std::map<std::string, std::string> table;
    for (const auto& [name, shown] : found->items()) {
        if (!shown.is_string()) return {};
        table[name] = shown.get<std::string>();
    }
    return table;
}

std::string text(const core::Json& saved, const char* key) {
    auto found = saved.find(key);
    return found != saved.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The settings the panel shows, from the saved dictionary.
kits::BeautySettings fromSaved(const core::Json& saved) {
    kits::BeautySettings s;
    s.skinDetectEnable = level(saved, "skinDetectEnable") != 0;
    // The cast drops the fraction, so a saved 1.7 becomes 1.
    s.blurShape = static_cast<int>(level(saved, "blurShape"));
    s.blurLevel = level(saved, "blurLevel");
    s.whiteLevel = level(saved, "whiteLevel");
    s.redLevel = level(saved, "redLevel");
    s.eyelightingLevel = level(saved, "eyelightingLevel");
    s.beautyToothLevel = level(saved, "beautyToothLevel");
    s.vLevel = level(saved, "vLevel");
    s.eggLevel = level(saved, "eggLevel");
    s.narrowLevel = level(saved, "narrowLevel");
    s.smallLevel = level(saved, "smallLevel");
    s.enlargingLevel = level(saved, "enlargingLevel");
    s.thinningLevel = level(saved, "thinningLevel");
    s.jewLevel = level(saved, "jewLevel");
    s.foreheadLevel = level(saved, "foreheadLevel");
    s.noseLevel = level(saved, "noseLevel");
    s.mouthLevel = level(saved, "mouthLevel");
    s.filtersDataSource = names(saved, "filtersDataSource");
    s.beautyFiltersDataSource = names(saved, "beautyFiltersDataSource");
    s.filtersCHName = nameTable(saved, "filtersCHName");
    s.selectedFilter = text(saved, "selectedFilter");
    s.selectedFilterLevel = level(saved, "selectedFilterLevel");
    return s;
}

}  // namespace saved_beauty_params_cpp

kits::BeautyPanelValues panelValues(const core::Json& saved, const kits::BeautySettings& current,
                                    kits::BeautyPanelValues panel) {
    // The choice is made once for all settings, not per key: a saved {"blurLevel": 0.9} gives a
    // vLevel of 0 even if the kit's own is higher, while {} or null leaves the kit's values in
    // force.
    const bool anySaved = saved.is_object() && !saved.empty();
    const auto s = anySaved ? saved_beauty_params_cpp::fromSaved(saved) : current;
    // Several fields have another name on the panel, such as whiteLevel and colorLevel or jewLevel
    // and chinLevel, so the copy is written out field by field. A new setting needs a line both
    // here and in fromSaved.
    panel.skinDetect = s.skinDetectEnable;
    panel.heavyBlur = s.blurShape;
    panel.blurLevel = s.blurLevel;
    panel.colorLevel = s.whiteLevel;
    panel.redLevel = s.redLevel;
    panel.eyeBrightLevel = s.eyelightingLevel;
    panel.toothWhitenLevel = s.beautyToothLevel;
    panel.vLevel = s.vLevel;
    panel.eggLevel = s.eggLevel;
    panel.narrowLevel = s.narrowLevel;
    panel.smallLevel = s.smallLevel;
    panel.enlargingLevel = s.enlargingLevel;
    panel.thinningLevel = s.thinningLevel;
    panel.chinLevel = s.jewLevel;
    panel.foreheadLevel = s.foreheadLevel;
    panel.noseLevel = s.noseLevel;
    panel.mouthLevel = s.mouthLevel;
    panel.filtersDataSource = s.filtersDataSource;
    panel.beautyFiltersDataSource = s.beautyFiltersDataSource;
    panel.filtersCHName = s.filtersCHName;
    // The filter is looked up in the kit's current list, not the saved one, which may name filters
    // the kit does not offer. Name and level are set together, so the panel never pairs its own
    // filter with a saved level.
    const auto& beautyFilters = current.beautyFiltersDataSource;
    if (std::find(beautyFilters.begin(), beautyFilters.end(), s.selectedFilter) != beautyFilters.end()) {
        panel.selectedFilter = s.selectedFilter;
        panel.selectedFilterLevel = s.selectedFilterLevel;
    }
    return panel;
}

core::Json readSaved() {
    const auto bytes = store::UserDefaults::standard().dataForKey(kSaveBeautyParamsKeys);
    if (!bytes) return nullptr;
    // The bytes are wrapped as a binary JSON value, the form in which the conversion helper is
    // given raw data here.
    return JsonConversion::coversionObject(core::Json::binary({bytes->begin(), bytes->end()}));
}

}  // namespace vyx::SavedBeautyParams
