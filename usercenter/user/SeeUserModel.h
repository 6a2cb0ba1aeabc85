#pragma once
// Any user's profile as the app server gives it: the record behind a user's page and the
// room's user card. `level` and `guizhu` name badge pictures in the documents folder;
// `show_list` holds the user's photos ({"path": URL}, in display order): the first
// kMostPhotos the server lists, a page of the user's page, however many it sends.
//
//   SeeUserModel::queryUserInfoWithUId(userId, false, [](std::shared_ptr<SeeUserModel> user) {
//       if (user) card->showUserDetailMessageViewWithUserModel(user);
//   });
//
// Threading: a model of the main thread; the query's completion runs on the main queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "foundation/base/BasisModel.h"
#include "platform/core/Json.h"

namespace vyx {

class SeeUserModel : public Model<SeeUserModel> {
public:
    bool isachor = false, isshow = false, isfav = false;
    std::string showcover, userid, province, emotion, guizhu, avatar, gxqm, birthday, totalcost, nickname, level, job,
        usernumber, gender, age;
    core::Json show_list;  // a list, or null

    static constexpr std::size_t kMostPhotos = 20;

    static ModelFieldList fields();

    using Complate = std::function<void(std::shared_ptr<SeeUserModel> user)>;

    // "App.User.Userinfo" for `uId` ("type" 1 for the current user's own id): a 200 reply gives
    // the record of its data's "userinfo" (an empty record when that is absent); any other
    // shows its message as a 1 s tip and gives nullptr. An empty id sends nothing and never
    // completes.
    static void queryUserInfoWithUId(const std::string& uId, bool showHUD, Complate complate);
};

}  // namespace vyx
