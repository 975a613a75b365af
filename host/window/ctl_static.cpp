// Static controls: text (SS_TEXT, aligned by its DT_ flags), group boxes
// (SS_GROUPBOX: an etched frame under the text; a box lower than its text
// collapses into a rule) and icons (SS_ICON: the text names the icon as
// 0xFF and the 16-bit id, low byte first; shown at the system icon size,
// centred on the template rectangle).
#include <QIcon>
#include <QPainter>

#include "host/text_flags.h"
#include "host/window/coords.h"
#include "host/window/dialog.h"
#include "host/window/icons.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

constexpr ULONG SS_KIND_MASK = 0x000F;

class StaticWidget : public QWidget {
public:
    StaticWidget(ULONG style, QWidget *parent) : QWidget(parent), style_(style) {}
    void SetText(const QString &text) {
        text_ = text;
        update();
    }
    void SetIcon(const QIcon &icon) {
        icon_ = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        switch (style_ & SS_KIND_MASK) {
        case SS_GROUPBOX:
            PaintGroupBox(p);
            break;
        case SS_ICON:
            icon_.paint(&p, rect());
            break;
        default:
            p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
            p.drawText(rect(), Alignment(), text_);
            break;
        }
    }

private:
    Qt::Alignment Alignment() const {
        Qt::Alignment a = (style_ & DT_CENTER) != 0  ? Qt::AlignHCenter
                          : (style_ & DT_RIGHT) != 0 ? Qt::AlignRight
                                                     : Qt::AlignLeft;
        a |= (style_ & DT_VCENTER) != 0 ? Qt::AlignVCenter : (style_ & DT_BOTTOM) != 0 ? Qt::AlignBottom : Qt::AlignTop;
        return a;
    }

    // The frame's top edge runs through the middle of the text line, so a
    // box no taller than that is a flat rule.
    void PaintGroupBox(QPainter &p) const {
        const QFontMetrics m(font());
        const int top = std::min(m.height() / 2, std::max(0, height() - 2));
        const QRect frame(0, top, width() - 1, height() - 1 - top);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(frame.adjusted(1, 1, 0, 0));
        if (!text_.isEmpty()) {
            const int x = m.averageCharWidth();
            const QRect label(x, 0, m.horizontalAdvance(text_) + 4, m.height());
            p.fillRect(label, palette().window());
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(label, Qt::AlignCenter, text_);
        }
    }

    ULONG style_;
    QString text_;
    QIcon icon_;
};

// "\xFF" and the id, low byte first; 0 when the text is not in that form.
USHORT IconIdOf(const std::string &text) {
    if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xFF) {
        return 0;
    }
    return static_cast<USHORT>(static_cast<unsigned char>(text[1]) | (static_cast<unsigned char>(text[2]) << 8));
}

QIcon LoadIcon(USHORT id) {
    const ICONRESOURCE *res = HostFindIcon(id);
    return res != nullptr ? IconFromResource(*res) : QIcon();
}

QWidget *CreateStatic(Window &control, const DLGITEMTEMPLATE &item, QWidget *dialog, const QRect &rect) {
    auto *w = new StaticWidget(item.style, dialog);
    if ((item.style & SS_KIND_MASK) == SS_ICON) {
        const USHORT id = item.iconId != 0 ? item.iconId : IconIdOf(control.text);
        const int size = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);  // in pels
        w->SetIcon(LoadIcon(id));
        QRect box(0, 0, size, size);
        box.moveCenter(rect.center());
        w->setGeometry(box);
    } else {
        w->SetText(QString::fromUtf8(control.text.c_str()));
        w->setGeometry(rect);
    }
    return w;
}

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

void StaticTextChanged(Window &control) {
    if (auto *w = dynamic_cast<StaticWidget *>(control.widget.data())) {
        w->SetText(QString::fromUtf8(control.text.c_str()));
    }
}

}  // namespace

const ControlClass staticClass{WC_STATIC, CreateStatic, StaticProc, StaticTextChanged};

}  // namespace host::win
