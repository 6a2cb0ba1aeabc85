#pragma once
// The IM login signature the server sends with a login, kept inside the stored user record
// under "usersign": the IM account id and its signature. The running app does not read it.
//
// Threading: a model of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class UserLoginSignModel : public Model<UserLoginSignModel> {
public:
    std::string sdkid;
    std::string usersign;

    static ModelFieldList fields();
};

}  // namespace vyx
