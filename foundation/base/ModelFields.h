#pragma once
// The field table of a server model: each model class lists its fields once, as a name and
// a member, and everything the app does with a model field by field (filling it from a
// server reply, writing it back as a dictionary, archiving, copying, comparing, hashing)
// walks that one table. BasisModel.h shows how a model declares it.
//
// What a member's type means for the mapping:
//   std::string                      text: a JSON text as it is, a number as its decimal text
//   signed integers, double, bool    a JSON number, or a text holding one ("yes"/"true" too)
//   core::Json with a JsonShape      a list or a dictionary kept as JSON, when it has that shape
//   std::shared_ptr<M>               a nested model M, built by the same rules from a dictionary
//   std::vector<std::shared_ptr<M>>  a list whose dictionary elements become M's (M is the
//                                    element class); elements of another kind are skipped
//   std::vector<std::string>         a list of texts: text elements as they are, numbers as
//                                    their decimal text; elements of another kind are skipped
// A JSON null, a missing key or a value of the wrong kind leaves the field absent: empty
// text, 0, false, a null JSON value, no nested model, an empty list. Absent fields are left
// out of the dictionary form; numbers and booleans are always written.
//
// Threading: a table is built once (thread-safe static) and read-only after that.

#include <cstddef>
#include <cstdint>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Text.h"

namespace vyx {

class BasisModel;

// The shape a core::Json field accepts.
enum class JsonShape { list, dictionary };

// Which keys a dictionary is read with: the server's keys (after the class's renames) or
// the field names themselves (the dictionary form and archives).
enum class FieldKeys { json, names };

namespace model_detail {

// One field's behaviour, behind the type of its member.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    // `value` is present and not null.
    virtual void read(BasisModel& model, const core::Json& value, FieldKeys keys) const = 0;
    // Null when the field is absent.
    virtual core::Json write(const BasisModel& model) const = 0;
    virtual void copy(const BasisModel& from, BasisModel& to) const = 0;
    virtual bool equal(const BasisModel& a, const BasisModel& b) const = 0;
    virtual std::size_t hash(const BasisModel& model) const = 0;
};

std::size_t combineHash(std::size_t seed, std::size_t value);

// Nested models, through their own tables (defined in ModelFields.cpp).
void fillModel(BasisModel& model, const core::Json& dictionary, FieldKeys keys);
core::Json writeModel(const BasisModel& model);
void copyModelFields(const BasisModel& from, BasisModel& to);
bool sameModel(const BasisModel* a, const BasisModel* b);
std::size_t hashModel(const BasisModel* model);

template <class M>
std::shared_ptr<M> modelFrom(const core::Json& dictionary, FieldKeys keys) {
    auto model = M::create();
    fillModel(*model, dictionary, keys);
    return model;
}

// A deep copy keeps the nested model's own class.
template <class M>
std::shared_ptr<M> deepCopy(const std::shared_ptr<M>& source) {
    if (!source) return nullptr;
    auto copy = std::static_pointer_cast<M>(source->emptyModelOfSameClass());
    copyModelFields(*source, *copy);
    return copy;
}

template <class T>
struct IsModelPointer : std::false_type {};
template <class M>
    requires std::derived_from<M, BasisModel>
struct IsModelPointer<std::shared_ptr<M>> : std::true_type {
    using Model = M;
};

template <class T>
struct IsModelList : std::false_type {};
template <class M>
    requires std::derived_from<M, BasisModel>
struct IsModelList<std::vector<std::shared_ptr<M>>> : std::true_type {
    using Model = M;
};

// How each kind of member reads and writes JSON.
template <class V>
struct ValueRules;

template <>
struct ValueRules<std::string> {
    static void read(std::string& field, const core::Json& value, FieldKeys) {
        field = core::text::textFromJson(value);
    }
    static core::Json write(const std::string& field) { return field.empty() ? core::Json() : core::Json(field); }
};

template <>
struct ValueRules<bool> {
    static void read(bool& field, const core::Json& value, FieldKeys) { field = core::text::boolFromJson(value); }
    static core::Json write(bool field) { return field; }
};

template <std::signed_integral V>
struct ValueRules<V> {
    static void read(V& field, const core::Json& value, FieldKeys) {
        const int64_t number = core::text::integerFromJson(value);
        constexpr auto low = static_cast<int64_t>(std::numeric_limits<V>::min());
        constexpr auto high = static_cast<int64_t>(std::numeric_limits<V>::max());
        field = static_cast<V>(number < low ? low : number > high ? high : number);
    }
    static core::Json write(V field) { return field; }
};

template <std::floating_point V>
struct ValueRules<V> {
    static void read(V& field, const core::Json& value, FieldKeys) {
        field = static_cast<V>(core::text::doubleFromJson(value));
    }
    static core::Json write(V field) { return field; }
};

template <>
struct ValueRules<std::vector<std::string>> {
    static void read(std::vector<std::string>& field, const core::Json& value, FieldKeys) {
        if (!value.is_array()) return;
        for (const auto& element : value) {
            if (element.is_string() || element.is_number()) field.push_back(core::text::textFromJson(element));
        }
    }
    static core::Json write(const std::vector<std::string>& field) {
        return field.empty() ? core::Json() : core::Json(field);
    }
};

template <class V>
    requires IsModelPointer<V>::value
struct ValueRules<V> {
    using M = typename IsModelPointer<V>::Model;
    static void read(V& field, const core::Json& value, FieldKeys keys) {
        if (value.is_object()) field = modelFrom<M>(value, keys);
    }
    static core::Json write(const V& field) { return field ? writeModel(*field) : core::Json(); }
};

template <class V>
    requires IsModelList<V>::value
struct ValueRules<V> {
    using M = typename IsModelList<V>::Model;
    static void read(V& field, const core::Json& value, FieldKeys keys) {
        if (!value.is_array()) return;
        for (const auto& element : value) {
            if (element.is_object()) field.push_back(modelFrom<M>(element, keys));
        }
    }
    static core::Json write(const V& field) {
        if (field.empty()) return core::Json();
        core::Json list = core::Json::array();
        for (const auto& element : field) list.push_back(element ? writeModel(*element) : core::Json());
        return list;
    }
};

template <class Owner, class V>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(V Owner::*member) : member_(member) {}

