/*
 * Puts draw lists, gathered head-first, into their final order with one stable, in-place merge
 * sort. The 2D order reverses the list first, so the gathering order survives among equal keys.
 */
#include "world/draw_list_order.h"

namespace glowmere {

namespace {

DrawListEntry* reversed(DrawListEntry* list) {
  DrawListEntry* result = nullptr;
  while (list != nullptr) {
    DrawListEntry* next = list->next;
    list->next = result;
    result = list;
    list = next;
  }
  return result;
}

// Stable bottom-up merge sort of a singly linked list: runs of width 1, 2, 4, … are merged in
// place. `before(a, b)` says that a must come before b; entries it does not separate keep their
// order.
template <typename Before>
DrawListEntry* mergeSort(DrawListEntry* list, Before before) {
  if (list == nullptr) return nullptr;
  for (int width = 1;; width *= 2) {
    DrawListEntry* remaining = list;
    DrawListEntry* head = nullptr;
    DrawListEntry** tail = &head;
    int merges = 0;
    while (remaining != nullptr) {
      ++merges;
      DrawListEntry* left = remaining;
      int leftSize = 0;
      while (remaining != nullptr && leftSize < width) {
        remaining = remaining->next;
        ++leftSize;
      }
      DrawListEntry* right = remaining;
      // The right run is capped at width entries or at the list's end, whichever comes first.
      int rightSize = width;
      while (leftSize > 0 || (rightSize > 0 && right != nullptr)) {
        DrawListEntry* taken;
        const bool takeRight =
            leftSize == 0 || (rightSize > 0 && right != nullptr && before(*right, *left));
        if (takeRight) {
          taken = right;
          right = right->next;
          --rightSize;
        } else {
          taken = left;
          left = left->next;
          --leftSize;
        }
        *tail = taken;
        tail = &taken->next;
      }
      remaining = right;
    }
    *tail = nullptr;
    list = head;
    // A single merge in a pass means the whole list was one run: with 5 entries, the passes make
    // 3, then 2, then 1 merges.
    if (merges <= 1) return list;
  }
}

}  // namespace

DrawListEntry* orderViewList(DrawListEntry* gathered) {
  return mergeSort(reversed(gathered), [](const DrawListEntry& a, const DrawListEntry& b) { return a.sortKey > b.sortKey; });
}

DrawListEntry* orderCubeList(DrawListEntry* gathered) {
  // The list is not reversed, so with a stable sort, equal keys keep the head-first order, latest
  // gathered first.
  return mergeSort(gathered, [](const DrawListEntry& a, const DrawListEntry& b) { return a.sortKey < b.sortKey; });
}

}  // namespace glowmere
