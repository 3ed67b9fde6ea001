// Fonts from the Win32 parameter list, and control colours asked of the
// dialog while a control paints.
#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include "tests/framework/test_dialog_fixture.h"

namespace {

using GdiTest = ovalith_test::TestDialogTest;

// The font travels through WM_SETFONT as on Win32, and the checks then look at the face Qt really
// resolved, not just the one asked for. Liberation Sans has the same character widths as Arial, so
// text laid out for Arial keeps its width.
TEST_F(GdiTest, BoldItalicArialResolvesToMetricCompatibleFace) {
    CFont font;
    ASSERT_TRUE(font.Attach(
        CreateFontA(16, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial")));
    CWnd* tip = dlg.GetDlgItem(IDC_T_TIP);
    tip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), 1);
    EXPECT_EQ(tip->SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(static_cast<HFONT>(font)));
    const QFontInfo info(WidgetOf(tip)->font());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(info.bold());
    EXPECT_TRUE(info.italic());
    // A positive height in CreateFontA means the whole cell, ascent plus descent, which is what
    // QFontMetrics::height() measures. A smaller result passes; a taller one could be clipped.
    EXPECT_LE(QFontMetrics(WidgetOf(tip)->font()).height(), 16);  // 16 is the cell height
}

TEST_F(GdiTest, DeleteObjectReleasesOnceOnly) {
    HFONT f = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    EXPECT_TRUE(DeleteObject(f));
    EXPECT_FALSE(DeleteObject(f));
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST_F(GdiTest, CtlColorHandlerColoursOnlyItsControl) {
    dlg.m_bRedTip = true;
    QWidget* tip = WidgetOf(dlg.GetDlgItem(IDC_T_TIP));
    // Reached by position as the third child, so reordering the dialog's first controls would make
    // this check another widget.
    QWidget* label =
        WidgetOf(dlg.GetWindow(GW_CHILD)->GetWindow(GW_HWNDNEXT)->GetWindow(GW_HWNDNEXT));
    // Colours are asked for during painting, so the palettes below say nothing until this has run.
    WidgetOf(&dlg)->grab();  // paints every child once
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(GdiTest, DialogFontFromTemplateAndFixedSize) {
    QWidget* w = WidgetOf(&dlg);
    EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
    // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    RECT rc;
    dlg.GetClientRect(&rc);
    EXPECT_EQ(rc.right, w->width());
    EXPECT_GT(rc.bottom, 0);
}

}  // namespace
