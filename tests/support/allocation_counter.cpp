// Replaces the global allocation functions of this test program with ones that count.
#include "allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace glowmere::alloc_test {

namespace {

// Only the first four of the program's own allocations keep their call stacks; counting goes on
// past them.
constexpr int recordedStacks = 4;
constexpr int stackDepth = 24;

struct Stack {
  void* frames[stackDepth];
  int depth;
};

// Per thread: allocations made by other threads (the driver's workers, say) are not the frame's.
thread_local bool counting = false;
thread_local bool recording = false;  // inside backtrace(), which may allocate itself
thread_local std::size_t allocations = 0;
thread_local std::size_t driverAllocations = 0;
// The slots fill by allocation number: allocations 0 to 3 are stored, and the fifth is only
// counted.
thread_local Stack stacks[recordedStacks];

// Whether a call stack passes through the driver or the compiler it runs.
bool insideDriver(const Stack& stack) {
  for (int i = 0; i < stack.depth; ++i) {
    Dl_info info;
    // Frames whose shared object cannot be resolved are skipped.
    if (dladdr(stack.frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
    // The driver is recognised by a substring of the shared object's file name.
    if (std::strstr(info.dli_fname, "_dri.so") != nullptr || std::strstr(info.dli_fname, "libLLVM") != nullptr) {
      return true;
    }
  }
  return false;
}

void noteAllocation() {
  // The `recording` flag stops recursion when `backtrace` itself allocates, and it keeps those
  // allocations out of the count.
  if (!counting || recording) return;
  recording = true;
  Stack stack;
  stack.depth = backtrace(stack.frames, stackDepth);
  if (insideDriver(stack)) {
    ++driverAllocations;
  } else {
    if (allocations < recordedStacks) stacks[allocations] = stack;
    ++allocations;
  }
  recording = false;
}

void* allocate(std::size_t size) {
  noteAllocation();
  // A zero-size request asks for one byte, so `new` still returns a usable, non-null block.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  noteAllocation();
  const auto align = static_cast<std::size_t>(alignment);
  // `aligned_alloc` needs a size that is a multiple of the alignment, so the size is rounded up:
  // 10 bytes at 16 becomes 16, and 17 becomes 32.
  if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
  throw std::bad_alloc();
}

}  // namespace

AllocationCounter::AllocationCounter() {
  // backtrace() loads its unwinder on first use; do that before counting starts.
  void* frame[1];
  backtrace(frame, 1);
  // Only the calling thread's counters are reset and switched on, since all of them are
  // thread-local.
  allocations = 0;
  driverAllocations = 0;
  counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

std::size_t AllocationCounter::count() const { return allocations; }

std::size_t AllocationCounter::driverCount() const { return driverAllocations; }

void AllocationCounter::printStacks() const {
  // At most four stacks were stored, so no more than four are printed even when more allocations
  // were counted.
  const std::size_t shown = allocations < recordedStacks ? allocations : recordedStacks;
  for (std::size_t i = 0; i < shown; ++i) {
    std::fprintf(stderr, "allocation %zu:\n", i + 1);
    // `backtrace_symbols_fd` writes straight to the file descriptor, so stdio's buffer is flushed
    // first to keep the header above its stack.
    std::fflush(stderr);
    backtrace_symbols_fd(stacks[i].frames, stacks[i].depth, STDERR_FILENO);
  }
}

}  // namespace glowmere::alloc_test

using glowmere::alloc_test::allocate;
using glowmere::alloc_test::allocateAligned;

// Each throwing form goes through `allocate` or `allocateAligned`, so it is counted before any
// memory is taken.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
// The nothrow forms count in the same way, but return null where `allocate` would throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// GCC takes the free() of a block from a replaced operator new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
// Every block came from `malloc` or `aligned_alloc`, and both are released with `free`, so each
// delete form ends the same way.
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop
