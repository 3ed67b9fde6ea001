// The calculator and about-box templates on real widgets: controls, key
// texts, styles, tab order, window decorations, fonts, icon and version.
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/res/resource.h"
#include "ui/res/templates.h"
#include "ui/res/version.h"
#include "tests/framework/gui_support.h"
#include "ui/about_dlg.h"
#include "ui/ovalith_dlg.h"

namespace {

using ovalith_test::GuiTest;

// Builds a plain CDialog from the calculator's template, not a COvalithDlg. None of the
// calculator's own start-up code runs, so the tests see what the template alone gives, with the
// language keys still standing as texts.
class CalcLayoutTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterOvalithResources();
        ASSERT_TRUE(dlg.Create(IDD_CALC_DIALOG));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    QWidget* Item(int id) { return WidgetOf(dlg.GetDlgItem(id)); }
    CDialog dlg{IDD_CALC_DIALOG};
};

TEST_F(CalcLayoutTest, ThirtyControlsInTemplateOrderWithKeyTexts) {
    std::vector<std::string> texts;
    // Walks the children from the first to the last sibling, so an index into texts is a control's
    // position in the template.
    for (CWnd* c = dlg.GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
        std::string t;
        c->GetWindowText(t);
        texts.push_back(t);
    }
    // Fatal on a mismatch, because the fixed indexes below reach up to 28.
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[0], "Calc.Calcuate");
    EXPECT_EQ(texts[2], "Calc.EncodeMode");
    EXPECT_EQ(texts[27], "Tip.Info");
    EXPECT_EQ(texts[28], "Calc.Language");
    std::string caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Ovalith");
    EXPECT_EQ(dlg.GetDlgItem(IDC_LANGUAGE)->GetDlgCtrlID(), IDC_LANGUAGE);
}

TEST_F(CalcLayoutTest, StylesHideDisableAndRestrict) {
    // The window has to be shown first: Qt reports every child of a hidden window as not visible,
    // and the first loop would then pass without proving anything.
    Activate(WidgetOf(&dlg));
    for (int id : {IDOK, IDCANCEL, IDC_GOP}) EXPECT_FALSE(Item(id)->isVisible()) << id;
    for (int id : {IDC_BANDWIDTH, IDC_PER_CAMERA, IDC_STORAGE}) {
        EXPECT_TRUE(Item(id)->isVisible()) << id;
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
    }
    auto* days = qobject_cast<QLineEdit*>(Item(IDC_DAYS));
    ASSERT_NE(days, nullptr);
    days->setFocus();
    // Sent key by key, so each letter is refused by itself and the digits around it still arrive.
    QTest::keyClicks(days, "x1y2");
    EXPECT_EQ(days->text(), QStringLiteral("12"));
    EXPECT_NE(qobject_cast<QComboBox*>(Item(IDC_RESOLUTION)), nullptr);
}

TEST_F(CalcLayoutTest, TabOrderIsTemplateOrderOfVisibleEnabledStops) {
    Activate(WidgetOf(&dlg));
    std::vector<int> order{CWnd::GetFocus()->GetDlgCtrlID()};
    // Eight Tabs after the starting control make nine entries, the last being the first control
    // again, which shows that the order wraps round.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(CWnd::GetFocus()->GetDlgCtrlID());
    }
    // The video standard comes after the day count although it sits higher in the window: the
    // order follows the template and not the position. The disabled figures and hidden buttons are
    // no stops.
    EXPECT_EQ(order, (std::vector<int>{IDC_ENCODE_MODE, IDC_RESOLUTION, IDC_QUALITY, IDC_CAMERA_NUM,
                                       IDC_FRAME_RATE, IDC_DAYS, IDC_VIDEO_STANDARD, IDC_LANGUAGE,
                                       IDC_ENCODE_MODE}));
}

// Dialog units are a quarter of the average character width across and an eighth of the character
// height down. Taking a character as twice as tall as wide, the last check expects 87.75 / 44.25 /
// 2, about 0.99, and allows 0.05 for the real font.
TEST_F(CalcLayoutTest, FixedSizeWindowWithCloseBoxOnly) {
    QWidget* w = WidgetOf(&dlg);
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Dialog units: the template is 351 x 354 units of a 9-point face.
    EXPECT_NEAR(static_cast<double>(w->width()) / w->height(), (351.0 / 4) / (354.0 / 8) / 2, 0.05);
}

