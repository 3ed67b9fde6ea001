#pragma once
// An ordered list of items in which inserting and removing anywhere costs about the same in
// a list of 10,000 as in a list of one: the items sit, by value, in blocks of at most kBlock,
// so a change moves the items of one block and finds its block by a walk over the block
// sizes. Items appended at the end fill whole blocks, so a list read in one pass lies in
// few allocations. An insert or removal moves the items of its block: a reference to an
// item lasts only until the next change of the list.

#include <cstddef>
#include <utility>
#include <vector>

namespace ovalith::planning {

/// A sequence of T, indexed from 0.
template <typename T>
class BlockList {
public:
    /// Most items in one block.
    static constexpr std::size_t kBlock = 256;

    /// Number of items.
    std::size_t size() const { return m_size; }

    /// Item `i` (below size()).
    T& operator[](std::size_t i) {
        const auto [block, offset] = Find(i);
        return m_blocks[block][offset];
    }
    /// Item `i` (below size()).
    const T& operator[](std::size_t i) const {
        const auto [block, offset] = Find(i);
        return m_blocks[block][offset];
    }

    /// Inserts `item` before position `at` (at most size()).
    void Insert(std::size_t at, T item) {
        if (at == m_size && (m_blocks.empty() || m_blocks.back().size() >= kBlock)) {
            // Appending to a full block (or none): a new block, so appended items fill
            // whole blocks.
            m_blocks.emplace_back().reserve(kBlock);
            m_blocks.back().push_back(std::move(item));
            ++m_size;
            return;
        }
        auto [block, offset] =
            at == m_size ? Place{m_blocks.size() - 1, m_blocks.back().size()} : Find(at);
        std::vector<T>& items = m_blocks[block];
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(offset), std::move(item));
        if (items.size() > kBlock) {
            // A full block splits in two halves.
            std::vector<T> back;
            back.reserve(kBlock);
            for (std::size_t k = items.size() / 2; k < items.size(); ++k) {
                back.push_back(std::move(items[k]));
            }
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2), items.end());
            m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                            std::move(back));
        }
        ++m_size;
    }

    /// Removes item `i` and gives it back.
    T Take(std::size_t i) {
        const auto [block, offset] = Find(i);
        std::vector<T>& items = m_blocks[block];
        T item = std::move(items[offset]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(offset));
        if (items.empty()) {
            m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(block));
        }
        --m_size;
        return item;
    }

    /// Calls `f` with every item in order.
    template <typename F>
    void ForEach(F&& f) const {
        for (const auto& items : m_blocks) {
            for (const auto& item : items) {
                f(item);
            }
        }
    }

private:
    struct Place {
        std::size_t block;
        std::size_t offset;
    };

    Place Find(std::size_t i) const {
        std::size_t block = 0;
        while (i >= m_blocks[block].size()) {
            i -= m_blocks[block].size();
            ++block;
        }
        return {block, i};
    }

    std::vector<std::vector<T>> m_blocks;
    std::size_t m_size = 0;
};

}  // namespace ovalith::planning
