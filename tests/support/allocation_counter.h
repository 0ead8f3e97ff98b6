#pragma once

#include <cstddef>

namespace glowmere::alloc_test {

// Counts the heap allocations (every form of operator new) that the calling thread makes while the
// counter exists. Allocations made inside the OpenGL driver (Mesa's software rasterizer compiling
// shader variants with LLVM at draw time) are counted apart from the program's own; the first few
// of the program's own are recorded with their call stacks for printing.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // The program's own allocations, and those made inside the driver.
  std::size_t count() const;
  std::size_t driverCount() const;
  // Writes the recorded call stacks to standard error.
  void printStacks() const;
};

}  // namespace glowmere::alloc_test
