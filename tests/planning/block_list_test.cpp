// The block list against a plain vector under random inserts, removals and moves, across
// many block splits and emptied blocks.
#include "planning/document/block_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using ovalith::planning::BlockList;

TEST(BlockList, KeepsTheOrderOfAPlainVector) {
    std::mt19937 random(7);
    BlockList<int> list;
    std::vector<int> reference;
    for (int step = 0; step < 20'000; ++step) {
        const std::size_t n = reference.size();
        // Growing for the first half, shrinking in the second, so blocks split and empty.
        const bool grow = n == 0 || random() % 10 < (step < 10'000 ? 7u : 3u);
        if (grow) {
            const std::size_t at = random() % (n + 1);
            list.Insert(at, step);
            reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(at), step);
        } else if (random() % 2 == 0) {
            const std::size_t at = random() % n;
            ASSERT_EQ(list.Take(at), reference[at]);
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            const std::size_t from = random() % n;
            const std::size_t to = random() % n;
            list.Insert(to, list.Take(from));
            const int moved = reference[from];
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(from));
            reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(to), moved);
        }
        ASSERT_EQ(list.size(), reference.size());
        if (step % 997 == 0 || step + 1 == 20'000) {
            std::vector<int> items;
            list.ForEach([&](int v) { items.push_back(v); });
            ASSERT_EQ(items, reference);
            for (std::size_t i = 0; i < reference.size(); i += 37) {
                ASSERT_EQ(list[i], reference[i]);
            }
        }
    }
}
