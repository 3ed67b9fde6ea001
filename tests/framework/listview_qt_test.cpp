// What screen readers get from the Qt list view: a table whose column
// headers are the headings, its label as name, and the selected row.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QWidget>

#include "tests/framework/gui_support.h"
#include "tests/framework/list_dialog.h"

namespace {

class ListViewAccessTest : public ovalith_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterListTestTemplate();
        ASSERT_TRUE(dlg.Create(IDD_LIST_TEST));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    CListTestDlg dlg;
};

TEST_F(ListViewAccessTest, AnnouncesHeadingsLabelAndSelectedRow) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Cameras", LVCFMT_RIGHT, 60);
    list.InsertItem(0, "Lobby");
    list.InsertItem(1, "Yard");
    list.SetItemText(1, 1, "8");
    list.SetSelectionMark(1);
    QWidget* view = WidgetOf(&list);
    ASSERT_NE(view, nullptr);
    Activate(view);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Groups");  // the label before it
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowCount(), 2);
    QAccessibleInterface* cell = table->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    QAccessibleTableCellInterface* cellInfo = cell->tableCellInterface();
    ASSERT_NE(cellInfo, nullptr);
    const QList<QAccessibleInterface*> headers = cellInfo->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), "Cameras");
    EXPECT_EQ(cell->text(QAccessible::Name), "8");
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
}

}  // namespace
