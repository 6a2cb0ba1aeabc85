#pragma once
// The result of a PK, the data of a "p" frame of type "6": the winner's and the loser's
// user ids, points (shown as given; the keys are spelled "winnerponit" and "failpoint")
// and result pictures, and how long the punishment time that follows lasts, in seconds.
// Every field is text.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorPKEndModel : public Model<AnchorPKEndModel> {
public:
    std::string winner, fail, winnerponit, failpoint, type, winnerimg, failimg, punishment;

    static ModelFieldList fields();
};

}  // namespace vyx
