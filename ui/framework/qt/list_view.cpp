#include "ui/framework/qt/list_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/backend.h"
#include "ui/framework/listview_defs.h"

namespace afx_qt {

namespace {

// Rows of byte cells under column headings; a row holds no more cells than
// were set, the others read as "". An owner-data model holds only its row
// count and asks its source for a cell when the cell is read.
class ListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    using Source = std::function<std::string(int row, int column)>;

    struct Column {
        QString heading;
        int format = LVCFMT_LEFT;
    };

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Rows(); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            return QString::fromStdString(Cell(index.row(), index.column()));
        }
        if (role == Qt::TextAlignmentRole) return Alignment(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(m_columns.size())) {
            return {};
        }
        if (role == Qt::DisplayRole) return m_columns[static_cast<std::size_t>(section)].heading;
        if (role == Qt::TextAlignmentRole) return Alignment(section);
        return {};
    }

    int InsertColumn(int at, const QString& heading, int format) {
        at = std::clamp(at, 0, static_cast<int>(m_columns.size()));
        beginInsertColumns({}, at, at);
        m_columns.insert(m_columns.begin() + at, Column{heading, format});
        for (auto& row : m_rows) {
            if (static_cast<int>(row.size()) > at) row.insert(row.begin() + at, std::string());
        }
        endInsertColumns();
        return at;
    }
    std::optional<QString> Heading(int column) const {
        if (column < 0 || column >= static_cast<int>(m_columns.size())) return {};
        return m_columns[static_cast<std::size_t>(column)].heading;
    }
    /// Makes the model owner-data: its cells come from `source`.
    void SetSource(Source source) { m_source = std::move(source); }
    bool OwnerData() const { return static_cast<bool>(m_source); }
    // Rows past the count go, rows up to it come; kept rows keep their index.
    void SetRowCount(int count) {
        const int old = m_ownerRows;
        if (count > old) {
            beginInsertRows({}, old, count - 1);
            m_ownerRows = count;
            endInsertRows();
        } else if (count < old) {
            beginRemoveRows({}, count, old - 1);
            m_ownerRows = count;
            endRemoveRows();
        }
    }
    bool Redraw(int first, int last) {
        first = std::max(first, 0);
        last = std::min(last, Rows() - 1);
        if (first > last || m_columns.empty()) return first <= last;
        emit dataChanged(index(first, 0), index(last, static_cast<int>(m_columns.size()) - 1),
                         {Qt::DisplayRole});
        return true;
    }
    int InsertRow(int at, std::string text) {
        if (OwnerData()) return -1;
        at = std::clamp(at, 0, static_cast<int>(m_rows.size()));
        beginInsertRows({}, at, at);
        m_rows.insert(m_rows.begin() + at, std::vector<std::string>{std::move(text)});
        endInsertRows();
        return at;
    }
    bool HasCell(int row, int column) const {
        return row >= 0 && row < Rows() && column >= 0 &&
               (column == 0 || column < static_cast<int>(m_columns.size()));
    }
    bool SetCell(int row, int column, std::string text) {
        if (OwnerData() || !HasCell(row, column)) return false;
        auto& cells = m_rows[static_cast<std::size_t>(row)];
        if (cells.size() <= static_cast<std::size_t>(column))
            cells.resize(static_cast<std::size_t>(column) + 1);
        cells[static_cast<std::size_t>(column)] = std::move(text);
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at, {Qt::DisplayRole});
        return true;
    }
    std::string Cell(int row, int column) const {
        if (OwnerData()) return m_source(row, column);
        const auto& cells = m_rows[static_cast<std::size_t>(row)];
        return static_cast<std::size_t>(column) < cells.size()
                   ? cells[static_cast<std::size_t>(column)]
                   : std::string();
    }
    bool RemoveRow(int row) {
        if (OwnerData() || row < 0 || row >= static_cast<int>(m_rows.size())) return false;
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
        return true;
    }
    void Clear() {
        beginResetModel();
        m_rows.clear();
        m_ownerRows = 0;
        endResetModel();
    }
    // One reset for the whole table: the view lays out its rows once, not once a row.
    bool SetRows(std::vector<std::vector<std::string>> rows) {
        if (OwnerData()) return false;
        const std::size_t cells = std::max<std::size_t>(m_columns.size(), 1);
        for (const auto& row : rows) {
            if (row.size() > cells) return false;
        }
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return true;
    }

private:
    int Rows() const { return OwnerData() ? m_ownerRows : static_cast<int>(m_rows.size()); }
    QVariant Alignment(int column) const {
        const int format = column >= 0 && column < static_cast<int>(m_columns.size())
                               ? m_columns[static_cast<std::size_t>(column)].format
                               : LVCFMT_LEFT;
        const Qt::Alignment h = (format & 3) == LVCFMT_RIGHT    ? Qt::AlignRight
                                : (format & 3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }

    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
    Source m_source;  // set: owner-data, m_rows unused
    int m_ownerRows = 0;
};

