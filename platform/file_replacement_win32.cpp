// Windows side of the file replacement. Windows has no anonymous files that
// can be given a name later, so the temporary is named from the start. A
// console control event that ends the process (Ctrl-C, Ctrl-Break, the console
// closed; the default handler ends it without running destructors) has it
// removed; a process that is killed leaves it behind, and the next replacement
// in that folder removes it once its writer has ended.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_replacement.h"
#include "platform/utf16.h"

namespace ovalith::platform {
namespace {

constexpr wchar_t kTempPrefix[] = L".ovalith-";
constexpr wchar_t kTempSuffix[] = L".tmp";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text != nullptr ? text : L"", n);
    if (text != nullptr) LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.'))
        wide.pop_back();
    if (wide.empty()) wide = L"system error " + std::to_wstring(error);
    return "could not be written: " + platform::Narrow(wide);
}

std::uint64_t Ticks(const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

std::uint64_t ProcessStart(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return Ticks(created);
}

// Whether the process that named a temporary may still be writing it: a
// process of that id is running and began before the temporary was made.
bool WriterMayLive(DWORD pid, std::uint64_t madeAt) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    const std::uint64_t began = ProcessStart(process);
    CloseHandle(process);
    return running && began <= madeAt;
}

// Removes temporaries of our naming in dir that were made before this process
// began by writers that have ended since.
void RemoveStaleTemporaries(const std::wstring& dir) {
    const std::uint64_t ourStart = ProcessStart(GetCurrentProcess());
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileW((dir + L"\\" + kTempPrefix + L"*" + kTempSuffix).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::uint64_t madeAt = Ticks(found.ftCreationTime);
        const DWORD pid = static_cast<DWORD>(std::wcstoul(found.cFileName + 9, nullptr, 10));
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && madeAt < ourStart &&
            !WriterMayLive(pid, madeAt)) {
            DeleteFileW((dir + L"\\" + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The temporaries being written, by their open handles (which have delete access). On a
// console control event each is marked to be deleted, on its own handle, so it goes when
// the process's handles close as it ends, even in the middle of a write. A commit holds
// the lock from closing its temporary to the rename, so the event finds it either open
// (and it goes), removed, or in place as the target (whole).
std::mutex g_openLock;
std::vector<HANDLE> g_open;

BOOL WINAPI OnConsoleControl(DWORD) {
    const std::lock_guard<std::mutex> lock(g_openLock);
    for (const HANDLE h : g_open) {
        FILE_DISPOSITION_INFO dispose{};
        dispose.DeleteFile = TRUE;
        SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
    }
    return FALSE;  // on to the next handler: by default, the one that ends the process
}

void Track(HANDLE h) {
    static std::once_flag installed;
    std::call_once(installed, [] { SetConsoleCtrlHandler(&OnConsoleControl, TRUE); });
    const std::lock_guard<std::mutex> lock(g_openLock);
    g_open.push_back(h);
}

// With g_openLock held.
void Untrack(HANDLE h) { g_open.erase(std::remove(g_open.begin(), g_open.end(), h), g_open.end()); }

std::optional<FileIdentity> IdentityOfHandle(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &info)) return std::nullopt;
    return FileIdentity{
        info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

struct FileReplacement::State {
    std::wstring target;
    std::wstring tempPath;
    HANDLE file = INVALID_HANDLE_VALUE;
    bool open = false;
    std::string error;

    bool Check(const std::string& path, ReplaceOptions options);
    void RemoveTemporary() {
        open = false;
        if (file != INVALID_HANDLE_VALUE) {
            const std::lock_guard<std::mutex> lock(g_openLock);
            Untrack(file);
            CloseHandle(file);
        }
        file = INVALID_HANDLE_VALUE;
        if (!tempPath.empty()) DeleteFileW(tempPath.c_str());
        tempPath.clear();
    }
    void Fail(std::string why) {
        error = std::move(why);
        RemoveTemporary();
    }
};

bool FileReplacement::State::Check(const std::string& path, ReplaceOptions options) {
    if (path.empty()) {
        error = "is not a file name";
        return false;
    }
    target = platform::Widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD why = GetLastError();
        if (why == ERROR_PATH_NOT_FOUND) {
            error = "is in a folder that does not exist";
            return false;
        }
        if (why != ERROR_FILE_NOT_FOUND) {
            error = SystemReason(why);
            return false;
        }
        if (path.back() == '\\' || path.back() == '/') {
            error = "is a folder that does not exist";
            return false;
        }
        return true;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = "is a folder";
        return false;
    }
    // Devices (NUL, CON, COM1) answer to any folder's path; only a file on
    // disk is replaced. A link is followed to the file it names.
    const HANDLE h = CreateFileW(target.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = SystemReason(GetLastError());
        return false;
    }
    const bool disk = GetFileType(h) == FILE_TYPE_DISK;
    if (disk && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        std::wstring final(32768, L'\0');
        const DWORD n =
            GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), 0);
        if (n > 0 && n < final.size()) target.assign(final.data(), n);
    }
    CloseHandle(h);
    if (!disk) {
        error = "is not a regular file";
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // Windows refuses to replace a read-only file whether asked or not.
        (void)options;
        error = "is read-only";
        return false;
    }
    return true;
}

FileReplacement::FileReplacement(const std::string& path, ReplaceOptions options)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    if (!s.Check(path, options)) return;
    std::wstring dir = platform::Widen(DirectoryOf(platform::Narrow(s.target)));
    while (dir.size() > 1 && (dir.back() == L'\\' || dir.back() == L'/')) dir.pop_back();
    RemoveStaleTemporaries(dir);
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        s.tempPath = dir + L"\\" + kTempPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                     std::to_wstring(counter++) + kTempSuffix;
        s.file = CreateFileW(s.tempPath.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (s.file != INVALID_HANDLE_VALUE) {
            Track(s.file);
            break;
        }
        const DWORD why = GetLastError();
        s.tempPath.clear();
        if (why != ERROR_FILE_EXISTS) {
            s.error = why == ERROR_PATH_NOT_FOUND ? "is in a folder that does not exist"
                                                  : SystemReason(why);
            return;
        }
    }
    s.open = s.file != INVALID_HANDLE_VALUE;
    if (!s.open && s.error.empty()) s.error = SystemReason(ERROR_FILE_EXISTS);
}

