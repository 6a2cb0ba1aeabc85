/*
 * Pairs each text member with the frame key of the same spelling; the key strings must keep the
 * server's letters, whatever the members are called.
 */
#include "anchor/pk/AnchorPKEndModel.h"

namespace vyx {

ModelFieldList AnchorPKEndModel::fields() {
    using M = AnchorPKEndModel;
    return {field("winner", &M::winner),       field("fail", &M::fail),
            field("winnerponit", &M::winnerponit), field("failpoint", &M::failpoint),
            field("type", &M::type),           field("winnerimg", &M::winnerimg),
            field("failimg", &M::failimg),     field("punishment", &M::punishment)};
}

}  // namespace vyx
