#pragma once
// The room-service signature record that the start of a show hands the anchor ("sign" of
// the start reply): the streaming vendor's app id and account type, the anchor's id there
// and the signature that logs the push component into the vendor's room service. Every
// field is text; numbers arrive as their decimal text.
//
// Threading: a plain record; the push component copies it to its own queue.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorSignModel : public Model<AnchorSignModel> {
public:
    std::string userSig, sdkAppID, userid, accType;

    static ModelFieldList fields();
};

}  // namespace vyx
