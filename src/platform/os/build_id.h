#pragma once

#include <string>

namespace glowmere::os {

// The GNU build id, in hexadecimal, of the loaded object (the program or a shared library) whose
// code holds `address`; empty when no loaded object holds it or the object carries no build id.
// The linker derives the id from the object's contents, so it changes with every change of code.
std::string buildIdOfCodeAt(const void* address);

}  // namespace glowmere::os
