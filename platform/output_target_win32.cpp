// Windows side of the output target. A stream's append mode cannot be asked
// for here, so output is always spooled: into a file in the user's temporary
// folder that Windows deletes when it is closed, behind a stdio buffer of the
// memory bound, so a small output never reaches the file.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/output_target.h"
#include "platform/utf16.h"

namespace ovalith::platform {

struct OutputTarget::Spool {
    std::vector<char> buffer;
    std::FILE* stream = nullptr;
    std::string error;
    bool wrote = false;

    ~Spool() {
        if (stream != nullptr) std::fclose(stream);
    }
};

OutputTarget::OutputTarget(std::FILE* out, std::FILE*, std::size_t memoryBytes)
    : m_out(out), m_spool(std::make_unique<Spool>()) {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    wchar_t name[MAX_PATH + 1] = {};
    HANDLE file = INVALID_HANDLE_VALUE;
    if (n > 0 && n <= MAX_PATH && GetTempFileNameW(folder, L"ovl", 0, name) != 0) {
        file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        m_spool->error = "cannot make a temporary file in \"" +
                         platform::Narrow(std::wstring(folder, n)) + "\" (TMP)";
        if (name[0] != L'\0') DeleteFileW(name);
        return;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    m_spool->stream = fd >= 0 ? _fdopen(fd, "w+b") : nullptr;
    if (m_spool->stream == nullptr) {
        if (fd >= 0) {
            _close(fd);
        } else {
            CloseHandle(file);
        }
        m_spool->error = "cannot make the output spool";
        return;
    }
    m_spool->buffer.resize(memoryBytes > 0 ? memoryBytes : 1);
    std::setvbuf(m_spool->stream, m_spool->buffer.data(), _IOFBF, m_spool->buffer.size());
}

OutputTarget::~OutputTarget() = default;

std::FILE* OutputTarget::stream() const { return m_spool->stream; }

bool OutputTarget::spilled() const { return m_spool->stream != nullptr; }

bool OutputTarget::Commit() {
    std::FILE* spool = m_spool->stream;
    if (spool == nullptr || std::fflush(spool) != 0) return false;
    std::rewind(spool);
    std::vector<char> block(1 << 16);
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), spool)) > 0) {
        if (std::fwrite(block.data(), 1, got, m_out) != got) return false;
    }
    return !std::ferror(spool) && std::fflush(m_out) == 0;
}

void OutputTarget::Discard() {}

std::string OutputTarget::Error() const { return m_spool->error; }

}  // namespace ovalith::platform
