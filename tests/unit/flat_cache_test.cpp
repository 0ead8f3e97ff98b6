#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/gfx/flat_cache.h"

namespace glowmere::gfx {
namespace {

// Hashes that put many keys in the same place, so that probing runs long, wraps around the end
// of the table and removal has entries to shift back.
struct FewHomes {
  std::size_t operator()(int key) const { return static_cast<std::size_t>(key % 3) * 5; }
};
struct AllAtTheEnd {
  std::size_t operator()(int) const { return 15; }
};

// Random adds and removals agree with a std::map, for tables that stay within their room and for
// one that has to grow.
template <typename Hash>
void checkAgainstAMap(std::size_t capacity, int keyRange, int steps) {
  FlatCache<int, int, Hash> cache(capacity);
  std::map<int, int> expected;
  std::mt19937 random(11);
  for (int step = 0; step < steps; ++step) {
    const int key = static_cast<int>(random() % static_cast<unsigned>(keyRange));
    if (random() % 3 != 0) {
      if (cache.find(key) == nullptr) {
        cache.insert(key, key * 10 + step);
        expected[key] = key * 10 + step;
      }
    } else {
      const int limit = key;
      cache.eraseIf([&](const int& k, int&) { return k % 5 == limit % 5 && k >= limit; });
      std::erase_if(expected, [&](const auto& entry) { return entry.first % 5 == limit % 5 && entry.first >= limit; });
    }
    ASSERT_EQ(cache.size(), expected.size()) << "step " << step;
    for (int k = 0; k < keyRange; ++k) {
      const int* found = cache.find(k);
      const auto wanted = expected.find(k);
      ASSERT_EQ(found != nullptr, wanted != expected.end()) << "key " << k << " at step " << step;
      if (found != nullptr) {
        ASSERT_EQ(*found, wanted->second);
      }
    }
  }
}

TEST(FlatCache, AddsFindsAndRemovesLikeAMap) {
  checkAgainstAMap<FewHomes>(8, 8, 400);
  checkAgainstAMap<AllAtTheEnd>(8, 8, 400);
  checkAgainstAMap<std::hash<int>>(512, 300, 2000);
  checkAgainstAMap<FewHomes>(4, 40, 600);  // grows past its room
}

TEST(FlatCache, VisitsEveryEntryOnce) {
  FlatCache<int, int, FewHomes> cache(16);
  for (int k = 0; k < 12; ++k) cache.insert(k, k);
  int sum = 0, count = 0;
  cache.forEach([&](const int& key, int& value) {
    sum += value;
    ++count;
    EXPECT_EQ(key, value);
  });
  EXPECT_EQ(count, 12);
  EXPECT_EQ(sum, 66);
}

}  // namespace
}  // namespace glowmere::gfx
