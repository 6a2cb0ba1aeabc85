/*
 * Moves the declared fields of a model to and from JSON, and copies, compares and hashes models
 * field by field. The functions in model_detail ask a model for its field table and hand the model
 * back to that table. The table is filled in the constructor and then only read; the typed work is
 * left to each entry's accessor.
 */
#include "foundation/base/ModelFields.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/base/BasisModel.h"
#include "foundation/helpers/SafeAccess.h"

namespace vyx {
namespace model_detail {

std::size_t combineHash(std::size_t seed, std::size_t value) {
    // The shifted seed makes the order count: the same values combined in another order generally
    // give another hash.
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

void fillModel(BasisModel& model, const core::Json& dictionary, FieldKeys keys) {
    model.modelFields().fill(model, dictionary, keys);
}

core::Json writeModel(const BasisModel& model) { return model.modelFields().write(model); }

void copyModelFields(const BasisModel& from, BasisModel& to) { from.modelFields().copy(from, to); }

bool sameModel(const BasisModel* a, const BasisModel* b) {
    // Two nulls are equal; a null and a model are not.
    if (!a || !b) return a == b;
    // The type check comes first because a's accessors are then applied to b, which must have the
    // same fields.
    return typeid(*a) == typeid(*b) && a->modelFields().equal(*a, *b);
}

std::size_t hashModel(const BasisModel* model) {
    return model ? model->modelFields().hash(*model) : 0;
}

}  // namespace model_detail

ModelFields::ModelFields(ModelFieldList fields, const PropertyMapper& mapper) {
    entries_.reserve(fields.size());
    for (auto& field : fields) {
        const auto renamed = mapper.find(field.name);
        // A field the mapper does not rename uses its own name as its JSON key.
        std::string key = renamed == mapper.end() ? field.name : renamed->second;
        entries_.push_back({std::move(field.name), std::move(key), std::move(field.access)});
    }
}

void ModelFields::fill(BasisModel& model, const core::Json& dictionary, FieldKeys keys) const {
    if (!dictionary.is_object()) return;
    for (const auto& entry : entries_) {
        const core::Json& value = SafeAccess::objectForKey(dictionary, keys == FieldKeys::json ? entry.jsonKey : entry.name);
        // A null value leaves the field as it was, so a partial dictionary updates a model without
        // clearing the rest.
        if (!value.is_null()) entry.access->read(model, value, keys);
    }
}

core::Json ModelFields::write(const BasisModel& model) const {
    core::Json dictionary = core::Json::object();
    for (const auto& entry : entries_) {
        core::Json value = entry.access->write(model);
        // Written under the field's name, not its JSON key, so a renamed field is read back by
        // name.
        if (!value.is_null()) dictionary[entry.name] = std::move(value);
    }
    return dictionary;
}

void ModelFields::copy(const BasisModel& from, BasisModel& to) const {
    // Both models must have the fields of this table; no type check is made here.
    for (const auto& entry : entries_) entry.access->copy(from, to);
}

bool ModelFields::has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&name](const Entry& entry) { return entry.name == name; });
}

bool ModelFields::equal(const BasisModel& a, const BasisModel& b) const {
    for (const auto& entry : entries_) {
        if (!entry.access->equal(a, b)) return false;
    }
    return true;
}

std::size_t ModelFields::hash(const BasisModel& model) const {
    std::size_t seed = entries_.size();
    // Goes over the same entries as equal(), so that equal models can hash alike; keep the two in
    // step.
    for (const auto& entry : entries_) seed = model_detail::combineHash(seed, entry.access->hash(model));
    return seed;
}

}  // namespace vyx
