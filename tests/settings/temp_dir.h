// A scratch directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace ovalith::test {

/// A fresh directory under the system's temporary directory.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The directory, without a trailing '/'.
    const std::string& Path() const { return m_strPath; }
    /// Path of name inside the directory.
    std::string File(const std::string& name) const { return m_strPath + "/" + name; }
    /// Writes bytes to name (created or replaced) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    /// The bytes of name, or "<missing>" when it cannot be read.
    std::string Read(const std::string& name) const;
    /// Names of the entries in the directory, sorted.
    std::string Listing() const;

private:
    std::string m_strPath;
};

}  // namespace ovalith::test
