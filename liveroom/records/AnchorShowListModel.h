#pragma once
// One neighbour room of the room-detail reply, where a drag of the room screen may lead:
// its anchor's user id (the only field the app reads), its room number and whether it is
// on air.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorShowListModel : public Model<AnchorShowListModel> {
public:
    std::string userid, roomnumber, is_start;

    static ModelFieldList fields();
};

}  // namespace vyx
