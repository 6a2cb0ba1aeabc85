/*
 * Pairs each member of a given gift's record with a key of the same name, covering text, a number,
 * the nested giftinfo record and the app's own two flags.
 */
#include "gifts/records/ReceiveGiftModel.h"

namespace vyx {

ModelFieldList ReceiveGiftModel::fields() {
    using M = ReceiveGiftModel;
    return {field("haveExist", &M::haveExist), field("giftnum", &M::giftnum),
            field("nickname", &M::nickname),   field("tonickname", &M::tonickname),
            field("level", &M::level),         field("userid", &M::userid),
            field("giftprice", &M::giftprice), field("action", &M::action),
            field("avatar", &M::avatar),       field("time", &M::time),
            field("giftinfo", &M::giftinfo),   field("isNeedGIFTEffect", &M::isNeedGIFTEffect)};
}

}  // namespace vyx
