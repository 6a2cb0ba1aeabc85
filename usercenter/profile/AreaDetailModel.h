#pragma once
// One province or city of the region picker: the picker shows `name_chs` and the server
// takes `location_id`. The lists come from App.User.Getprovince and App.User.Getcity.
//
//   AreaDetailModel::queryAllProvinceWithSuccessComplate([weak](AreaDetailModel::Areas provinces) { ... });
//
// A failed list shows its message as a fail tip and answers the empty list. A city query for
// an empty province id sends nothing and never answers. A list answers its first kMostAreas
// places at most, more than any one level of regions holds (the world counts about 250
// countries and regions), so a server that sends more costs no more than a full wheel.
//
// Threading: main thread only; answers arrive on the main queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class AreaDetailModel : public Model<AreaDetailModel> {
public:
    using Areas = std::vector<std::shared_ptr<AreaDetailModel>>;
    using AreasComplate = std::function<void(Areas areas)>;

    std::string pinyin, is_visible, name_cht, name_en, code, name_chs, location_type, location_id, parent_id, abbr;

    static constexpr std::size_t kMostAreas = 500;

    static ModelFieldList fields();

    static void queryAllProvinceWithSuccessComplate(AreasComplate complate);
    static void queryAllCityWithProvince(const std::string& provinceId, AreasComplate complate);
};

}  // namespace vyx
