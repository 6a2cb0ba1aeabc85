/*
 * Binds JSON keys to members for the models of the resource reply. Each key is spelled exactly
 * like its member, so renaming a member here leaves the wire name to the string alone.
 * `ResourceModel` nests the other models through its `sys` and `gift` members.
 */
#include "foundation/resources/ResourceModel.h"

namespace vyx {

ModelFieldList ResourceSystemDetailModel::fields() {
    return {field("v", &ResourceSystemDetailModel::v), field("package", &ResourceSystemDetailModel::package),
            field("name", &ResourceSystemDetailModel::name)};
}

ModelFieldList ResourceSystemModel::fields() {
    return {field("admin_icon", &ResourceSystemModel::admin_icon), field("guard_icon", &ResourceSystemModel::guard_icon),
            field("fav_icon", &ResourceSystemModel::fav_icon), field("level_icon", &ResourceSystemModel::level_icon),
            field("guizhu_icon", &ResourceSystemModel::guizhu_icon)};
}

ModelFieldList ResourceGiftModel::fields() {
    return {field("updatetime", &ResourceGiftModel::updatetime), field("packages", &ResourceGiftModel::packages),
            field("md", &ResourceGiftModel::md), field("v", &ResourceGiftModel::v),
            field("mainpackage", &ResourceGiftModel::mainpackage)};
}

ModelFieldList ResourceModel::fields() {
    // The two raw Json members have no model type to tell their shape, so `JsonShape::list` states
    // it.
    return {field("sys", &ResourceModel::sys), field("gift_list", &ResourceModel::gift_list, JsonShape::list),
            field("gift", &ResourceModel::gift), field("skin", &ResourceModel::skin, JsonShape::list)};
}

}  // namespace vyx
