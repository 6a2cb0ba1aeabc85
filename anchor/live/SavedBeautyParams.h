#pragma once
// The beauty panel's values at load: the beauty kit's current settings, replaced by the
// anchor's saved ones (kSaveBeautyParamsKeys) when any were saved. A saved dictionary
// replaces every setting: a level it lacks is 0, a list or name table it lacks is empty. A
// value of another type than its setting's reads as missing; data that is no JSON
// dictionary reads as nothing saved. The selected filter and its level reach the panel only
// when the filter is one of the kit's beauty filters; otherwise the panel keeps its own.
//
//   beautyBarView->setValues(SavedBeautyParams::panelValues(saved, manager.settings(), beautyBarView->values()));
//
// Threading: pure functions.

#include "platform/core/Json.h"
#include "platform/kits/BeautyManager.h"
#include "platform/kits/BeautyPanelView.h"

namespace vyx::SavedBeautyParams {

// `saved` is the stored value as parsed (null when none); `panel` the panel's values now.
kits::BeautyPanelValues panelValues(const core::Json& saved, const kits::BeautySettings& current,
                                    kits::BeautyPanelValues panel);

// The stored value under kSaveBeautyParamsKeys, parsed; null when none or unreadable.
core::Json readSaved();

}  // namespace vyx::SavedBeautyParams
