// Bytes held back until they are complete, in memory that does not grow with
// them: the output of a command while its input is still being read, the rows
// of a report while its summary is not yet known.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ovalith::platform {

/// Holds up to a bound of bytes in memory and moves them to an unnamed file in
/// $TMPDIR (else /tmp; on Windows the user's temporary folder) only past that.
/// The file has no name, or goes when it is closed, so nothing is left behind,
/// whatever ends the process.
class Spool {
public:
    /// Bytes kept in memory before the spool moves to a file.
    static constexpr std::size_t kMemoryBytes = std::size_t{8} << 20;

    /// An empty spool keeping up to `memoryBytes` in memory.
    explicit Spool(std::size_t memoryBytes = kMemoryBytes);
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    /// Appends bytes; false (and Error set) when the temporary file could not
    /// be made or written.
    bool Write(std::string_view bytes);
    /// True once the bytes have moved from memory to the file.
    bool spilled() const;
    /// Hands every byte written, in order and in blocks, to `take`; false when
    /// reading back fails or `take` gives false.
    bool ReadBack(const std::function<bool(std::string_view)>& take) const;
    /// What failed: names the temporary folder and the system's reason. Empty
    /// while nothing failed.
    const std::string& Error() const;

    struct State;  ///< the system's side

private:
    std::unique_ptr<State> m_state;
};

}  // namespace ovalith::platform
