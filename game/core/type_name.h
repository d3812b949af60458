#pragma once
// A type's simple name ("PlayerController", not "ns::PlayerController"), used to
// name created singletons and to find data assets.
#include <string>
#include <typeinfo>

std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}
