/*
 * Pairs each text member of a gift's effect description with a key spelled exactly like it,
 * gifflash included.
 */
#include "gifts/records/ReceiveGiftInfoModel.h"

namespace vyx {

ModelFieldList ReceiveGiftInfoModel::fields() {
    using M = ReceiveGiftInfoModel;
    return {field("gifturl", &M::gifturl), field("gifflash", &M::gifflash), field("giftname", &M::giftname),
            field("giftid", &M::giftid),   field("version", &M::version),   field("giftimg", &M::giftimg)};
}

}  // namespace vyx
