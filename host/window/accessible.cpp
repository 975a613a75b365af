#include "host/window/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "host/window/records.h"
#include "host/window/tip_window.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

const char *const ROLE_PROPERTY = "veldrakeAccessibleRole";

QAccessible::Role QtRole(ULONG role) { return role == AROLE_CHART ? QAccessible::Chart : QAccessible::Client; }

// A client window: the role is read each time, so an object Qt made before
// the application named the window still answers the right one.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}
    QAccessible::Role role() const override { return QtRole(widget()->property(ROLE_PROPERTY).value<ULONG>()); }
};

// The readout's tip: a tool tip named by the text it shows now, and by
// nothing while hidden (the window is kept for the next tip).
class TipAccessible : public QAccessibleWidget {
public:
    explicit TipAccessible(TipWindow *w) : QAccessibleWidget(w, QAccessible::ToolTip) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        return widget()->isVisible() ? static_cast<const TipWindow *>(widget())->Text() : QString();
    }
};

QAccessibleInterface *ClientFactory(const QString &, QObject *object) {
    if (auto *client = dynamic_cast<ClientWidget *>(object)) {
        return new ClientAccessible(client);
    }
    if (auto *tip = dynamic_cast<TipWindow *>(object)) {
        return new TipAccessible(tip);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ClientFactory);
        installed = true;
    }
}

}  // namespace host::win

BOOL WinQueryAccessibilityActive() { return QAccessible::isActive() ? TRUE : FALSE; }

BOOL WinSetAccessible(HWND hwnd, ULONG role, PCSZ pszName, PCSZ pszDescription) {
    const host::win::Window *w = host::win::Find(hwnd);
    QWidget *widget = w != nullptr ? w->widget.data() : nullptr;
    if (widget == nullptr) {
        return FALSE;
    }
    widget->setProperty(host::win::ROLE_PROPERTY, QVariant::fromValue(role));
    if (pszName != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(pszName));
    }
    if (pszDescription != nullptr) {
        widget->setAccessibleDescription(QString::fromUtf8(pszDescription));
    }
    return TRUE;
}
