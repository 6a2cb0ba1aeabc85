/*
 * Turns a mangled type name into the bare class name, which className() asks for with the object's
 * dynamic type.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace vyx::core {

std::string plainTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, and freeing null is harmless.
    std::free(demangled);
    // Drop template arguments' namespaces too would be overkill; strip the leading scopes.
    auto angle = name.find('<');
    // Looking back from the first '<' leaves scopes inside template arguments alone:
    // "a::Box<b::C>" becomes "Box<b::C>".
    auto lastScope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (lastScope != std::string::npos) name = name.substr(lastScope + 2);
    return name;
}

std::string Object::className() const {
    return plainTypeName(typeid(*this).name());
}

}  // namespace vyx::core
