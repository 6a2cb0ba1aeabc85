#pragma once
// The reply of "App.Resources.Index": the app's downloadable resources. ResourceManager reads
// the five badge packages of `sys` and the gift main package of `gift` from it.
//
//   auto resources = ResourceModel::modelWithDictionary(response.response);
//   if (resources->sys && resources->sys->fav_icon) download(resources->sys->fav_icon->package);
//
// `gift_list` and `skin` are kept as the JSON lists the server sent: their records belong
// to the gift and skin screens, which map them when they need them.
//
// Threading: plain models (BasisModel.h).

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

// One package: its version, the address of its zip archive and its name.
class ResourceSystemDetailModel : public Model<ResourceSystemDetailModel> {
public:
    std::string v;
    std::string package;
    std::string name;

    static ModelFieldList fields();
};

// The badge-picture packages.
class ResourceSystemModel : public Model<ResourceSystemModel> {
public:
    using Package = std::shared_ptr<ResourceSystemDetailModel>;
    Package admin_icon, guard_icon, fav_icon, level_icon, guizhu_icon;

    static ModelFieldList fields();
};

// The gift packages; `mainpackage` is the address of the gift main package.
class ResourceGiftModel : public Model<ResourceGiftModel> {
public:
    std::string updatetime;
    std::vector<std::shared_ptr<ResourceSystemDetailModel>> packages;
    std::string md;
    std::string v;
    std::string mainpackage;

    static ModelFieldList fields();
};

class ResourceModel : public Model<ResourceModel> {
public:
    std::shared_ptr<ResourceSystemModel> sys;
    core::Json gift_list;  // a list of gift records
    std::shared_ptr<ResourceGiftModel> gift;
    core::Json skin;  // a list

    static ModelFieldList fields();
};

}  // namespace vyx