// Draws a cell's text shaped once. The style's own drawing lays a text out twice (once to
// see whether it must be shortened, once to draw it), and a list's cells are most of what
// a window paints. The rest of the cell (selection, focus) is drawn by the style. A text
// of several lines, or a cell with an icon or a check box, is drawn wholly by the style.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const auto others = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration |
                            QStyleOptionViewItem::HasCheckIndicator;
        if ((opt.features & others) != 0 || opt.text.contains(QChar::LineSeparator)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (text.isEmpty()) return;
        // The text's place as the style gives it: the cell less the focus frame's margins.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
        QStaticText shown(text);
        shown.setTextFormat(Qt::PlainText);
        shown.prepare(painter->transform(), opt.font);
        if (shown.size().width() > box.width()) {
            shown.setText(QFontMetrics(opt.font).elidedText(text, opt.textElideMode, box.width()));
            shown.prepare(painter->transform(), opt.font);
        }
        // Placed as the style places a laid-out line: at fractions of a pixel across.
        const QSizeF size = shown.size();
        const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        const qreal x = (align & Qt::AlignRight) != 0 ? box.left() + box.width() - size.width()
                        : (align & Qt::AlignHCenter) != 0
                            ? box.left() + (box.width() - size.width()) / 2
                            : box.left();
        const qreal y = (align & Qt::AlignBottom) != 0 ? box.top() + box.height() - size.height()
                        : (align & Qt::AlignTop) != 0
                            ? box.top()
                            : box.top() + (box.height() - size.height()) / 2;
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) == 0  ? QPalette::Disabled
            : (opt.state & QStyle::State_Active) == 0 ? QPalette::Inactive
                                                      : QPalette::Normal;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) != 0
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        painter->drawStaticText(QPointF(x, y), shown);
        painter->restore();
    }
};

// The view keeps the list's quiet flag: while rows go, the selection is
// mended without notifications, as the platform's list sends none then.
class ListView : public QTreeView {
public:
    ListView(HWND__* h, QWidget* parent) : QTreeView(parent), m_model(this), m_h(h) {
        if ((h->style & LVS_OWNERDATA) != 0)
            m_model.SetSource([this](int row, int column) { return AskOwner(row, column); });
        setModel(&m_model);
        setItemDelegate(new CellDelegate(this));
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        setAllColumnsShowFocus(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        header()->setStretchLastSection(false);
        header()->setSectionsMovable(false);
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& selected, const QItemSelection& deselected) {
                    if (m_quiet) return;
                    // An owner-data list tells a deselection as one of all rows (-1), as the
                    // platform's does: it keeps no state per row.
                    bool told = false;
                    for (const QModelIndex& i : deselected.indexes()) {
                        if (i.column() != 0 || told) continue;
                        told = m_model.OwnerData();
                        NotifyState(told ? -1 : i.row(), LVIS_SELECTED, 0);
                    }
                    for (const QModelIndex& i : selected.indexes())
                        if (i.column() == 0) NotifyState(i.row(), 0, LVIS_SELECTED);
                });
    }

    ListModel m_model;
    bool m_quiet = false;

