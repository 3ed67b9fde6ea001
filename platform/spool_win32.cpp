// Windows side of the spool: a file in the user's temporary folder that
// Windows deletes when it is closed.
#include <windows.h>

#include "platform/spool.h"
#include "platform/utf16.h"

namespace ovalith::platform {

// Keeps appended bytes in a string until a write would pass memoryBytes, then puts them in a file
// and sends that write and later ones there. An invalid file handle means the bytes are still in
// memory. Reads and writes share the handle's one file position, so ReadBack rewinds before
// reading and moves to the end after a full read. The file lasts as long as the handle, which the
// destructor closes.
struct Spool::State {
    std::size_t memoryBytes = 0;
    std::string memory;
    HANDLE file = INVALID_HANDLE_VALUE;  // the temporary file once spilled
    std::string error;

    ~State() {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }

    bool Spill() {
        wchar_t folder[MAX_PATH + 1] = {};
        const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
        wchar_t name[MAX_PATH + 1] = {};
        // With a zero number GetTempFileNameW also creates the file, so CREATE_ALWAYS opens one
        // that exists, and after a failed open it has to be deleted by name.
        if (n > 0 && n <= MAX_PATH && GetTempFileNameW(folder, L"ovl", 0, name) != 0) {
            file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        }
        if (file == INVALID_HANDLE_VALUE) {
            error = "cannot make a temporary file in \"" +
                    platform::Narrow(std::wstring(folder, n)) + "\" (TMP)";
            if (name[0] != L'\0') DeleteFileW(name);
            return false;
        }
        // Taken only once the file is open, so a failed open leaves the held bytes in memory.
        const std::string held = std::move(memory);
        memory = std::string();
        return WriteAll(held.data(), held.size());
    }

    bool WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            // WriteFile takes a 32-bit length: a plain cast of 4 GiB would give 0, while parts of
            // at most 1 GiB cover it in four full writes.
            const DWORD part = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(file, data, part, &written, nullptr) || written == 0) {
                error = "cannot write the temporary file (TMP)";
                return false;
            }
            data += written;
            size -= written;
        }
        return true;
    }
};

Spool::Spool(std::size_t memoryBytes) : m_state(std::make_unique<State>()) {
    m_state->memoryBytes = memoryBytes;
}

Spool::~Spool() = default;

bool Spool::Write(std::string_view bytes) {
    State& s = *m_state;
    // After a failed write the file may end in part of a block, so nothing more is appended.
    if (!s.error.empty()) return false;
    if (s.file == INVALID_HANDLE_VALUE && s.memory.size() + bytes.size() <= s.memoryBytes) {
        s.memory.append(bytes);
        return true;
    }
    return (s.file != INVALID_HANDLE_VALUE || s.Spill()) && s.WriteAll(bytes.data(), bytes.size());
}

bool Spool::spilled() const { return m_state->file != INVALID_HANDLE_VALUE; }

bool Spool::ReadBack(const std::function<bool(std::string_view)>& take) const {
    const State& s = *m_state;
    if (s.file == INVALID_HANDLE_VALUE) return take(s.memory);
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(s.file, start, nullptr, FILE_BEGIN)) return false;
    std::string block(std::size_t{1} << 16, '\0');
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(s.file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr))
            return false;
        // ReadFile reports the end of the file as success with zero bytes.
        if (got == 0) break;
        if (!take(std::string_view(block.data(), got))) return false;
    }
    // Writing goes on at the end.
    return SetFilePointerEx(s.file, start, nullptr, FILE_END) != 0;
}

const std::string& Spool::Error() const { return m_state->error; }

}  // namespace ovalith::platform
