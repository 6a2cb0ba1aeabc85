/*
 * Gives launch banners UserBannerModel's field list, adding no fields.
 */
#include "foundation/launch/APPLaunchBannerModel.h"

namespace vyx {

ModelFieldList APPLaunchBannerModel::fields() {
    return UserBannerModel::fields();
}

}  // namespace vyx
