// Qt's own file dialog driven as a user would: a name typed without an
// extension gets the default one.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/framework/gui_support.h"
#include "ui/framework/afx.h"

namespace {

using FileDialogQtTest = ovalith_test::GuiTest;

// Drives the whole path from typed text to GetPathName. The name "north" is completed with the
// extension "csv" inside the empty temporary directory, so no existing file can raise the
// overwrite question.
TEST_F(FileDialogQtTest, TypedNameGetsTheDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFileDialog save(FALSE, "csv", nullptr, OFN_OVERWRITEPROMPT,
                     "CSV plans (*.csv)|*.csv|All files (*.*)|*.*||");
    save.m_request.initialDir = dir.path().toStdString();
    bool typed = false;
    // Must be set up before DoModal, which blocks until the dialog closes; the action runs from a
    // timer inside that loop.
    ovalith_test::WithModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the modal window is not a file dialog";
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr) << "the file dialog has no name field";
        name->setText("north");
        // A failed ASSERT above leaves only the lambda, so this flag tells the test body whether
        // the typing was reached.
        typed = true;
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_TRUE(typed);
    EXPECT_EQ(save.GetPathName(), QDir(dir.path()).filePath("north.csv").toStdString());
}

}  // namespace
