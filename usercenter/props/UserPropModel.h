#pragma once
// One prop the current user owns: a car (`carid`, `giftname`, picture `images`, in use while
// `active`) or a pretty number (`number`, in use while `is_choose`), with its validity, and
// the services that list them and switch one in or out of use.
//
//   UserPropModel::queryPropListWithURLString(kMyCarsService, [weak](auto props) { ... });
//   UserPropModel::setupPropStateWithURLString(kUseCarService, car->carid, done);
//
// Threading: main thread only; replies arrive there.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

inline constexpr const char* kMyCarsService = "App.User.Mycar";
inline constexpr const char* kMyNumbersService = "App.User.Mynumber";
inline constexpr const char* kUseCarService = "App.Goods.Usecar";
inline constexpr const char* kStopCarService = "App.Goods.Delmycar";
inline constexpr const char* kUseNumberService = "App.User.Setmynumber";

class UserPropModel : public Model<UserPropModel> {
public:
    using Props = std::vector<std::shared_ptr<UserPropModel>>;

    std::string vailddate, giftimage, icon, images, carid, giftname, number, userid, current;
    bool active = false;     // the car in use
    bool is_choose = false;  // the number in use

    static ModelFieldList fields();

    // The card shows a pretty number when `number` is set, else a car.
    bool isPrettyNumber() const { return !number.empty(); }
    bool isInUse() const { return isPrettyNumber() ? is_choose : active; }

    // The whole list of a service (loading indicator). A 200 reply gives the props of its
    // data's "list", at most a page of them (pageSize(), the store's page of the same goods)
    // however many the server sends; any other shows the message as a tip and gives nothing.
    static void queryPropListWithURLString(const std::string& service, std::function<void(std::optional<Props>)> complate);

    // Switches a prop: the id goes as both "carid" and "number"; no loading indicator. A 200
    // reply answers its data's "status" as a boolean and "msg"; any other false and the
    // reply's message.
    static void setupPropStateWithURLString(const std::string& service, const std::string& propId,
                                            std::function<void(bool ok, const std::string& message)> complate);
};

}  // namespace vyx
