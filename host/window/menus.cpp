#include "host/window/menus.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "host/window/coords.h"
#include "host/window/errors.h"
#include "host/window/frame.h"
#include "host/window/procs.h"
#include "host/window/queue.h"

namespace host::win {
namespace {

const char *const MENU_PROPERTY = "veldrakeMenu";
// Qt flips a checkable action when it is triggered; the check mark is the
// application's to set, so the action remembers it here.
const char *const CHECKED_PROPERTY = "veldrakeChecked";
// The window record a submenu got when it first opened.
const char *const SUBMENU_WINDOW_PROPERTY = "veldrakeSubmenuWindow";
// Marks the line that stands for an item's MIS_BREAKSEPARATOR: it goes
// with the item.
const char *const BREAK_LINE_PROPERTY = "veldrakeBreakLine";
// The accelerator text after the template's "\t", kept for MM_QUERYITEMTEXT.
const char *const KEY_TEXT_PROPERTY = "veldrakeKeyText";

void PostCommand(HWND menu, USHORT id) {
    const Window *w = Find(menu);
    if (w != nullptr && w->menu) {
        WinPostMsg(w->menu->commandOwner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
}

// Items of a submenu's window post through the menu it belongs to.
HWND RootMenu(HWND menu) {
    const Window *w = Find(menu);
    return w != nullptr && w->menu && w->menu->root != 0 ? w->menu->root : menu;
}

// A window record for a submenu, made when it first opens, so that its owner
// can add items to it (MM_INSERTITEM) as it opens.
HWND SubmenuWindow(QMenu *sub, HWND root, USHORT id) {
    const QVariant v = sub->property(SUBMENU_WINDOW_PROPERTY);
    if (v.isValid() && Find(v.value<HWND>()) != nullptr) {
        return v.value<HWND>();
    }
    auto record = std::make_unique<Window>();
    record->kind = Kind::Menu;
    record->parent = root;
    record->owner = root;
    record->id = id;
    record->proc = MenuWndProc;
    record->queue = CurrentQueue();
    record->menu = std::make_unique<MenuData>();
    record->menu->popup = sub;
    record->menu->root = root;
    Window *w = Insert(std::move(record));
    w->widget = sub;
    sub->setProperty(SUBMENU_WINDOW_PROPERTY, QVariant::fromValue(w->hwnd));
    return w->hwnd;
}

// WM_INITMENU to the menu's owner each time the submenu is about to open.
void WatchSubmenu(QMenu *sub, HWND menu, USHORT id) {
    sub->setProperty(MENU_PROPERTY, QVariant::fromValue(menu));
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, menu, id] {
        const Window *w = Find(menu);
        if (w != nullptr && w->menu && w->menu->commandOwner != 0) {
            WinSendMsg(w->menu->commandOwner, WM_INITMENU, MPFROMSHORT(id), MPFROMHWND(SubmenuWindow(sub, menu, id)));
        }
    });
}

// Only a marked item is checkable: Qt draws an empty box beside a checkable
// item that is not checked, so an item unmarked again would look other than
// one never marked. Unmarked, every item shows nothing there.
void SetChecked(QAction *a, bool checked) {
    a->setCheckable(checked);
    a->setChecked(checked);
    a->setProperty(CHECKED_PROPERTY, checked);
}

// The separator line that stands for MIS_BREAKSEPARATOR in a QMenu, before
// the given action (nullptr: at the end).
void AddBreakLine(QWidget *container, QAction *before) {
    if (qobject_cast<QMenu *>(container) == nullptr) {
        return;
    }
    auto *line = new QAction(container);
    line->setSeparator(true);
    line->setEnabled(false);
    line->setData(int{MIT_NONE});
    line->setProperty(BREAK_LINE_PROPERTY, true);
    container->insertAction(before, line);
}

// Keeps the items' shortcuts from acting. On an item, its shortcut events
// are swallowed. On a menu or menu bar with the focus, every Ctrl key is
// claimed before Qt's shortcut map sees it (an item's shortcut counts as in
// reach while its menu bar has the focus), so the key goes on as a key press
// to the frame's accelerator table, as before the items had shortcuts; the
// menu bar's Alt mnemonics stay Qt's.
class ShortcutSink : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (qobject_cast<QAction *>(watched) != nullptr) {
            return e->type() == QEvent::Shortcut;
        }
        if (e->type() == QEvent::ShortcutOverride &&
            (static_cast<QKeyEvent *>(e)->modifiers() & Qt::ControlModifier) != 0) {
            e->accept();
            return true;
        }
        return false;
    }
};

