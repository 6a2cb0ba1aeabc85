/*
 * Fetches the provinces, or the cities of one province, and hands them to the caller as models.
 * Both public queries only put together their parameters; queryAreas sends them and turns the
 * "list" of the reply into at most kMostAreas models.
 */
#include "usercenter/profile/AreaDetailModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {
namespace area_detail_model_cpp {

void queryAreas(core::Json parameters, AreaDetailModel::AreasComplate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, false, [complate = std::move(complate)](const HttpResponse& response) {
            // The tip comes before the check of the callback, so a failure is shown even when
            // nobody waits for the list.
            if (response.status != 200) HUDShow::showFailTipStr(response.message);
            if (!complate) return;
            // A failure answers with an empty list, which the caller cannot tell from a place
            // without regions; a waiting caller is still answered.
            complate(response.status == 200
                         ? AreaDetailModel::modelArrayWithDictArray(SafeAccess::objectForKey(response.response, "list"),
                                                                   AreaDetailModel::kMostAreas)
                         : AreaDetailModel::Areas{});
        });
}

}  // namespace area_detail_model_cpp

ModelFieldList AreaDetailModel::fields() {
    using M = AreaDetailModel;
    // Each key has the same name as the member it is paired with.
    return {field("pinyin", &M::pinyin),           field("is_visible", &M::is_visible),
            field("name_cht", &M::name_cht),       field("name_en", &M::name_en),
            field("code", &M::code),               field("name_chs", &M::name_chs),
            field("location_type", &M::location_type), field("location_id", &M::location_id),
            field("parent_id", &M::parent_id),     field("abbr", &M::abbr)};
}

void AreaDetailModel::queryAllProvinceWithSuccessComplate(AreasComplate complate) {
    area_detail_model_cpp::queryAreas({{"service", "App.User.Getprovince"}}, std::move(complate));
}

void AreaDetailModel::queryAllCityWithProvince(const std::string& provinceId, AreasComplate complate) {
    if (provinceId.empty()) return;
    area_detail_model_cpp::queryAreas({{"service", "App.User.Getcity"}, {"parentid", provinceId}}, std::move(complate));
}

}  // namespace vyx
