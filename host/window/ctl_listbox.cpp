// List boxes: single selection, or extended selection on request (Shift
// and Ctrl with the mouse and the keys, as Qt's item views have it); no
// horizontal scrolling. Items keep the exact bytes they were given, so a
// query answers what was inserted. The items are shown in the fixed-pitch
// face at the dialog font's size, so that text laid out in columns lines
// up; where a column begins is measured in that face, so that a dialog can
// stand its headings over the columns. Enter (through the dialog) and a
// double-click notify LN_ENTER; a changed selection LN_SELECT. When it is
// shown, a list shrinks from the bottom to a whole number of rows, so that
// no item is cut off.
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cstring>

#include "host/window/dialog.h"
#include "host/window/surface.h"

namespace host::win {
namespace {

constexpr int BYTES_ROLE = Qt::UserRole;

class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(HWND hwnd, QWidget *parent) : QListWidget(parent), hwnd_(hwnd) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUniformItemSizes(true);
        connect(this, &QListWidget::itemDoubleClicked, this, [this] { Notify(LN_ENTER); });
        connect(this, &QListWidget::itemSelectionChanged, this, [this] { Notify(LN_SELECT); });
    }

    int RowHeight() const { return count() > 0 ? sizeHintForRow(0) : fontMetrics().height(); }
    // The frame around the rows; the viewport is laid out only once shown.
    int FrameHeight() const { return 2 * frameWidth(); }

    // Where character `column` of item `row` begins as the item is drawn:
    // the style's text rectangle, its text margin, then the advance of the
    // characters before it in the list's own face.
    int ColumnX(int row, int column) const {
        const QListWidgetItem *it = item(row);
        if (it == nullptr) {
            return -1;
        }
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(it);
        option.text = it->text();
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const int x = text.left() + margin + fontMetrics().horizontalAdvance(it->text().left(column));
        return frameWidth() + x;
    }

protected:
    void showEvent(QShowEvent *e) override {
        QListWidget::showEvent(e);
        FitWholeRows();
    }

private:
    void FitWholeRows() {
        const int row = RowHeight();
        const int frame = height() - viewport()->height();
        const int rows = row > 0 ? viewport()->height() / row : 0;
        if (rows > 0 && frame + rows * row < height()) {
            resize(width(), frame + rows * row);
        }
    }
    void Notify(USHORT code) const {
        if (const Window *w = Find(hwnd_)) {
            NotifyOwner(*w, code);
        }
    }
    HWND hwnd_;
};

ListBoxWidget *ListOf(HWND hwnd) {
    const Window *w = Find(hwnd);
    return w != nullptr ? dynamic_cast<ListBoxWidget *>(w->widget.data()) : nullptr;
}

QFont FixedPitch(const QFont &dialogFont) {
    QFont f(QStringLiteral("monospace"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(dialogFont.pointSizeF());
    return f;
}

void SetItemText(QListWidgetItem *item, const char *text) {
    const QByteArray bytes(text != nullptr ? text : "");
    item->setData(BYTES_ROLE, bytes);
    item->setText(QString::fromUtf8(bytes));
}

LONG Insert(ListBoxWidget &list, LONG index, const char *text) {
    const int count = list.count();
    const int at = index >= 0 && index < count ? static_cast<int>(index) : count;
    auto *item = new QListWidgetItem;
    SetItemText(item, text);
    list.insertItem(at, item);
    return at;
}

LONG QuerySelection(const ListBoxWidget &list, LONG after) {
    for (int row = after < 0 ? 0 : static_cast<int>(after) + 1; row < list.count(); ++row) {
        if (list.item(row)->isSelected()) {
            return row;
        }
    }
    return LIT_NONE;
}

LONG QueryItemText(const ListBoxWidget &list, LONG index, LONG cchMax, char *buffer) {
    if (buffer == nullptr || cchMax <= 0) {
        return 0;
    }
    const QListWidgetItem *item = index >= 0 ? list.item(static_cast<int>(index)) : nullptr;
    const QByteArray bytes = item != nullptr ? item->data(BYTES_ROLE).toByteArray() : QByteArray();
    const auto n = std::min<qsizetype>(bytes.size(), cchMax - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

BOOL SelectItem(ListBoxWidget &list, LONG index, bool select) {
    QListWidgetItem *item = index >= 0 ? list.item(static_cast<int>(index)) : nullptr;
    if (!select && index == LIT_NONE) {
        list.clearSelection();
        return TRUE;
    }
    if (item == nullptr) {
        return FALSE;
    }
    if (select) {
        list.setCurrentItem(item);
        list.scrollToItem(item);
    }
    item->setSelected(select);
    return TRUE;
}

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ListBoxWidget *list = ListOf(hwnd);
    if (list == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    const auto index = static_cast<LONG>(static_cast<SHORT>(SHORT1FROMMP(mp1)));
    switch (msg) {
    case LM_QUERYITEMCOUNT:
        return MRFROMLONG(list->count());
    case LM_INSERTITEM:
        return MRFROMLONG(Insert(*list, index, static_cast<const char *>(mp2)));
    case LM_DELETEITEM:
        delete list->takeItem(static_cast<int>(index));
        return MRFROMLONG(list->count());
    case LM_DELETEALL:
        list->clear();
        return MRFROMLONG(TRUE);
    case LM_SELECTITEM:
        return MRFROMLONG(SelectItem(*list, index, LONGFROMMP(mp2) != FALSE));
    case LM_QUERYSELECTION:
        return MRFROMLONG(QuerySelection(*list, index));
    case LM_QUERYITEMTEXT:
        return MRFROMLONG(QueryItemText(*list, index, SHORT2FROMMP(mp1), static_cast<char *>(mp2)));
    case LM_SETITEMTEXT: {
        QListWidgetItem *item = index >= 0 ? list->item(static_cast<int>(index)) : nullptr;
        if (item == nullptr) {
            return MRFROMLONG(FALSE);
        }
        SetItemText(item, static_cast<const char *>(mp2));
        return MRFROMLONG(TRUE);
    }
    case LM_SETEXTENDEDSEL:
        list->setSelectionMode(LONGFROMMP(mp1) != FALSE ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
        list->clearSelection();
        return MRFROMLONG(TRUE);
    case LM_QUERYROWSHEIGHT:
        return MRFROMLONG(list->FrameHeight() + LONGFROMMP(mp1) * list->RowHeight());
    case LM_QUERYCOLUMNX:
        return MRFROMLONG(list->ColumnX(static_cast<int>(index), SHORT2FROMMP(mp1)));
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

QWidget *CreateListBox(Window &control, const DLGITEMTEMPLATE &, QWidget *dialog, const QRect &rect) {
    auto *w = new ListBoxWidget(control.hwnd, dialog);
    w->setFont(FixedPitch(WindowFont(control.hwnd)));
    w->setGeometry(rect);
    return w;
}

}  // namespace

const ControlClass listBoxClass{WC_LISTBOX, CreateListBox, ListBoxProc, nullptr};

bool IsListBox(const Window &control) { return control.control == &listBoxClass; }

}  // namespace host::win
