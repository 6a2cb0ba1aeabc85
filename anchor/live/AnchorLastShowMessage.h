#pragma once
// The anchor's last show, as the pre-live form shows it again: its title and its cover
// ("showinfo" of App.Seeding.Laststartshow). The form uses it only when `userid` is the
// current user's own.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorLastShowMessage : public Model<AnchorLastShowMessage> {
public:
    std::string showtitle, place, userid, showcover;

    static ModelFieldList fields();
};

}  // namespace vyx
