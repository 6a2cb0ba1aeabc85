/*
 * Maps class names to factories, and pairs of class and action names to functions, so that a
 * string can create an object or run an operation on one. One mutex guards the three maps. create
 * and perform copy the function out under the lock and call the copy after letting go, so that
 * function may itself use the registry.
 */
#include "platform/core/Registry.h"

#include <set>

namespace vyx::core {

Registry& Registry::shared() {
    static Registry registry;
    return registry;
}

void Registry::registerClass(const std::string& className, Factory factory) {
    std::lock_guard lock(mutex_);
    // Registering a name again replaces its factory.
    factories_[className] = std::move(factory);
}

bool Registry::hasClass(const std::string& className) const {
    std::lock_guard lock(mutex_);
    return factories_.count(className) != 0;
}

ObjectPtr Registry::create(const std::string& className) const {
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = factories_.find(className);
        if (it == factories_.end()) return nullptr;
        factory = it->second;
    }
    return factory ? factory() : nullptr;
}

void Registry::registerAction(const std::string& className, const std::string& action, Action fn) {
    std::lock_guard lock(mutex_);
    actions_[{className, action}] = std::move(fn);
}

void Registry::registerSuperclass(const std::string& className, const std::string& superclassName) {
    std::lock_guard lock(mutex_);
    // A class has one superclass here; a later registration replaces the earlier one.
    superclasses_[className] = superclassName;
}

// Starts at the object's dynamic class name and climbs the registered superclass links, so a
// subclass's action hides one of the same name higher up. The result points into actions_ and may
// be used only while the lock is held, which is why perform copies it.
const Registry::Action* Registry::findAction(const Object& object, const std::string& action) const {
    std::set<std::string> seen;  // a chain registered in a circle ends instead of spinning
    for (std::string name = object.className(); seen.insert(name).second;) {
        if (auto it = actions_.find({name, action}); it != actions_.end()) return &it->second;
        auto superclass = superclasses_.find(name);
        if (superclass == superclasses_.end()) break;
        name = superclass->second;
    }
    return nullptr;
}

bool Registry::respondsTo(const Object& object, const std::string& action) const {
    std::lock_guard lock(mutex_);
    return findAction(object, action) != nullptr;
}

bool Registry::perform(Object& object, const std::string& action, const Json& argument) const {
    Action fn;
    {
        std::lock_guard lock(mutex_);
        const Action* found = findAction(object, action);
        if (!found || !*found) return false;
        fn = *found;
    }
    fn(object, argument);
    return true;
}

}  // namespace vyx::core
