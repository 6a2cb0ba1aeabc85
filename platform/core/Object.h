#pragma once
// Base of every object with identity: screens, views, managers and the models that are
// passed around. Objects live in std::shared_ptr (made by T::create(...)), so callbacks
// can hold a weak reference and lock it when they run:
//
//   auto weak = weakSelf<LoginVC>();
//   client.request(..., [weak](auto reply) { if (auto self = weak.lock()) self->show(reply); });
//
// Threading: an Object belongs to the thread that uses it (the main thread for app state).

#include <memory>
#include <string>

namespace vyx::core {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The class name without namespaces ("HomePageVC"), used by the registry and for
    // screen dumps. Derived from the dynamic type.
    virtual std::string className() const;

    template <class T = Object>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T = Object>
    std::weak_ptr<T> weakSelf() {
        return self<T>();
    }
};

using ObjectPtr = std::shared_ptr<Object>;

// Demangled name of a type without its namespaces.
std::string plainTypeName(const char* mangled);

}  // namespace vyx::core
