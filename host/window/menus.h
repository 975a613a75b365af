// Menus: an action bar is the frame's QMenuBar, a popup is a QMenu owned by
// its window; both are built from menu templates. Items carry their id in
// QAction::data(); a submenu's id sits on its menuAction().
#pragma once

#include <QPointer>

#include "host/window/records.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace host::win {

struct MenuData {
    QPointer<QMenuBar> bar;  // action bar
    QPointer<QMenu> popup;  // popup menu
    HWND frame = 0;  // the frame whose action bar this is
    HWND commandOwner = 0;  // receives the WM_COMMAND of a chosen item
    HWND root = 0;  // a submenu's window: the menu it belongs to, else 0
};

// The action bar loaded into this frame, attached or not.
Window *FindMenuOfFrame(HWND frame);
// The menu window a QMenu (or one of its submenus) belongs to; 0 when none.
HWND MenuWindowOf(const QWidget *menu);
// Template text to Qt: "~" marks the mnemonic, a literal "&" is doubled.
QString MenuText(PCSZ text);

}  // namespace host::win
