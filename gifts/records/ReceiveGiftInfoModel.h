#pragma once
// The effect description of a gift given in the room, and of a joining user's mount: the
// effect package's address (`gifturl`, a zip archive) and version, the effect file's name
// (`gifflash`; ".swf" or ".svga" in it marks a full-screen effect), the gift's name, id
// (also the name of the package's folder) and icon. Every field is text.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class ReceiveGiftInfoModel : public Model<ReceiveGiftInfoModel> {
public:
    std::string gifturl, gifflash, giftname, giftid, version, giftimg;

    static ModelFieldList fields();
};

}  // namespace vyx
