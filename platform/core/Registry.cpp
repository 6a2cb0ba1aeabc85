#include "platform/core/Registry.h"

namespace vyx::core {

Registry& Registry::shared() {
    static Registry registry;
    return registry;
}

void Registry::registerClass(const std::string& className, Factory factory) {
    std::lock_guard lock(mutex_);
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

bool Registry::respondsTo(const Object& object, const std::string& action) const {
    std::lock_guard lock(mutex_);
    return actions_.count({object.className(), action}) != 0;
}

bool Registry::perform(Object& object, const std::string& action, const Json& argument) const {
    Action fn;
    {
        std::lock_guard lock(mutex_);
        auto it = actions_.find({object.className(), action});
        if (it == actions_.end() || !it->second) return false;
        fn = it->second;
    }
    fn(object, argument);
    return true;
}

}  // namespace vyx::core
