#pragma once
// A gift somebody gave in the room, as the room's "d" frame announces it: who gave it
// (`userid`, `nickname`, `avatar`), how many (`giftnum`), whether from their backpack
// (`action` "1") and the gift itself (`giftinfo`). The room's side list, effect player and
// backpack count read it; a mount's entrance effect travels as a record holding only
// `giftinfo`. Two flags are the app's own: `haveExist` (the side list added a later gift of
// the same sender into this record) and `isNeedGIFTEffect` (it plays full screen).
//
//   auto gift = ReceiveGiftModel::modelWithDictionary(frame->data);
//   effectPlayer->playgame(gift->modelToJSONObject());
//
// Threading: a model of the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/BasisModel.h"
#include "gifts/records/ReceiveGiftInfoModel.h"

namespace vyx {

class ReceiveGiftModel : public Model<ReceiveGiftModel> {
public:
    bool haveExist = false;
    std::string giftnum, nickname, tonickname, level, userid, giftprice, action, avatar;
    int64_t time = 0;  // the server's time stamp, as it sends it
    std::shared_ptr<ReceiveGiftInfoModel> giftinfo;
    bool isNeedGIFTEffect = false;

    static ModelFieldList fields();
};

}  // namespace vyx
