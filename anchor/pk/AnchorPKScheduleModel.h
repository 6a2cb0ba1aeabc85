#pragma once
// The live points of a running PK, the data of a "pksendgift" frame: the points of the
// anchor named by `mainuserid` (`mainponit`) and of the other one (`fromponit`). Which side
// is the room's own anchor is for the score bar to decide. Every field is text.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorPKScheduleModel : public Model<AnchorPKScheduleModel> {
public:
    std::string mainponit, fromponit, mainuserid, fromuserid;

    static ModelFieldList fields();
};

}  // namespace vyx
