// Drives a running site planner (Ovalith.exe) from outside, as a second
// Windows program would, for the end-to-end run under Wine. Every command
// first waits up to ten seconds for a shown planner window; texts are UTF-8.
//   ovalith_planner_probe caption          prints the planner's caption
//   ovalith_planner_probe text ID          prints the text of control ID (lines as they are)
//   ovalith_planner_probe texts            prints "ID<tab>text" of every child window
//   ovalith_planner_probe set ID TEXT      types TEXT into field ID (WM_SETTEXT, as a paste)
//                                          and prints the planner's problems with the group
//                                          and with the site options, separated by a tab
//   ovalith_planner_probe select ROW       selects row ROW of the group list
//   ovalith_planner_probe click ID         presses button ID (BM_CLICK), without waiting
//   ovalith_planner_probe list ID          prints list ID's rows, cells separated by tabs
//   ovalith_planner_probe headings ID      prints list ID's column headings, one a line
//   ovalith_planner_probe file-dialog PATH types PATH into the open or save dialog over the
//                                          planner, presses OK and waits until it closes
//   ovalith_planner_probe answer ID        presses button ID (IDNO: 7) of the message box over
//                                          the planner, prints its text, waits until it closes
//   ovalith_planner_probe close            asks the planner to close (WM_CLOSE) and waits
//                                          until it has
// The list views belong to the other process: their texts are read through
// memory allocated in it (VirtualAllocEx) and copied back (ReadProcessMemory).
#include <windows.h>
// Separate: needs windows.h first.
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ui/res/resource.h"