ShortcutSink *Sink() {
    static ShortcutSink *sink = new ShortcutSink;
    return sink;
}

// An item's text is its name for assistive technologies, so the accelerator
// text after "\t" becomes the action's shortcut, which Qt shows in the same
// place and reports as the item's accelerator; it never acts.
void NameByTextAlone(QAction *action) {
    const QString text = action->text();
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0) {
        return;
    }
    const QString keys = text.mid(tab + 1);
    action->setText(text.left(tab));
    action->setProperty(KEY_TEXT_PROPERTY, keys);
    action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->installEventFilter(Sink());
}

// Fills container (a QMenuBar or QMenu) from the template. MIS_BREAKSEPARATOR
// asks for a new column with a dividing line; QMenu only makes columns when
// a menu is taller than the screen, so the item gets a separator line above
// it in the one column instead.
void Populate(QWidget *container, const MENUTEMPLATE *tmpl, HWND menu, int depth) {
    if (tmpl == nullptr || depth > 8) {
        return;
    }
    for (ULONG i = 0; i < tmpl->count; ++i) {
        const MENUITEMTEMPLATE &item = tmpl->items[i];
        QAction *action = nullptr;
        if ((item.style & MIS_SEPARATOR) != 0) {
            action = new QAction(container);
            action->setSeparator(true);
            action->setEnabled(false);
            action->setData(int{item.id});
            container->addAction(action);
            continue;
        }
        if ((item.style & MIS_BREAKSEPARATOR) != 0) {
            AddBreakLine(container, nullptr);
        }
        const QString text = MenuText(item.text);
        if ((item.style & MIS_SUBMENU) != 0) {
            auto *sub = new QMenu(text, container);
            WatchSubmenu(sub, menu, item.id);
            sub->installEventFilter(Sink());
            Populate(sub, item.submenu, menu, depth + 1);
            action = sub->menuAction();
        } else {
            action = new QAction(text, container);
            NameByTextAlone(action);
            const USHORT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [menu, id, action] {
                if (action->isCheckable()) {
                    action->setChecked(action->property(CHECKED_PROPERTY).toBool());
                }
                PostCommand(menu, id);
            });
        }
        action->setData(int{item.id});
        if ((item.attr & MIA_CHECKED) != 0) {
            SetChecked(action, true);
        }
        if ((item.attr & MIA_DISABLED) != 0) {
            action->setEnabled(false);
        }
        container->addAction(action);
    }
}

