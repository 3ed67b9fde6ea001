// Running a piece of a test in a process of its own.
#pragma once

#include <functional>

namespace ovalith::test {

/// Runs body in a child process, as the unprivileged user "nobody" when asked
/// and the tests run as root (permissions do not bind root), and returns its
/// exit code: body's result, 90 when privileges could not be dropped, 100 +
/// the signal number when it was killed.
int InChild(const std::function<int()>& body, bool unprivileged);

}  // namespace ovalith::test
