#pragma once
// The anchor of a room: who broadcasts, the stream to play, the show under way and whether
// the viewer follows. The viewer's side takes it from the room-detail reply ("achorinfo"),
// the anchor's own side from its start-of-show reply ("userinfo"); the room screen keeps it
// for the whole visit and hands it to its overlays and to the show-ended page.
//
// `usernumber` is the room number: the "roomnumber" of every room service and websocket
// frame, on both sides. `islove` is the one field the app itself changes (after a follow).
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class LiveRoomAnchorModel : public Model<LiveRoomAnchorModel> {
public:
    std::string usernumber, age, userid, province, viewernum, gxqm, level, avatar, birthday, point, levelstr, nickname,
        totalpoint, gender, guizhu;
    bool islove = false;
    std::string videoadress, showid, heat, shoping, shopingurl;

    static ModelFieldList fields();
};

}  // namespace vyx
