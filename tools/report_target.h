#pragma once
// Where a plan's report goes while the plan is still being read. Either way a plan
// that proves bad leaves nothing of its report on standard output.

#include <sys/types.h>

#include <cstdio>
#include <memory>

namespace ovalith::calc {

/// Writes straight into `out` when it is a regular file written at its end (and cuts it
/// back to that end if the report is dropped); otherwise into a temporary spool that is
/// copied to `out` only once the report is complete, as for pipes and terminals.
class ReportTarget {
public:
    /// Prepares a report for `out` of a plan read from `in`. A plan file is never its own
    /// report's direct target: reading it while writing behind it would not end.
    ReportTarget(std::FILE* out, std::FILE* in);
    ReportTarget(const ReportTarget&) = delete;
    ReportTarget& operator=(const ReportTarget&) = delete;

    /// The stream to write the report to; null when no spool could be created.
    std::FILE* stream() const { return m_direct ? m_out : m_spool.get(); }
    /// True when the report goes straight into `out`.
    bool direct() const { return m_direct; }
    /// Completes a report written in full: copies the spool out and flushes `out`; false
    /// when a write failed.
    bool Commit();
    /// Drops the report: a direct target is cut back to where it was before.
    void Discard();

private:
    std::FILE* m_out;
    bool m_direct = false;
    off_t m_start = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_spool{nullptr, &std::fclose};
};

}  // namespace ovalith::calc
