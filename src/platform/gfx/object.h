#pragma once

#include <cstdint>

namespace glowmere::gfx {

// Base of every object of the graphics layer: reference counted, created with one reference that
// belongs to its creator. Objects are used on one thread only (the thread that owns the device),
// so the count is a plain integer.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t addRef() { return ++references; }
  // Drops one reference; the object is destroyed when none is left. Returns the references left.
  uint32_t release();
  uint32_t referenceCount() const { return references; }

 protected:
  Object() = default;
  virtual ~Object() = default;

 private:
  uint32_t references = 1;
};

// Releases the object when the reference is set, and clears the reference.
template <class T>
void safeRelease(T*& object) {
  if (object != nullptr) {
    object->release();
    object = nullptr;
  }
}

}  // namespace glowmere::gfx
