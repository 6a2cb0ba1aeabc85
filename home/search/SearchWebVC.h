#pragma once
// A web page of search results whose user rows open that user's page. Nothing in the app
// opens it yet.
//
// Threading: main thread only.

#include <memory>

#include "foundation/web/BasisWebVC.h"
#include "platform/core/Json.h"

namespace vyx {

class SearchWebVC : public BasisWebVC {
public:
    static std::shared_ptr<SearchWebVC> create() { return std::make_shared<SearchWebVC>(); }

    // A user row of the page: pushes the page of its "userid"; an empty or non-dictionary
    // value does nothing.
    void userCellClicked(const core::Json& user);
};

}  // namespace vyx
