#pragma once
// One banner of the "me" screen, as the server lists them for the type "mobile_user": the
// picture, where a tap leads and the room it may open. UserModel::queryUserBannnerComplate
// loads them; the user centre shows them in its carousel.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class UserBannerModel : public Model<UserBannerModel> {
public:
    std::string ids, app_open, start_date, position, current, end_date, roomnumber, picSrc, url, x, title, color, order,
        txt, y, picSrcThum, uimgh, img_w_scale;

    static ModelFieldList fields();
};

}  // namespace vyx
