#pragma once
// One badge of a chat line's sender: `img` names a picture unpacked into the documents folder
// (the badge packages), `network_img` is the same picture's address for when the file is
// missing.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class LiveRoomChatMessageDetail_ImageModel : public Model<LiveRoomChatMessageDetail_ImageModel> {
public:
    std::string img, network_img;

    static ModelFieldList fields() {
        using M = LiveRoomChatMessageDetail_ImageModel;
        return {field("img", &M::img), field("network_img", &M::network_img)};
    }
};

}  // namespace vyx