private:
    // The owner's text of a cell: written into the buffer given, or pointed to in its own
    // storage, as the platform's list lets an owner answer.
    std::string AskOwner(int row, int column) const {
        if (Lookup(m_h) == nullptr || m_h->parent == nullptr) return {};
        std::string buffer(kOwnerTextMax + 1, '\0');
        NMLVDISPINFO info{};
        info.hdr.hwndFrom = m_h;
        info.hdr.idFrom = static_cast<UINT_PTR>(m_h->id);
        info.hdr.code = LVN_GETDISPINFO;
        info.item.mask = LVIF_TEXT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        info.item.pszText = buffer.data();
        info.item.cchTextMax = kOwnerTextMax;
        afx_backend::Send(m_h->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
        const char* text = info.item.pszText;
        if (text == nullptr) return {};
        if (text == buffer.data()) return std::string(text, strnlen(text, kOwnerTextMax));
        return std::string(text);
    }

    static constexpr int kOwnerTextMax = 1024;  // bytes an owner may write into the buffer

    void NotifyState(int row, UINT oldState, UINT newState) {
        if (Lookup(m_h) == nullptr || m_h->parent == nullptr) return;
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = m_h;
        nm.hdr.idFrom = static_cast<UINT_PTR>(m_h->id);
        nm.hdr.code = LVN_ITEMCHANGED;
        nm.iItem = row;
        nm.uOldState = oldState;
        nm.uNewState = newState;
        nm.uChanged = LVIF_STATE;
        afx_backend::Send(m_h->parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    HWND__* m_h;
};

ListView* ViewOf(HWND__* h) {
    return h == nullptr ? nullptr : dynamic_cast<ListView*>(h->widget.data());
}

std::string Bytes(LPSTR text) { return text != nullptr ? std::string(text) : std::string(); }

WORD VirtualKey(int key) {
    switch (key) {
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        default:
            // Letters and digits have their own code as virtual keys.
            if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
                return static_cast<WORD>(key);
            return 0;
    }
}

int NextItem(ListView* view, int start, UINT flags) {
    const int count = view->m_model.rowCount({});
    for (int row = std::max(start + 1, 0); row < count; ++row) {
        const QModelIndex at = view->m_model.index(row, 0);
        if ((flags & LVNI_SELECTED) != 0 && !view->selectionModel()->isRowSelected(row, {}))
            continue;
        if ((flags & LVNI_FOCUSED) != 0 && view->currentIndex().row() != at.row()) continue;
        return row;
    }
    return -1;
}

UINT ItemState(ListView* view, int row, UINT mask) {
    UINT state = 0;
    if (view->selectionModel()->isRowSelected(row, {})) state |= LVIS_SELECTED;
    if (view->currentIndex().isValid() && view->currentIndex().row() == row) state |= LVIS_FOCUSED;
    return state & mask;
}

LRESULT SetItemState(ListView* view, int row, const LVITEM* item) {
    if (item == nullptr) return FALSE;
    const int count = view->m_model.rowCount({});
    if (row < -1 || row >= count) return FALSE;
    QItemSelectionModel* sel = view->selectionModel();
    const QModelIndex at = row >= 0 ? view->m_model.index(row, 0) : QModelIndex();
    if ((item->stateMask & LVIS_SELECTED) != 0) {
        const bool on = (item->state & LVIS_SELECTED) != 0;
        if (row < 0) {
            if (!on) sel->clearSelection();  // one selection: "select all" has no meaning
        } else if (on) {
            sel->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            sel->select(at, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    }
    if ((item->stateMask & LVIS_FOCUSED) != 0 && row >= 0) {
        if ((item->state & LVIS_FOCUSED) != 0) {
            sel->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        } else if (view->currentIndex().row() == row) {
            sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    return TRUE;
}

LRESULT InsertColumn(ListView* view, int at, const LVCOLUMN* col) {
    if (col == nullptr) return -1;
    const QString heading = (col->mask & LVCF_TEXT) != 0 ? ToQt(Bytes(col->pszText)) : QString();
    const int format = (col->mask & LVCF_FMT) != 0 ? col->fmt : LVCFMT_LEFT;
    const int column = view->m_model.InsertColumn(at, heading, format);
    // Without a width the column fits its heading, as the platform's autosize does.
    const int margin = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    const int width =
        (col->mask & LVCF_WIDTH) != 0 && col->cx >= 0
            ? col->cx
            : QFontMetrics(view->header()->font()).horizontalAdvance(heading) + margin;
    view->header()->resizeSection(column, width);
    return column;
}

}  // namespace

QWidget* MakeListView(HWND__* h, QWidget* parent) { return new ListView(h, parent); }

void ListKeyPressed(HWND__* h, const QKeyEvent* key) {
    const WORD vk = VirtualKey(key->key());
    if (vk == 0 || h->parent == nullptr) return;
    NMLVKEYDOWN nm{};
    nm.hdr.hwndFrom = h;
    nm.hdr.idFrom = static_cast<UINT_PTR>(h->id);
    nm.hdr.code = LVN_KEYDOWN;
    nm.wVKey = vk;
    afx_backend::Send(h->parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

LRESULT ListMessage(HWND__* h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListView* view = ViewOf(h);
    if (view == nullptr) return 0;
    ListModel& model = view->m_model;
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (msg) {
        case LVM_GETITEMCOUNT:
            return model.rowCount({});
        case LVM_INSERTCOLUMN:
            return InsertColumn(view, index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_GETCOLUMNWIDTH:
            return index >= 0 && index < model.columnCount({}) ? view->header()->sectionSize(index)
                                                               : 0;
        case LVM_INSERTITEM: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (item == nullptr || item->iItem < 0 || item->iSubItem != 0) return -1;
            return model.InsertRow(item->iItem, Bytes(item->pszText));
        }
        case LVM_SETITEMTEXT: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            return item != nullptr && model.SetCell(index, item->iSubItem, Bytes(item->pszText));
        }
        case LVM_DELETEITEM: {
            // The row is deselected first, with its notification, as the
            // platform's list does. Another selected row keeps its selection:
            // the view is not let to pass it on to a neighbour.
            QItemSelectionModel* sel = view->selectionModel();
            if (index >= 0 && sel->isRowSelected(index, {})) {
                sel->select(model.index(index, 0),
                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            }
            int kept = NextItem(view, -1, LVNI_SELECTED);
            view->m_quiet = true;
            const bool removed = model.RemoveRow(index);
            if (removed && kept > index) --kept;
            sel->clearSelection();
            if (kept >= 0) {
                sel->select(model.index(kept, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            view->m_quiet = false;
            return removed ? TRUE : FALSE;
        }
        case LVM_SETITEMCOUNT:
            if (!model.OwnerData() || index < 0) return FALSE;
            {
                // Like the platform's list, a new count notifies no selection change, and a
                // selected or focused row past the new end is not passed on to a neighbour.
                QItemSelectionModel* sel = view->selectionModel();
                const QModelIndexList rows = sel->selectedRows(0);
                const int selected = rows.isEmpty() ? -1 : rows.front().row();
                const int current =
                    view->currentIndex().isValid() ? view->currentIndex().row() : -1;
                view->m_quiet = true;
                model.SetRowCount(index);
                sel->clearSelection();
                if (selected >= 0 && selected < index) {
                    sel->select(model.index(selected, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
                }
                sel->setCurrentIndex(
                    current >= 0 && current < index ? model.index(current, 0) : QModelIndex(),
                    QItemSelectionModel::NoUpdate);
                view->m_quiet = false;
            }
            if ((static_cast<DWORD>(lParam) & LVSICF_NOSCROLL) == 0 &&
                view->currentIndex().isValid())
                view->scrollTo(view->currentIndex(), QAbstractItemView::EnsureVisible);
            return TRUE;
        case LVM_REDRAWITEMS: {
            const int last = static_cast<int>(lParam);
            if (index < 0 || last < index || index >= model.rowCount({})) return FALSE;
            // Only the rows on screen are drawn again; the others are asked for when they
            // scroll into view. (Telling the view of every row costs a rectangle per cell.)
            const QModelIndex top = view->indexAt(QPoint(1, 1));
            const QModelIndex bottom = view->indexAt(QPoint(1, view->viewport()->height() - 1));
            const int shownFirst = top.isValid() ? top.row() : 0;
            const int shownLast = bottom.isValid() ? bottom.row() : model.rowCount({}) - 1;
            const int from = std::max(index, shownFirst), to = std::min(last, shownLast);
            if (from <= to) model.Redraw(from, to);
            return TRUE;
        }
        case LVM_DELETEALLITEMS:
            view->m_quiet = true;
            model.Clear();
            view->m_quiet = false;
            return TRUE;
        case LVM_GETNEXTITEM:
            return NextItem(view, index, static_cast<UINT>(LOWORD(static_cast<DWORD>(lParam))));
        case LVM_SETITEMSTATE:
            return SetItemState(view, index, reinterpret_cast<const LVITEM*>(lParam));
        case LVM_GETITEMSTATE:
            if (index < 0 || index >= model.rowCount({})) return 0;
            return ItemState(view, index, static_cast<UINT>(lParam));
        case LVM_ENSUREVISIBLE:
            if (index < 0 || index >= model.rowCount({})) return FALSE;
            view->scrollTo(model.index(index, 0), QAbstractItemView::EnsureVisible);
            return TRUE;
        case LVM_GETTOPINDEX: {
            const QModelIndex top = view->indexAt(QPoint(1, 1));
            return top.isValid() ? top.row() : 0;
        }
        default:
            return 0;
    }
}

}  // namespace afx_qt

namespace afx_backend {

std::optional<std::string> ListItemText(HWND hWnd, int item, int subItem) {
    afx_qt::ListView* view = afx_qt::ViewOf(afx_qt::Lookup(hWnd));
    if (view == nullptr || !view->m_model.HasCell(item, subItem)) return {};
    return view->m_model.Cell(item, subItem);
}

bool ListSetAllItems(HWND hWnd, std::vector<std::vector<std::string>> rows) {
    afx_qt::ListView* view = afx_qt::ViewOf(afx_qt::Lookup(hWnd));
    if (view == nullptr) return false;
    // The rows go quietly, as with LVM_DELETEALLITEMS.
    view->m_quiet = true;
    const bool set = view->m_model.SetRows(std::move(rows));
    view->m_quiet = false;
    return set;
}

std::optional<std::string> ListColumnText(HWND hWnd, int column) {
    afx_qt::ListView* view = afx_qt::ViewOf(afx_qt::Lookup(hWnd));
    if (view == nullptr) return {};
    const std::optional<QString> heading = view->m_model.Heading(column);
    if (!heading) return {};
    return heading->toUtf8().toStdString();
}

}  // namespace afx_backend
