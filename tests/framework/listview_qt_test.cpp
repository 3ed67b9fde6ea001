// What screen readers get from the Qt list view: a table whose column
// headers are the headings, its label as name, and the selected row. And
// what sighted users get: each cell drawn as the style draws it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

// True when two colours differ by more than a third of the scale in a channel.
bool FarApart(QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) > 85 || std::abs(qGreen(p) - qGreen(q)) > 85 ||
           std::abs(qBlue(p) - qBlue(q)) > 85;
}

// Where a cell's text lies: the pixels far from the cell's most common colour, its
// background (which may be shaded, as a selection is).
struct Ink {
    int left = 0, top = 0, right = -1, bottom = -1;
    long count = 0;
};

Ink InkOf(const QImage& image, const QRect& cell) {
    std::map<QRgb, int> seen;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) ++seen[image.pixel(x, y)];
    }
    const QRgb background =
        std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    Ink ink{cell.right(), cell.bottom(), cell.left() - 1, cell.top() - 1};
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!FarApart(image.pixel(x, y), background)) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.count;
        }
    }
    return ink;
}

// Pixels of `cell` far apart in colour between two drawings.
long FarApartIn(const QImage& a, const QImage& b, const QRect& cell) {
    long far = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
            far += FarApart(a.pixel(x, y), b.pixel(x, y));
    }
    return far;
}

TEST_F(ListViewAccessTest, DrawsEachCellAsTheStylesOwnDrawingDoes) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 90);
    list.InsertColumn(1, "Cameras", LVCFMT_RIGHT, 70);
    list.InsertColumn(2, "Days", LVCFMT_CENTER, 70);
    // Short texts, a text far wider than its column (shortened with "..."), Chinese, and a
    // selected row (drawn in the selection's text colour).
    const char* const rows[][3] = {
        {"Lobby", "8", "30"},
        {"A group name far too long for its column", "123456789012345", "7"},
        {"\xe5\xa4\xa7\xe9\x97\xa8", "16", "\xe5\xa4\xa9"}};
    for (int r = 0; r < 3; ++r) {
        list.InsertItem(r, rows[r][0]);
        list.SetItemText(r, 1, rows[r][1]);
        list.SetItemText(r, 2, rows[r][2]);
    }
    list.SetSelectionMark(0);
    auto* view = qobject_cast<QAbstractItemView*>(WidgetOf(&list));
    ASSERT_NE(view, nullptr);
    Activate(view);
    const QImage ours = view->viewport()->grab().toImage();
    view->setItemDelegate(new QStyledItemDelegate(view));
    const QImage styles = view->viewport()->grab().toImage();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QRect cell = view->visualRect(view->model()->index(r, c));
            const Ink a = InkOf(ours, cell), b = InkOf(styles, cell);
            const std::string where = std::to_string(r) + "," + std::to_string(c);
            ASSERT_GT(b.count, 0) << where;
            ASSERT_GT(a.count, 0) << where;
            EXPECT_NEAR(a.left, b.left, 1) << where;
            EXPECT_NEAR(a.right, b.right, 1) << where;
            EXPECT_NEAR(a.top, b.top, 1) << where;
            EXPECT_NEAR(a.bottom, b.bottom, 1) << where;
            EXPECT_NEAR(a.count, b.count, b.count / 5 + 2) << where;
            // Drawn alike up to smoothing: few pixels far apart in colour.
            EXPECT_LE(FarApartIn(ours, styles, cell), b.count / 10 + 3) << where;
        }
    }
}

// Where the backend draws the system menu itself, an item's text may carry its shortcut
// after a tab: the dialog takes the keys while it is active; keys that are not one
// combination are refused, adding no item.
TEST_F(ListViewAccessTest, SystemMenuShortcutsChooseTheirItemAndOnlyOneCombinationIsTaken) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, IDM_L_EXTRA, "Extra...\tCtrl+E"));
    EXPECT_FALSE(menu->AppendMenu(MF_STRING, 0x0030, "Two keys\tCtrl+A, Ctrl+B"));
    EXPECT_FALSE(menu->AppendMenu(MF_STRING, 0x0040, "No key\t"));
    Activate(WidgetOf(&dlg));
    QTest::keyClick(WidgetOf(&dlg), Qt::Key_B, Qt::ControlModifier);  // no item's keys
    EXPECT_TRUE(dlg.m_sysCommands.empty());
    QTest::keyClick(WidgetOf(&dlg), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{IDM_L_EXTRA});
}

}  // namespace