TEST_F(CalcLayoutTest, PlacesFollowTheTemplate) {
    // Language list above the encode mode, labels left of their lists,
    // the per-camera row to the right of the total bandwidth.
    EXPECT_LT(Item(IDC_LANGUAGE)->y(), Item(IDC_ENCODE_MODE)->y());
    EXPECT_LT(Item(IDC_ENCODE_MODE)->y(), Item(IDC_VIDEO_STANDARD)->y());
    EXPECT_LT(Item(IDC_VIDEO_STANDARD)->y(), Item(IDC_RESOLUTION)->y());
    EXPECT_GT(Item(IDC_PER_CAMERA)->x(), Item(IDC_BANDWIDTH)->x());
    EXPECT_EQ(Item(IDC_DAYS)->x(), Item(IDC_ENCODE_MODE)->x());
    EXPECT_GT(Item(IDC_TIP_INFO)->height(), 4 * Item(IDC_DAYS)->height());
}

TEST_F(CalcLayoutTest, SongFaceResolvesToInstalledCjkFace) {
    // The template asks for a face by name; QFontInfo gives the one the system put in its place,
    // and that one must cover Chinese.
    const QString family = QFontInfo(WidgetOf(&dlg)->font()).family();
    EXPECT_TRUE(family.contains(QStringLiteral("CJK"))) << family.toStdString();
    auto* tip = qobject_cast<QLabel*>(Item(IDC_TIP_INFO));
    ASSERT_NE(tip, nullptr);
    tip->setText(QString::fromUtf8("存储"));
    EXPECT_TRUE(QFontMetrics(tip->font()).inFont(QChar(0x5B58)));
}

// Lists and edit fields carry no caption of their own, so a screen reader depends on these names.
// The texts are still keys because nothing has translated the template here.
TEST_F(CalcLayoutTest, ListsAreNamedByTheirLabels) {
    EXPECT_EQ(Item(IDC_RESOLUTION)->accessibleName(), QStringLiteral("Calc.Resolution"));
    EXPECT_EQ(Item(IDC_VIDEO_STANDARD)->accessibleName(), QStringLiteral("Calc.P/N"));
    EXPECT_EQ(Item(IDC_STORAGE)->accessibleName(), QStringLiteral("Calc.Estimate Storage"));
}

// Runs on GuiTest directly, without the calculator dialog, and so has to register the resources
// itself.
TEST_F(GuiTest, AboutBoxShowsIconVersionAndDefaultButton) {
    RegisterOvalithResources();
    CAboutDlg about;
    // A failed ASSERT in the callback leaves only the callback, not the test. This flag shows that
    // it got through all its checks.
    bool checked = false;
    InsideModalLoop([&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("关于 Ovalith"));
        const auto labels = w->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_FALSE(labels[0]->pixmap().isNull());
        EXPECT_EQ(labels[1]->text(), QString::fromUtf8("Ovalith 1.0 版"));
        EXPECT_EQ(w->findChild<QPushButton*>()->text(), QString::fromUtf8("确定"));
        checked = true;
        // Sent to the dialog and not to the button, so IDOK comes back only if the button is the
        // default one.
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(checked);
}

TEST(ResourcesTest, IconIsDrawnAtEverySizeAndVersionIsRecorded) {
    for (int size : {16, 32, 48}) {
        const IconImage img = RenderMainIcon(size);
        // Must hold before the pixels are indexed, hence fatal. Alpha is the top byte of a pixel,
        // which is why the checks below shift by 24.
        ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(size * size));
        EXPECT_LT(img.pixels[0] >> 24, 64u) << size;  // rounded, mostly transparent corner
        // The middle pixel: for size 16 the index is 128 + 8 = 136, which is row 8, column 8. It
        // must be fully opaque.
        EXPECT_EQ(img.pixels[static_cast<std::size_t>(size * size / 2 + size / 2)] >> 24, 255u);
    }
    EXPECT_STREQ(OvalithVersion::kFileVersion, "1.0.0.1");
    EXPECT_EQ(OvalithVersion::kLanguage, 0x0804u);
}

}  // namespace
