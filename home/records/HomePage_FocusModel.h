#pragma once
// The anchors the user follows, on air or not, for the followed tab. The followed-anchors
// service answers with the list itself as its data, one HomePage_FocusDetailModel each;
// HomePage_FocusModel owns the query and also reads the older shape that split the list
// into anchors on show and stopped ones.
//
//   HomePage_FocusModel::queryUserFocusAnchorComplate([weak](auto anchors) { ... });
//
// Threading: main thread only; completions run on the main queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class HomePage_FocusDetailModel : public Model<HomePage_FocusDetailModel> {
public:
    std::string userid, gender, age, nickname, showcover, viewernum, usernumber, province, upload_cover, gxqm, guizhu;
    bool is_start = false;

    static ModelFieldList fields();
};

using FocusAnchorList = std::vector<std::shared_ptr<HomePage_FocusDetailModel>>;

class HomePage_FocusModel : public Model<HomePage_FocusModel> {
public:
    FocusAnchorList show, stop;

    static ModelFieldList fields();

    // The most followed anchors the unpaged table shows; the rest of a longer reply is not read.
    static constexpr std::size_t kMostShown = 500;

    // "App.Live.Love": the followed anchors; after a refusal (its message shown as a tip) an
    // empty list, never nothing.
    static void queryUserFocusAnchorComplate(std::function<void(FocusAnchorList anchors)> complate);
};

}  // namespace vyx
