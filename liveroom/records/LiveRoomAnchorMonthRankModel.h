#pragma once
// The anchor's place on the month ranking, as the room's point strip shows it: whether it
// is ranked at all (`status` "0" is not), its place (`rank`, 1 gets the first-place style),
// the strip's full and short texts, whether the strip shows (`show`), and the two times
// whose difference (`uptime` - `time`, seconds) is how long until the room asks again.
// Every field is text, as the server sends it.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class LiveRoomAnchorMonthRankModel : public Model<LiveRoomAnchorMonthRankModel> {
public:
    std::string status, cost, userid, rank, msg, shortmsg, show, time, uptime;

    static ModelFieldList fields();
};

}  // namespace vyx
