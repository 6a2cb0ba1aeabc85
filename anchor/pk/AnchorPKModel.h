#pragma once
// One connect-mic or PK event between two anchors, the data of a room frame "p" (its own
// `type`, "1" to "12", says which event) or "okliu" (the mixed PK picture is on). Each
// event reads only some fields: the other anchor (`touserid`, `tousernumber`, his room
// number too, `tousernickname`, `avatar`, his stream `video`), the inviting anchor
// (`nickname`, `toroomnumber`), a chat text (`msg`), the offered PK length in minutes
// (`pktime`) and the length of a PK that starts now in seconds (`time`). Every field is text.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AnchorPKModel : public Model<AnchorPKModel> {
public:
    std::string type, touserid, tousernumber, roomkey, tousernickname, avatar, nickname, toroomnumber, msg, pktime, time,
        video;

    static ModelFieldList fields();
};

}  // namespace vyx
