// The Qt backend's real message boxes: the button set the MB_ type asks for,
// and the answer each button and Esc give, as the platform's boxes answer.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/framework/gui_support.h"
#include "ui/framework/afx.h"

namespace {

using PromptQtTest = ovalith_test::GuiTest;

struct Case {
    UINT type;
    QMessageBox::StandardButton press;     // NoButton: the Esc key
    QMessageBox::StandardButtons buttons;  // the box must show exactly these
    int answer;
};

TEST_F(PromptQtTest, ButtonSetsAndTheirAnswers) {
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Cancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, IDCANCEL},
        {MB_YESNOCANCEL, QMessageBox::NoButton,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO, QMessageBox::No, QMessageBox::Yes | QMessageBox::No, IDNO},
        {MB_YESNO, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No, IDYES},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::NoButton, QMessageBox::Ok, IDOK},
    };
    // Real boxes for this test: the fixture's recording handler steps aside.
    AfxPromptHandler recording = AfxSetPromptHandler({});
    for (const Case& c : cases) {
        QMessageBox::StandardButtons shown;
        ovalith_test::WithModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "the modal window is not a message box";
            shown = box->standardButtons();
            if (c.press == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (QAbstractButton* button = box->button(c.press)) {
                button->click();
            }
        });
        EXPECT_EQ(AfxMessageBox("Save the changes?", c.type), c.answer) << c.type << " " << c.press;
        EXPECT_EQ(shown, c.buttons) << c.type;
    }
    AfxSetPromptHandler(std::move(recording));
}

// A text that looks like markup (a plan named "<h1>x", a language's "<img src=...>") is
// shown literally: the box holds it as plain text, exactly as given.
TEST_F(PromptQtTest, TextLookingLikeMarkupIsShownLiterally) {
    AfxPromptHandler recording = AfxSetPromptHandler({});
    const char* const texts[] = {"<h1>x.csv</h1>", "<img src=\"/etc/x.png\">&amp; <b>bold</b>"};
    for (const char* text : texts) {
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        ovalith_test::WithModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "the modal window is not a message box";
            format = box->textFormat();
            shown = box->text();
        });
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(format, Qt::PlainText) << text;
        EXPECT_EQ(shown.toStdString(), text);
    }
    AfxSetPromptHandler(std::move(recording));
}

}  // namespace
