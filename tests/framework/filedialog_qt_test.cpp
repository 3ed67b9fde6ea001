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

TEST_F(FileDialogQtTest, TypedNameGetsTheDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFileDialog save(FALSE, "csv", nullptr, OFN_OVERWRITEPROMPT,
                     "CSV plans (*.csv)|*.csv|All files (*.*)|*.*||");
    save.m_request.initialDir = dir.path().toStdString();
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr) return dialog->reject();
        name->setText("north");
        typed = true;
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_TRUE(typed);
    EXPECT_EQ(save.GetPathName(), QDir(dir.path()).filePath("north.csv").toStdString());
}

}  // namespace
