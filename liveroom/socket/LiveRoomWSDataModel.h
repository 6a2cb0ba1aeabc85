#pragma once
// One frame the room's websocket server sent: its `type` and its `data` (a dictionary, or
// null when the frame carried none or something else). Top-level keys other than these two
// are not kept.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"
#include "platform/core/Json.h"

namespace vyx {

class LiveRoomWSDataModel : public Model<LiveRoomWSDataModel> {
public:
    std::string type;
    core::Json data;

    static ModelFieldList fields();
};

}  // namespace vyx
