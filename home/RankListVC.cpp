#include "home/RankListVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(RankListVC)

namespace rank_list_vc_cpp {

const bool lookAnchorActionRegistered = [] {
    core::Registry::shared().registerAction(
        "RankListVC", "setIsLookAnchor", [](core::Object& object, const core::Json& isLookAnchor) {
            auto* ranking = dynamic_cast<RankListVC*>(&object);
            if (ranking && isLookAnchor.is_boolean()) ranking->setIsLookAnchor(isLookAnchor.get<bool>());
        });
    return true;
}();

}  // namespace rank_list_vc_cpp

}  // namespace vyx