namespace {

constexpr int kWaitSteps = 100;  // of 100 ms: ten seconds
constexpr int kTextChars = 1024;
// The common dialogs' file name: a combo box (Explorer style) or an edit field.
constexpr int kFileNameCombo = 0x47c;  // cmb13
constexpr int kFileNameEdit = 0x480;   // edt1
constexpr int kMessageBoxText = 0xFFFF;

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

// The text of any window, through WM_GETTEXT, which the system carries across processes.
std::wstring TextOf(HWND h) {
    std::wstring text(kTextChars, L'\0');
    const LRESULT n =
        SendMessageW(h, WM_GETTEXT, kTextChars, reinterpret_cast<LPARAM>(text.data()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

bool IsDialog(HWND h) {
    wchar_t name[16] = {};
    return GetClassNameW(h, name, 16) > 0 && std::wcscmp(name, L"#32770") == 0;
}

// The first shown top-level dialog for which `match` holds, waiting up to ten seconds.
template <typename Match>
HWND WaitForDialog(Match match) {
    for (int i = 0; i < kWaitSteps; ++i) {
        HWND h = nullptr;
        while ((h = FindWindowExW(nullptr, h, nullptr, nullptr)) != nullptr) {
            if (IsWindowVisible(h) && IsDialog(h) && match(h)) return h;
        }
        Sleep(100);
    }
    return nullptr;
}

bool WaitUntilGone(HWND h) {
    for (int i = 0; i < kWaitSteps && IsWindow(h); ++i) Sleep(100);
    return !IsWindow(h);
}

// Memory in the process of a window, for the messages whose records hold pointers.
class RemoteBuffer {
public:
    RemoteBuffer(HWND owner, std::size_t size) : m_size(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(owner, &pid);
        m_process =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process != nullptr) {
            m_base = static_cast<char*>(
                VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        }
    }
    ~RemoteBuffer() {
        if (m_base != nullptr) VirtualFreeEx(m_process, m_base, 0, MEM_RELEASE);
        if (m_process != nullptr) CloseHandle(m_process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool ok() const { return m_base != nullptr; }
    /// The address `offset` bytes in, as the other process sees it.
    char* at(std::size_t offset) const { return m_base + offset; }
    bool Write(std::size_t offset, const void* data, std::size_t size) const {
        return offset + size <= m_size &&
               WriteProcessMemory(m_process, m_base + offset, data, size, nullptr) != 0;
    }
    bool Read(std::size_t offset, void* data, std::size_t size) const {
        return offset + size <= m_size &&
               ReadProcessMemory(m_process, m_base + offset, data, size, nullptr) != 0;
    }

private:
    HANDLE m_process = nullptr;
    char* m_base = nullptr;
    std::size_t m_size;
};

// A list view's record with its text buffer behind it, in the list's process.
template <typename Record>
class RemoteRecord {
public:
    explicit RemoteRecord(HWND list)
        : m_buffer(list, sizeof(Record) + kTextChars * sizeof(wchar_t)) {}
    bool ok() const { return m_buffer.ok(); }
    /// Sends `msg` with the record (its text pointer aimed at the buffer) and returns the text.
    std::wstring Send(HWND list, UINT msg, WPARAM wParam, Record record) {
        record.pszText = reinterpret_cast<LPWSTR>(m_buffer.at(sizeof(Record)));
        record.cchTextMax = kTextChars;
        std::wstring text(kTextChars, L'\0');
        if (!m_buffer.Write(0, &record, sizeof record)) return {};
        SendMessageW(list, msg, wParam, reinterpret_cast<LPARAM>(m_buffer.at(0)));
        m_buffer.Read(sizeof(Record), text.data(), kTextChars * sizeof(wchar_t));
        text.resize(std::wcslen(text.c_str()));
        return text;
    }
    const RemoteBuffer& buffer() const { return m_buffer; }

private:
    RemoteBuffer m_buffer;
};

int ColumnCount(HWND list) {
    const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header == nullptr ? 0 : static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

int PrintList(HWND list) {
    RemoteRecord<LVITEMW> remote(list);
    if (!remote.ok()) {
        std::fprintf(stderr, "cannot reach the planner's memory (error %lu)\n", GetLastError());
        return 1;
    }
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = ColumnCount(list);
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            line += (column > 0 ? "\t" : "") +
                    Utf8(remote.Send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), item));
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int PrintHeadings(HWND list) {
    RemoteRecord<LVCOLUMNW> remote(list);
    if (!remote.ok()) {
        std::fprintf(stderr, "cannot reach the planner's memory (error %lu)\n", GetLastError());
        return 1;
    }
    for (int column = 0, n = ColumnCount(list); column < n; ++column) {
        LVCOLUMNW record{};
        record.mask = LVCF_TEXT;
        std::printf(
            "%s\n",
            Utf8(remote.Send(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), record)).c_str());
    }
    return 0;
}

int SelectRow(HWND planner, int row) {
    HWND list = GetDlgItem(planner, IDC_PL_GROUPS);
    RemoteBuffer remote(list, sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!remote.ok() || !remote.Write(0, &item, sizeof item) ||
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote.at(0))) == FALSE) {
        std::fprintf(stderr, "could not select row %d of the group list\n", row);
        return 1;
    }
    return 0;
}

// Types `text` into field `id`, and prints what the planner then says under the form and
// under the site options, separated by a tab (a tab alone when it took everything).
int SetField(HWND planner, int id, const std::wstring& text) {
    HWND field = GetDlgItem(planner, id);
    if (field == nullptr) {
        std::fprintf(stderr, "the planner has no control %d\n", id);
        return 1;
    }
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    std::printf("%s\t%s\n", Utf8(TextOf(GetDlgItem(planner, IDC_PL_GROUP_PROBLEM))).c_str(),
                Utf8(TextOf(GetDlgItem(planner, IDC_PL_OPTION_PROBLEM))).c_str());
    return 0;
}

int FillFileDialog(HWND planner, const std::wstring& path) {
    HWND dlg = WaitForDialog([&](HWND h) {
        return GetWindow(h, GW_OWNER) == planner && GetDlgItem(h, IDOK) != nullptr &&
               (GetDlgItem(h, kFileNameCombo) != nullptr ||
                GetDlgItem(h, kFileNameEdit) != nullptr);
    });
    if (dlg == nullptr) {
        std::fprintf(stderr, "no file dialog over the planner\n");
        return 1;
    }
    HWND name = GetDlgItem(dlg, kFileNameCombo);
    if (name == nullptr) name = GetDlgItem(dlg, kFileNameEdit);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
    if (!WaitUntilGone(dlg)) {
        std::fprintf(stderr, "the file dialog stayed open after OK with '%s'\n",
                     Utf8(path).c_str());
        return 1;
    }
    return 0;
}

int AnswerMessageBox(HWND planner, int button) {
    HWND box = WaitForDialog([&](HWND h) {
        return GetWindow(h, GW_OWNER) == planner && GetDlgItem(h, button) != nullptr &&
               GetDlgItem(h, kMessageBoxText) != nullptr;
    });
    if (box == nullptr) {
        std::fprintf(stderr, "no message box with button %d over the planner\n", button);
        return 1;
    }
    std::printf("%s\n", Utf8(TextOf(GetDlgItem(box, kMessageBoxText))).c_str());
    std::fflush(stdout);
    PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    if (!WaitUntilGone(box)) {
        std::fprintf(stderr, "the message box stayed open after button %d\n", button);
        return 1;
    }
    return 0;
}

BOOL CALLBACK PrintChild(HWND h, LPARAM) {
    std::printf("%d\t%s\n", GetDlgCtrlID(h), Utf8(TextOf(h)).c_str());
    return TRUE;
}

}  // namespace

int main() {
    // The arguments from the UTF-16 command line: paths and texts in any script.
    int argc = 0;
    LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(wargv, wargv + argc);
    LocalFree(wargv);
    // UTF-8 bytes as they are, lines ended by LF alone.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring command = args.size() > 1 ? args[1] : L"";
    const auto number = [&](std::size_t i) {
        return i < args.size() ? _wtoi(args[i].c_str()) : -1;
    };

    HWND planner = WaitForDialog([](HWND h) {
        return GetDlgItem(h, IDC_PL_GROUPS) != nullptr && GetDlgItem(h, IDC_PL_FIGURES) != nullptr;
    });
    if (planner == nullptr) {
        std::fprintf(stderr, "no planner window\n");
        return 1;
    }
    if (command == L"caption") {
        std::printf("%s\n", Utf8(TextOf(planner)).c_str());
        return 0;
    }
    if (command == L"text" && args.size() == 3) {
        HWND control = GetDlgItem(planner, number(2));
        if (control == nullptr) {
            std::fprintf(stderr, "the planner has no control %d\n", number(2));
            return 1;
        }
        std::printf("%s\n", Utf8(TextOf(control)).c_str());
        return 0;
    }
    if (command == L"texts") {
        EnumChildWindows(planner, PrintChild, 0);
        return 0;
    }
    if (command == L"set" && args.size() == 4) return SetField(planner, number(2), args[3]);
    if (command == L"select" && args.size() == 3) return SelectRow(planner, number(2));
    if (command == L"click" && args.size() == 3) {
        return PostMessageW(GetDlgItem(planner, number(2)), BM_CLICK, 0, 0) ? 0 : 1;
    }
    if ((command == L"list" || command == L"headings") && args.size() == 3) {
        HWND list = GetDlgItem(planner, number(2));
        if (list == nullptr) {
            std::fprintf(stderr, "the planner has no control %d\n", number(2));
            return 1;
        }
        return command == L"list" ? PrintList(list) : PrintHeadings(list);
    }
    if (command == L"file-dialog" && args.size() == 3) return FillFileDialog(planner, args[2]);
    if (command == L"answer" && args.size() == 3) return AnswerMessageBox(planner, number(2));
    if (command == L"close") {
        PostMessageW(planner, WM_CLOSE, 0, 0);
        if (WaitUntilGone(planner)) return 0;
        std::fprintf(stderr, "the planner stayed open after WM_CLOSE\n");
        return 1;
    }
    std::fprintf(
        stderr,
        "usage: ovalith_planner_probe caption | text ID | texts | set ID TEXT | select ROW | "
        "click ID | list ID | headings ID | file-dialog PATH | answer ID | close\n");
    return 2;
}