    void read(BasisModel& model, const core::Json& value, FieldKeys keys) const override {
        ValueRules<V>::read(of(model), value, keys);
    }
    core::Json write(const BasisModel& model) const override { return ValueRules<V>::write(of(model)); }
    void copy(const BasisModel& from, BasisModel& to) const override {
        if constexpr (IsModelPointer<V>::value) {
            of(to) = deepCopy(of(from));
        } else if constexpr (IsModelList<V>::value) {
            V copies;
            for (const auto& element : of(from)) copies.push_back(deepCopy(element));
            of(to) = std::move(copies);
        } else {
            of(to) = of(from);
        }
    }
    bool equal(const BasisModel& a, const BasisModel& b) const override {
        if constexpr (IsModelPointer<V>::value) {
            return sameModel(of(a).get(), of(b).get());
        } else if constexpr (IsModelList<V>::value) {
            const V& left = of(a);
            const V& right = of(b);
            if (left.size() != right.size()) return false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (!sameModel(left[i].get(), right[i].get())) return false;
            }
            return true;
        } else {
            return of(a) == of(b);
        }
    }
    std::size_t hash(const BasisModel& model) const override {
        if constexpr (IsModelPointer<V>::value) {
            return hashModel(of(model).get());
        } else if constexpr (IsModelList<V>::value) {
            std::size_t seed = of(model).size();
            for (const auto& element : of(model)) seed = combineHash(seed, hashModel(element.get()));
            return seed;
        } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
            std::size_t seed = of(model).size();
            for (const auto& element : of(model)) seed = combineHash(seed, std::hash<std::string>{}(element));
            return seed;
        } else {
            return std::hash<V>{}(of(model));
        }
    }

private:
    V& of(BasisModel& model) const { return static_cast<Owner&>(model).*member_; }
    const V& of(const BasisModel& model) const { return static_cast<const Owner&>(model).*member_; }

    V Owner::*member_;
};

// A JSON member: reads only values of its shape, kept as they are.
template <class Owner>
class JsonMemberAccess final : public FieldAccess {
public:
    JsonMemberAccess(core::Json Owner::*member, JsonShape shape) : member_(member), shape_(shape) {}

    void read(BasisModel& model, const core::Json& value, FieldKeys) const override {
        if (shape_ == JsonShape::list ? value.is_array() : value.is_object()) of(model) = value;
    }
    core::Json write(const BasisModel& model) const override { return of(model); }
    void copy(const BasisModel& from, BasisModel& to) const override { of(to) = of(from); }
    bool equal(const BasisModel& a, const BasisModel& b) const override { return of(a) == of(b); }
    std::size_t hash(const BasisModel& model) const override { return std::hash<core::Json>{}(of(model)); }

private:
    core::Json& of(BasisModel& model) const { return static_cast<Owner&>(model).*member_; }
    const core::Json& of(const BasisModel& model) const { return static_cast<const Owner&>(model).*member_; }

    core::Json Owner::*member_;
    JsonShape shape_;
};

}  // namespace model_detail

// One entry of a model's field list, as `BasisModel::field(...)` makes it.
struct ModelField {
    std::string name;
    std::shared_ptr<const model_detail::FieldAccess> access;
};
using ModelFieldList = std::vector<ModelField>;

// Field name -> JSON key, for the fields whose server key differs from their name.
using PropertyMapper = std::map<std::string, std::string>;

// A model class's fields with their server keys resolved.
class ModelFields {
public:
    ModelFields(ModelFieldList fields, const PropertyMapper& mapper);

    // Fills the fields found in `dictionary`; anything that is not a dictionary fills none.
    void fill(BasisModel& model, const core::Json& dictionary, FieldKeys keys) const;
    // Every field that holds a value, under its own name.
    core::Json write(const BasisModel& model) const;
    // Whether the class has a field of that name.
    bool has(const std::string& name) const;
    void copy(const BasisModel& from, BasisModel& to) const;
    bool equal(const BasisModel& a, const BasisModel& b) const;
    std::size_t hash(const BasisModel& model) const;

private:
    struct Entry {
        std::string name;
        std::string jsonKey;
        std::shared_ptr<const model_detail::FieldAccess> access;
    };
    std::vector<Entry> entries_;
};

}  // namespace vyx
