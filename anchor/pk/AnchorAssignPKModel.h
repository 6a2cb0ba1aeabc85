#pragma once
// The anchor invited by number, as the app server describes him in "touserinfo" of the
// App.Seeding.Appointpk reply: his nickname and avatar for the invitation popup's wait pane,
// and his room number for the withdrawal of the invitation. Every field is text.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorAssignPKModel : public Model<AnchorAssignPKModel> {
public:
    std::string nickname, toroomnumber, touserid, avatar;

    static ModelFieldList fields();
};

}  // namespace vyx
