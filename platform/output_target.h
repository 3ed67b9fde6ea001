// Where a command's output goes while its input is still being read, so that
// input that proves bad leaves nothing of the output behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/spool.h"

namespace ovalith::platform {

/// Writes straight into `out` when it is a regular file written at its end
/// (and cuts it back to that end when the output is dropped); otherwise into a
/// spool that is copied to `out` only once the output is complete, as for
/// pipes and terminals. The spool holds up to kSpoolMemoryBytes in memory and
/// moves to an unnamed file in $TMPDIR (else /tmp; on Windows the user's
/// temporary folder) only past that.
class OutputTarget {
public:
    /// Bytes a spool keeps in memory before it moves to a file.
    static constexpr std::size_t kSpoolMemoryBytes = ::ovalith::platform::Spool::kMemoryBytes;

    /// Prepares output for `out` of input read from `in`. An input file is
    /// never its own output's direct target: reading it while writing behind
    /// it would not end.
    OutputTarget(std::FILE* out, std::FILE* in, std::size_t memoryBytes = kSpoolMemoryBytes);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    /// The stream to write the output to; null when no spool could be made.
    std::FILE* stream() const;
    /// True when the output goes straight into `out`.
    bool direct() const { return m_direct; }
    /// True once the spool has moved from memory to a file (on Windows, where
    /// the spool is a file from the start behind a buffer of the bound: always).
    bool spilled() const;
    /// Completes output written in full: copies the spool out and flushes
    /// `out`; false when a write failed (see Error).
    bool Commit();
    /// Drops the output: a direct target is cut back to where it was before.
    void Discard();
    /// What failed, when the spool could not be made or written: names the
    /// temporary folder and the system's reason. Empty otherwise.
    std::string Error() const;

    struct Spool;  ///< the spool's system side

private:
    std::FILE* m_out;
    bool m_direct = false;
    std::int64_t m_start = 0;
    std::unique_ptr<Spool> m_spool;
};

}  // namespace ovalith::platform
