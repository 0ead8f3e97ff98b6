#pragma once

#include <cstddef>
#include <vector>

namespace glowmere::gfx {

// A hash table whose room is made in advance: finding and adding entries allocate nothing while it
// holds at most `capacity` entries (it doubles its room, allocating, beyond that). Open
// addressing with linear probing; removal shifts the following entries back, so no tombstones
// pile up. Keys and values are small, copyable records.
template <typename Key, typename Value, typename Hash>
class FlatCache {
 public:
  explicit FlatCache(std::size_t capacity) : slots_(roomFor(capacity)) {}

  Value* find(const Key& key) {
    for (std::size_t i = home(key);; i = next(i)) {
      Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }

  // Adds an entry for a key that is not in the table.
  Value& insert(const Key& key, const Value& value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    std::size_t i = home(key);
    while (slots_[i].used) i = next(i);
    slots_[i] = {true, key, value};
    ++count_;
    return slots_[i].value;
  }

  // Removes every entry for which remove(key, value) is true.
  template <typename Remove>
  void eraseIf(Remove remove) {
    for (std::size_t i = 0; i < slots_.size();) {
      if (slots_[i].used && remove(slots_[i].key, slots_[i].value)) {
        eraseAt(i);  // a later entry may have moved into slot i: look at it again
      } else {
        ++i;
      }
    }
  }

  template <typename Visit>
  void forEach(Visit visit) {
    for (Slot& slot : slots_) {
      if (slot.used) visit(slot.key, slot.value);
    }
  }

  std::size_t size() const { return count_; }

 private:
  struct Slot {
    bool used = false;
    Key key{};
    Value value{};
  };

  static std::size_t roomFor(std::size_t capacity) {
    std::size_t room = 8;
    while (room < capacity * 2) room *= 2;
    return room;
  }
  std::size_t home(const Key& key) const { return Hash{}(key) & (slots_.size() - 1); }
  std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void eraseAt(std::size_t hole) {
    for (std::size_t j = next(hole); slots_[j].used; j = next(j)) {
      const std::size_t wanted = home(slots_[j].key);
      // The entry at j may fill the hole when its home does not lie cyclically in (hole, j].
      const bool homeBetween = hole <= j ? (wanted > hole && wanted <= j) : (wanted > hole || wanted <= j);
      if (!homeBetween) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole].used = false;
    --count_;
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    count_ = 0;
    for (const Slot& slot : old) {
      if (slot.used) insert(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace glowmere::gfx
