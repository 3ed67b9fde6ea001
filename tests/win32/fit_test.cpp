// The calculator's real Win32 dialog in this process, at whatever DPI the
// Wine prefix is set to (scripts/test-windows.sh runs it at 96 and at 144):
// every text fits its control in its own font, in each shipped language, and
// the tip's font, given in pixels at 96 DPI, scales with the system's DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/walk/scratch_folder.h"
#include "tests/win32/dialog_run.h"
#include "ui/framework/winapp.h"
#include "ui/ovalith_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

namespace fs = std::filesystem;

// The calculator with its program files in a folder of the test's choosing.
class CFitDlg : public COvalithDlg {
public:
    explicit CFitDlg(std::string programDir) : COvalithDlg(std::move(programDir)) {}
};

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The room a text needs in the control's font: wrapped at the control's
// width for a label, on one line for a list's entry or a field.
SIZE Needed(HWND control, const std::wstring& text, int width, bool wrap) {
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

std::vector<std::string> Clipped(HWND dlg) {
    std::vector<std::string> clipped;
    for (HWND c = GetWindow(dlg, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(c, cls, 32);
        const std::wstring kind = cls;
        const std::wstring text = ovalith_test::WideText(c);
        if (!IsWindowVisible(c) || kind == L"Button" || text.empty()) continue;
        RECT room{};
        GetClientRect(c, &room);
        if (kind == L"ComboBox") {
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            if (GetComboBoxInfo(c, &info)) room = info.rcItem;
        }
        const int width = room.right - room.left, height = room.bottom - room.top;
        const SIZE need = Needed(c, text, width, kind == L"Static");
        if (need.cx > width || need.cy > height) {
            char utf8[1024] = {};
            WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
            clipped.push_back(std::string(utf8) + " needs " + std::to_string(need.cx) + "x" +
                              std::to_string(need.cy) + ", has " + std::to_string(width) + "x" +
                              std::to_string(height));
        }
    }
    return clipped;
}

TEST(FitTest, EveryTextFitsItsControlAndTheTipFontScales) {
    SetProcessDPIAware();  // as the program's manifest declares
    std::string error;
    ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
    RegisterOvalithResources();
    const fs::path dist = OVALITH_DIST_DIR;
    for (const char* stem : {"English", "SimpChinese"}) {
        const fs::path dir = ovalith::walk::MakeScratchFolder(std::string("ovalith-fit-") + stem);
        fs::copy_file(dist / (std::string(stem) + ".lang"), dir / (std::string(stem) + ".lang"),
                      fs::copy_options::overwrite_existing);
        std::ofstream(dir / "Config.ini") << "[themes]\r\nSolution=" << stem << "\r\n";
        {
            CFitDlg dlg(dir.string() + "\\");
            ASSERT_TRUE(dlg.Create(IDD_CALC_DIALOG));
            ovalith_test::Pump();
            EXPECT_EQ(Clipped(dlg.m_hWnd), std::vector<std::string>{}) << stem;
            LOGFONTW tip{};
            const auto font = reinterpret_cast<HFONT>(
                SendMessageW(GetDlgItem(dlg.m_hWnd, IDC_TIP_INFO), WM_GETFONT, 0, 0));
            ASSERT_NE(GetObjectW(font, sizeof tip, &tip), 0);
            EXPECT_EQ(tip.lfHeight, MulDiv(16, SystemDpi(), 96)) << stem;
            dlg.DestroyWindow();
        }
        fs::remove_all(dir);
    }
}

}  // namespace
