#pragma once
// Saves one field of the current user's profile on the server (App.User.UpdateUser, "choice"
// the field, "data" the value, no loading indicator). The caller stores the value in the
// user record only after a yes, and only in the record of the login that sent it.
//
//   EditUserInfoModel::editUserInfoWithDBField("nickname", text, [weak, asked = UserInfo::currentLogin()](bool ok, const std::string&) {
//       if (ok && UserInfo::updateDBField(asked, "nickname", text)) ... reload ...
//   });
//
// Yes needs a 200 reply whose data's "status" reads true; a refusal (data "status" false) and
// a failed request are both a no, whose message shows here as a 1 s tip.
//
// Threading: main thread only; the answer arrives on the main queue.

#include <functional>
#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class EditUserInfoModel : public Model<EditUserInfoModel> {
public:
    using SuccessComplate = std::function<void(bool ok, const std::string& message)>;

    static ModelFieldList fields() { return {}; }
    static void editUserInfoWithDBField(const std::string& dbField, const std::string& info, SuccessComplate complate);
};

}  // namespace vyx
