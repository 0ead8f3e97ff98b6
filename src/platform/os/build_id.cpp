/*
 * Finds the GNU build id of the loaded object holding an address: dl_iterate_phdr hands each
 * loaded object to visit, which checks its loadable segments, then scans its note segments for the
 * build-id note and writes it in lowercase hexadecimal. Search carries the address in and the id
 * out; returning 1 from visit stops the walk.
 */
#include "platform/os/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace glowmere::os {

namespace {

struct Search {
  uintptr_t address;
  std::string id;
  bool found = false;
};

bool holdsAddress(const dl_phdr_info& object, uintptr_t address) {
  for (int i = 0; i < object.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object.dlpi_phdr[i];
    const uintptr_t start = object.dlpi_addr + segment.p_vaddr;
    // Comparing address − start with the size avoids the overflow that start + size could give;
    // the first test keeps that subtraction from wrapping.
    if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz) return true;
  }
  return false;
}

// Rounds up to a multiple of four: 5 becomes 8, 4 stays 4.
size_t padded(size_t size) { return (size + 3) & ~size_t{3}; }

// Notes are a name size, a descriptor size and a type, then the name and the descriptor, each
// padded to four bytes; the build id is the descriptor of the note of type 3 named "GNU".
std::string buildIdIn(const dl_phdr_info& object) {
  for (int i = 0; i < object.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object.dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* bytes = reinterpret_cast<const uint8_t*>(object.dlpi_addr + segment.p_vaddr);
    size_t offset = 0;
    while (offset + sizeof(ElfW(Nhdr)) <= segment.p_memsz) {
      ElfW(Nhdr) header;
      std::memcpy(&header, bytes + offset, sizeof header);
      const size_t name = offset + sizeof header;
      const size_t descriptor = name + padded(header.n_namesz);
      const size_t next = descriptor + padded(header.n_descsz);
      // A note running past the segment's end stops the scan of this segment.
      if (next > segment.p_memsz) break;
      if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(bytes + name, "GNU", 4) == 0) {
        static constexpr char digits[] = "0123456789abcdef";
        std::string id;
        for (size_t k = 0; k < header.n_descsz; ++k) {
          // Each byte gives two digits, high half first: 0x3f gives "3f".
          id += digits[bytes[descriptor + k] >> 4];
          id += digits[bytes[descriptor + k] & 15];
        }
        return id;
      }
      offset = next;
    }
  }
  return {};
}

int visit(dl_phdr_info* object, size_t, void* data) {
  auto& search = *static_cast<Search*>(data);
  if (!holdsAddress(*object, search.address)) return 0;
  search.id = buildIdIn(*object);
  search.found = true;
  return 1;
}

}  // namespace

std::string buildIdOfCodeAt(const void* address) {
  Search search{reinterpret_cast<uintptr_t>(address), {}};
  dl_iterate_phdr(&visit, &search);
  return search.id;
}

}  // namespace glowmere::os
