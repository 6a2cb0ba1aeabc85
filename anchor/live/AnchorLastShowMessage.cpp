/*
 * Binds four reply keys to the text members of the same name, which starts out empty.
 */
#include "anchor/live/AnchorLastShowMessage.h"

namespace vyx {

ModelFieldList AnchorLastShowMessage::fields() {
    using M = AnchorLastShowMessage;
    return {field("showtitle", &M::showtitle), field("place", &M::place), field("userid", &M::userid),
            field("showcover", &M::showcover)};
}

}  // namespace vyx