// The item with this id and the container that holds it; separators have no
// id of their own.
QAction *FindItem(QWidget *container, USHORT id, bool deep, QWidget **holder) {
    for (QAction *a : container->actions()) {
        if (!a->isSeparator() && a->data().toInt() == id) {
            if (holder != nullptr) {
                *holder = container;
            }
            return a;
        }
    }
    if (deep) {
        for (QAction *a : container->actions()) {
            if (a->menu() != nullptr) {
                if (QAction *found = FindItem(a->menu(), id, true, holder)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

QWidget *MenuWidget(const Window &w) {
    if (!w.menu) {
        return nullptr;
    }
    return w.menu->bar ? static_cast<QWidget *>(w.menu->bar.data()) : w.menu->popup.data();
}

USHORT Attributes(const QAction *a) {
    USHORT attr = 0;
    if (a->isCheckable() && a->isChecked()) {
        attr |= MIA_CHECKED;
    }
    if (!a->isEnabled()) {
        attr |= MIA_DISABLED;
    }
    return attr;
}

// Qt text back to template form, for MM_QUERYITEMTEXT.
std::string TemplateText(const QString &qt) {
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        if (qt[i] == u'&' && i + 1 < qt.size()) {
            out += qt[i + 1] == u'&' ? QStringLiteral("&") : QStringLiteral("~") + qt[i + 1];
            ++i;
        } else {
            out += qt[i];
        }
    }
    return out.toStdString();
}

MRESULT RemoveItem(QWidget *root, USHORT id, bool deep) {
    QWidget *holder = nullptr;
    QAction *a = FindItem(root, id, deep, &holder);
    if (a == nullptr) {
        return MRFROMLONG(static_cast<LONG>(root->actions().size()));
    }
    const QList<QAction *> actions = holder->actions();
    const qsizetype at = actions.indexOf(a);
    if (at > 0 && actions[at - 1]->property(BREAK_LINE_PROPERTY).toBool()) {
        holder->removeAction(actions[at - 1]);
        actions[at - 1]->deleteLater();
    }
    holder->removeAction(a);
    if (QMenu *sub = a->menu()) {
        sub->deleteLater();
    } else {
        a->deleteLater();
    }
    return MRFROMLONG(static_cast<LONG>(holder->actions().size()));
}

// A command item or an empty submenu at the position (MIT_END or past the
// end: last) of the container.
MRESULT InsertItem(QWidget *container, HWND menu, const MENUITEM *item, PCSZ text) {
    if (item == nullptr) {
        return MRFROMLONG(MIT_ERROR);
    }
    const HWND root = RootMenu(menu);
    const QString label = MenuText(text);
    const USHORT id = item->id;
    QAction *action = nullptr;
    if ((item->afStyle & MIS_SUBMENU) != 0) {
        auto *sub = new QMenu(label, container);
        WatchSubmenu(sub, root, id);
        action = sub->menuAction();
    } else if ((item->afStyle & MIS_SEPARATOR) != 0) {
        action = new QAction(container);
        action->setSeparator(true);
        action->setEnabled(false);
    } else {
        action = new QAction(label, container);
        QObject::connect(action, &QAction::triggered, action, [root, id] { PostCommand(root, id); });
    }
    action->setData(int{id});
    if ((item->afAttribute & MIA_DISABLED) != 0) {
        action->setEnabled(false);
    }
    const QList<QAction *> actions = container->actions();
    const qsizetype at = item->iPosition < 0 ? actions.size() : std::min<qsizetype>(item->iPosition, actions.size());
    QAction *before = at < actions.size() ? actions[at] : nullptr;
    if ((item->afStyle & MIS_BREAKSEPARATOR) != 0) {
        AddBreakLine(container, before);
    }
    container->insertAction(before, action);
    return MRFROMLONG(static_cast<LONG>(at));
}

MRESULT QueryItem(QWidget *root, HWND menu, USHORT id, bool deep, MENUITEM *out) {
    QWidget *holder = nullptr;
    QAction *a = FindItem(root, id, deep, &holder);
    if (a == nullptr || out == nullptr) {
        return MRFROMLONG(FALSE);
    }
    *out = MENUITEM{};
    out->iPosition = static_cast<SHORT>(holder->actions().indexOf(a));
    out->id = id;
    out->afAttribute = Attributes(a);
    if (QMenu *sub = a->menu()) {
        out->afStyle = MIS_TEXT | MIS_SUBMENU;
        out->hwndSubMenu = SubmenuWindow(sub, RootMenu(menu), id);
    } else {
        out->afStyle = a->isSeparator() ? MIS_SEPARATOR : MIS_TEXT;
    }
    return MRFROMLONG(TRUE);
}

}  // namespace

QString MenuText(PCSZ text) {
    QString out;
    for (const QChar c : QString::fromUtf8(text != nullptr ? text : "")) {
        out += c == u'~' ? QStringLiteral("&") : c == u'&' ? QStringLiteral("&&") : QString(c);
    }
    return out;
}

Window *FindMenuOfFrame(HWND frame) {
    for (HWND h : AllWindows()) {
        Window *w = Find(h);
        if (w != nullptr && w->kind == Kind::Menu && w->menu && w->menu->frame == frame) {
            return w;
        }
    }
    return nullptr;
}

HWND MenuWindowOf(const QWidget *menu) {
    const QVariant v = menu != nullptr ? menu->property(MENU_PROPERTY) : QVariant();
    return v.isValid() ? v.value<HWND>() : 0;
}

MRESULT MenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const Window *w = Find(hwnd);
    QWidget *root = w != nullptr ? MenuWidget(*w) : nullptr;
    if (root == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    const USHORT id = SHORT1FROMMP(mp1);
    const bool deep = SHORT2FROMMP(mp1) != 0;
    switch (msg) {
    case MM_SETITEMATTR: {
        QAction *a = FindItem(root, id, deep, nullptr);
        if (a == nullptr) {
            return MRFROMLONG(FALSE);
        }
        const USHORT mask = SHORT1FROMMP(mp2);
        const USHORT value = SHORT2FROMMP(mp2);
        if ((mask & MIA_CHECKED) != 0) {
            SetChecked(a, (value & MIA_CHECKED) != 0);
        }
        if ((mask & MIA_DISABLED) != 0) {
            a->setEnabled((value & MIA_DISABLED) == 0);
        }
        return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMATTR: {
        const QAction *a = FindItem(root, id, deep, nullptr);
        return MRFROMLONG(a != nullptr ? Attributes(a) & SHORT1FROMMP(mp2) : 0);
    }
    case MM_REMOVEITEM:
    case MM_DELETEITEM:
        return RemoveItem(root, id, deep);
    case MM_INSERTITEM:
        return InsertItem(root, hwnd, static_cast<const MENUITEM *>(PVOIDFROMMP(mp1)), static_cast<PCSZ>(mp2));
    case MM_QUERYITEM:
        return QueryItem(root, hwnd, id, deep, static_cast<MENUITEM *>(PVOIDFROMMP(mp2)));
    case MM_QUERYITEMCOUNT:
        return MRFROMLONG(static_cast<LONG>(root->actions().size()));
    case MM_QUERYITEMTEXT: {
        const QAction *a = FindItem(root, id, true, nullptr);
        const LONG cch = static_cast<LONG>(SHORT2FROMMP(mp1));
        auto *buffer = static_cast<char *>(mp2);
        if (a == nullptr || buffer == nullptr || cch <= 0) {
            return MRFROMLONG(0);
        }
        const QString keys = a->property(KEY_TEXT_PROPERTY).toString();
        const std::string text = TemplateText(keys.isEmpty() ? a->text() : a->text() + u'\t' + keys);
        const size_t n = std::min(text.size(), static_cast<size_t>(cch - 1));
        std::copy_n(text.data(), n, buffer);
        buffer[n] = '\0';
        return MRFROMLONG(static_cast<LONG>(n));
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace host::win

using namespace host::win;

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
    Window *owner = Resolve(hwndFrame);
    if (owner == nullptr) {
        return 0;
    }
    if (hmod != NULLHANDLE) {
        host::SetError(PMERR_RESOURCE_NOT_FOUND, "only the program's own module holds resources");
        return 0;
    }
    const MENUTEMPLATE *tmpl = HostFindMenu(idMenu);
    if (tmpl == nullptr) {
        host::SetError(PMERR_RESOURCE_NOT_FOUND, "menu resource not found");
        return 0;
    }
    return host::Guarded<HWND>(0, [&]() -> HWND {
        const bool actionBar = owner->kind == Kind::Frame;
        if (actionBar) {
            if (Window *old = FindMenuOfFrame(hwndFrame)) {
                WinDestroyWindow(old->hwnd);
            }
        }
        auto record = std::make_unique<Window>();
        record->kind = Kind::Menu;
        record->parent = hwndFrame;
        record->owner = hwndFrame;
        record->id = actionBar ? FID_MENU : idMenu;
        record->proc = MenuWndProc;
        record->queue = CurrentQueue();
        record->menu = std::make_unique<MenuData>();
        record->menu->commandOwner = hwndFrame;
        Window *w = Insert(std::move(record));
        QWidget *container = nullptr;
        if (actionBar) {
            auto *bar = new QMenuBar(owner->widget);
            bar->installEventFilter(Sink());
            bar->setNativeMenuBar(false);  // a global menu would take it out of the frame
            w->menu->bar = bar;
            w->menu->frame = hwndFrame;
            container = bar;
        } else {
            auto *popup = new QMenu(owner->widget);
            popup->installEventFilter(Sink());
            w->menu->popup = popup;
            container = popup;
        }
        w->widget = container;
        container->setProperty(MENU_PROPERTY, QVariant::fromValue(w->hwnd));
        Populate(container, tmpl, w->hwnd, 0);
        if (actionBar) {
            container->setVisible(true);
            LayoutFrame(*owner);
        }
        return w->hwnd;
    });
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs) {
    Window *w = Resolve(hwndMenu);
    if (w == nullptr) {
        return FALSE;
    }
    if (!w->menu || !w->menu->popup || Find(hwndOwner) == nullptr) {
        host::SetError(PMERR_INVALID_HWND, "not a popup menu, or no owner");
        return FALSE;
    }
    POINTL ptl{x, y};
    if (WinMapWindowPoints(hwndParent, HWND_DESKTOP, &ptl, 1) == FALSE) {
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        w->menu->commandOwner = hwndOwner;
        // The menu's top-left corner goes to the point; Qt keeps a popup on
        // the screen in both directions (PU_HCONSTRAIN | PU_VCONSTRAIN), and
        // mouse and keyboard both work in it.
        QMenu *popup = w->menu->popup;
        QAction *at =
            (fs & PU_POSITIONONITEM) != 0 ? FindItem(popup, static_cast<USHORT>(idItem), false, nullptr) : nullptr;
        popup->popup(FromDesktopPoint(ptl), at);
        return TRUE;
    });
}
