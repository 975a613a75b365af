// The tooltip over client windows (tip_window.h), with the text
// each window answers to WM_QUERYTIP.
#pragma once

#include <QPoint>

#include "host/types.h"

class QWidget;

namespace host::win {

// Asks hwnd for its tip at local (widget coordinates) and shows the answer
// at global, or hides the tip; true when one shows.
bool ShowTipAt(QWidget *widget, HWND hwnd, QPoint local, QPoint global);

}  // namespace host::win
