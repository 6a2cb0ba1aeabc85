#pragma once
// The answer to the room-entry check (App.Seeding.Intobefor) about one anchor: is the anchor
// on air, and does the room ask for a password. Built from the reply's data like every
// record, so a reply without usable data reads as off air and open.
//
//   auto judge = JudgeLiveRoomModel::modelWithDictionary(response.response);
//   if (judge->istart) ... judge->ispass ...
//
// Threading: a plain record of the main thread.

#include "foundation/base/BasisModel.h"

namespace vyx {

class JudgeLiveRoomModel : public Model<JudgeLiveRoomModel> {
public:
    bool istart = false;  // the anchor is on air now
    bool ispass = false;  // the room asks for a password before it can be watched

    static ModelFieldList fields();
};

}  // namespace vyx
