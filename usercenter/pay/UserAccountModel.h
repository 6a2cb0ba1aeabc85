#pragma once
// The recharge packages the server offers and how many coins a yuan buys, as the recharge
// page lists them.
//
//   UserAccountModel::queryRechargeList([weak](std::shared_ptr<UserAccountModel> list) { ... });
//
// Threading: main thread only; the reply arrives there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

// One package: its price in yuan.
class UserAccountListModel : public Model<UserAccountListModel> {
public:
    std::string balance, ids;

    static ModelFieldList fields();
};

class UserAccountModel : public Model<UserAccountModel> {
public:
    std::vector<std::shared_ptr<UserAccountListModel>> data;  // in server order
    std::string pay_RMB_XNB;                                   // coins per yuan
    std::string iosp, iosw, iosa;

    static ModelFieldList fields();

    // Sends "App.Goods.Balancelist" {type "ios", vers "1.0"} with the loading indicator. A 200
    // reply gives the model of its data; any other shows the message as a 1 s tip and gives
    // nothing.
    static void queryRechargeList(std::function<void(std::shared_ptr<UserAccountModel>)> completion);
    // The model of a package-list reply's data, with at most a page (pageSize()) of its
    // packages however many the server sends.
    static std::shared_ptr<UserAccountModel> modelOfReply(const core::Json& data);
};

}  // namespace vyx
