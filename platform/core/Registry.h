#pragma once
// Creating objects and running operations by name, only when the name exists: menus
// carry a screen class name or a controller method name, and the app creates or runs
// it when it is known, and does nothing otherwise.
//
//   Registry::shared().registerClass("SettingsVC", [] { return SettingsVC::create(); });
//   if (auto vc = Registry::shared().createAs<BasisVC>(name)) push(vc);
//
//   Registry::shared().registerAction("LiveRoomVC", "openShop",
//       [](core::Object& self, const core::Json&) { static_cast<LiveRoomVC&>(self).openShop(); });
//   if (Registry::shared().respondsTo(*vc, "openShop")) Registry::shared().perform(*vc, "openShop");
//
// Actions belong to a class name and are looked up by the object's className().
//
// Threading: registration usually happens at start-up; lookups are safe from any thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace vyx::core {

class Registry {
public:
    using Factory = std::function<ObjectPtr()>;
    using Action = std::function<void(Object&, const Json&)>;

    static Registry& shared();

    void registerClass(const std::string& className, Factory factory);
    bool hasClass(const std::string& className) const;
    ObjectPtr create(const std::string& className) const;  // null for an unknown name

    template <class T>
    std::shared_ptr<T> createAs(const std::string& className) const {
        return std::dynamic_pointer_cast<T>(create(className));
    }

    // Makes `className` a subclass of `superclassName` for action lookups.
    void registerSuperclass(const std::string& className, const std::string& superclassName);
    void registerAction(const std::string& className, const std::string& action, Action fn);
    bool respondsTo(const Object& object, const std::string& action) const;
    // Runs the action and answers true, or answers false when the object has no such action.
    bool perform(Object& object, const std::string& action, const Json& argument = nullptr) const;

private:
    // The action of the nearest class in the object's chain; null when there is none. Called
    // with mutex_ held.
    const Action* findAction(const Object& object, const std::string& action) const;

    mutable std::mutex mutex_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::string> superclasses_;
    std::map<std::pair<std::string, std::string>, Action> actions_;
};

// Registers a class at static-initialisation time:
//   VYX_REGISTER_CLASS(HomePageVC)   // needs HomePageVC::create()
#define VYX_REGISTER_CLASS(Class)                                                   \
    namespace {                                                                     \
    const bool vyxRegistered_##Class = [] {                                         \
        ::vyx::core::Registry::shared().registerClass(#Class, [] { return Class::create(); }); \
        return true;                                                                \
    }();                                                                            \
    }

}  // namespace vyx::core