FileReplacement::~FileReplacement() { m_state->RemoveTemporary(); }

bool FileReplacement::IsOpen() const { return m_state->open; }

const std::string& FileReplacement::Error() const { return m_state->error; }

bool FileReplacement::Write(std::string_view bytes) {
    State& s = *m_state;
    if (!s.open) return false;
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(bytes.size() < (1U << 20) ? bytes.size() : 1U << 20);
        DWORD written = 0;
        if (!WriteFile(s.file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            s.Fail(SystemReason(GetLastError()));
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool FileReplacement::Commit() {
    State& s = *m_state;
    if (!s.open) return false;
    const bool flushed = FlushFileBuffers(s.file) != 0;
    const DWORD flushError = GetLastError();
    // Held to the end: a console control event waits, and then finds the temporary gone
    // or in place. (Fail takes no lock with the handle already closed.)
    const std::lock_guard<std::mutex> lock(g_openLock);
    Untrack(s.file);
    CloseHandle(s.file);
    s.file = INVALID_HANDLE_VALUE;
    if (!flushed) {
        s.Fail(SystemReason(flushError));
        return false;
    }
    if (!MoveFileExW(s.tempPath.c_str(), s.target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        s.Fail(SystemReason(GetLastError()));
        return false;
    }
    s.tempPath.clear();
    s.open = false;
    return true;
}

void UseNamedTemporariesForTesting(bool) {}

void RunConsoleControlForTesting() { OnConsoleControl(CTRL_C_EVENT); }

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const HANDLE h = CreateFileW(platform::Widen(path).c_str(), 0, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    const auto identity = IdentityOfHandle(h);
    CloseHandle(h);
    return identity;
}

std::optional<FileIdentity> IdentityOf(std::FILE* stream) {
    if (stream == nullptr) return std::nullopt;
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    if (handle == -1) return std::nullopt;
    return IdentityOfHandle(reinterpret_cast<HANDLE>(handle));
}

}  // namespace ovalith::platform
