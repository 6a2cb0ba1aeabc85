#pragma once
// A page to open in the in-app web screen: its address. Lists and banners hand one to the
// web screen instead of a bare address.
//
//   auto page = BasisWebModel::create();
//   page->webURLString = banner->url;
//   web->setWebModel(page);                // also sets the screen's webURLString
//
// Threading: a plain record of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class BasisWebModel : public Model<BasisWebModel> {
public:
    std::string webURLString;

    static ModelFieldList fields();
};

}  // namespace vyx
