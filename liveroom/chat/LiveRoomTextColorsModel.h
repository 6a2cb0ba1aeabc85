#pragma once
// One colour range of a chat line's text: `len` UTF-16 code units from `start` painted in the
// hexadecimal colour `color`. The server sends `start` and `len` as integer texts.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class LiveRoomTextColorsModel : public Model<LiveRoomTextColorsModel> {
public:
    std::string color, start, len;

    static ModelFieldList fields() {
        using M = LiveRoomTextColorsModel;
        return {field("color", &M::color), field("start", &M::start), field("len", &M::len)};
    }
};

}  // namespace vyx
