#pragma once
// The base of every record the app builds from server JSON. It fixes, for the whole app,
// how a reply becomes a model: fields are filled by name, the JSON key "id" lands in the
// field `ids`, and a reply of the wrong shape gives an empty model or an empty list, never
// nothing, so callers read empty fields instead of testing what the server sent.
//
// A model derives from Model<Self> (or Model<Self, Parent> below another model or SaveData),
// lists its fields once, and is used through std::shared_ptr:
//
//   class LiveRoomBannerModel : public vyx::Model<LiveRoomBannerModel> {
//   public:
//       std::string ids, slide_pic, slide_url;
//       static vyx::ModelFieldList fields() {
//           return {field("ids", &LiveRoomBannerModel::ids), field("slide_pic", &LiveRoomBannerModel::slide_pic),
//                   field("slide_url", &LiveRoomBannerModel::slide_url)};
//       }
//   };
//   auto banners = LiveRoomBannerModel::modelArrayWithDictArray(reply["list"]);
//
// ModelFields.h says what each member type takes. A class may replace the key mapping by
// declaring its own `static PropertyMapper modelCustomPropertyMapper()` (it then loses the
// "id" rename unless it repeats it), and its own `static int pageSize()`. A JSON member
// declares its shape: field("car", &JoinUserModel::car, JsonShape::dictionary). A list of
// models names its element class through its type: std::vector<std::shared_ptr<M>>.
// A model built below another concrete model lists the parent's fields first:
//   static ModelFieldList fields() { auto all = Parent::fields(); all.push_back(...); return all; }
//
// Threading: models are plain values of the thread that uses them (the main thread for app
// state); mapping and the field tables are safe from any thread.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/ModelFields.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace vyx {

class SaveData;

class BasisModel : public core::Object {
public:
    // The field named "ids" takes the JSON key "id"; every other field its own name.
    static PropertyMapper modelCustomPropertyMapper() { return {{"ids", "id"}}; }
    // The default "pagesize" of list requests.
    static int pageSize() { return 26; }

    // The model as a dictionary: every field that holds a value under its own name (texts
    // that are empty, nested models and lists that are absent are left out).
    core::Json modelToJSONObject() const;

    // The mapper's own machinery: this object's field table and a new empty object of its
    // class (Model<> supplies both).
    virtual const ModelFields& modelFields() const = 0;
    virtual std::shared_ptr<BasisModel> emptyModelOfSameClass() const = 0;

protected:
    BasisModel() = default;

    template <class Owner, class V>
    static ModelField field(std::string name, V Owner::*member) {
        static_assert(!std::is_same_v<V, core::Json>, "a JSON field declares its shape: field(name, member, JsonShape)");
        return {std::move(name), std::make_shared<model_detail::MemberAccess<Owner, V>>(member)};
    }
    template <class Owner>
    static ModelField field(std::string name, core::Json Owner::*member, JsonShape shape) {
        return {std::move(name), std::make_shared<model_detail::JsonMemberAccess<Owner>>(member, shape)};
    }
};

// The class operations every concrete model gets, typed to the model itself.
template <class Derived, class Base = BasisModel>
class Model : public Base {
public:
    static std::shared_ptr<Derived> create() { return std::make_shared<Derived>(); }

    // A model filled from `value` when it is a dictionary; otherwise a model with every field
    // absent (null, absent, a list, a text ...).
    static std::shared_ptr<Derived> modelWithDictionary(const core::Json& value) {
        auto model = create();
        fieldTable().fill(*model, value, FieldKeys::json);
        return model;
    }

    // One model per dictionary element of `value` when it is a list, in order; elements of
    // other kinds are skipped. Anything but a list gives the empty list. Only the first
    // `most` elements are looked at, so a server's list never costs more than a screen shows.
    static std::vector<std::shared_ptr<Derived>> modelArrayWithDictArray(
        const core::Json& value, std::size_t most = std::numeric_limits<std::size_t>::max()) {
        std::vector<std::shared_ptr<Derived>> models;
        if (!value.is_array()) return models;
        const std::size_t count = std::min(most, value.size());
        models.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (value[i].is_object()) models.push_back(modelWithDictionary(value[i]));
        }
        return models;
    }

    // Archiving and copying, for models kept in files (SaveData.h).
    static std::shared_ptr<Derived> initWithCoder(const core::Json& coder)
        requires std::is_base_of_v<SaveData, Base>
    {
        auto model = create();
        fieldTable().fill(*model, coder, FieldKeys::names);
        return model;
    }
    std::shared_ptr<Derived> copyWithZone() const
        requires std::is_base_of_v<SaveData, Base>
    {
        auto copy = create();
        fieldTable().copy(*this, *copy);
        return copy;
    }

    static const ModelFields& fieldTable() {
        static const ModelFields table(Derived::fields(), Derived::modelCustomPropertyMapper());
        return table;
    }
    const ModelFields& modelFields() const override { return fieldTable(); }
    std::shared_ptr<BasisModel> emptyModelOfSameClass() const override { return create(); }
};

}  // namespace vyx
