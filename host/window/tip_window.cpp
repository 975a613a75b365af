#include "host/window/tip_window.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/window/direct_paint.h"
#include "host/window/x11_blit.h"
#include "host/window/x11_shm.h"

namespace host::win {
namespace {

QPointer<TipWindow> tip;

// Where a tip opens from the pointer's hot spot: right of it and below its
// arrow, as the desktop's tooltips open.
constexpr QPoint BELOW_POINTER(2, 16);
// Above the pointer when there is no room below: clear of its arrow.
constexpr int ABOVE_POINTER = 24;
// The text stands this far inside the panel's margin on either side, as
// in the desktop's tooltip labels.
constexpr int INDENT = 1;
// The size at which the panel is tried for one colour under the text.
constexpr QSize PROBE(48, 32);

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

QImage NewImage(QSize device, qreal ratio, bool shared) {
    QImage image = shared ? x11::NewSharedStore(device.width(), device.height()) : QImage();
    if (image.isNull()) {
        image = QImage(device, QImage::Format_RGB32);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

TipWindow *TipWindow::Shown() {
    TipWindow *t = tip.data();
    return t != nullptr && t->isVisible() ? t : nullptr;
}

TipWindow::TipWindow(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), metrics_(QToolTip::font()) {
    setObjectName(QStringLiteral("veldrake_tip"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    if (x11::DirectBlitEnabled()) {
        direct_ = true;
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

void TipWindow::ShowText(QWidget *owner, QPoint global, const QString &text, const QRect &keep) {
    if (owner == nullptr || text.isEmpty()) {
        HideText();
        return;
    }
    TipWindow *t = tip.data();
    if (t != nullptr && t->Owner() != owner) {
        HideText();
        delete t;
        t = nullptr;
    }
    if (t == nullptr) {
        t = new TipWindow(owner);
        tip = t;
    }
    t->keep_ = keep;
    t->at_ = global;
    t->Prepare();
    t->SetLines(text);
    t->resize(t->NeededSize());
    t->Place(global);
    t->Redraw();
    if (!t->isVisible()) {
        qApp->installEventFilter(t);
        t->show();
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(t, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&shown);
    }
}

void TipWindow::HideText() {
    if (TipWindow *t = Shown()) {
        qApp->removeEventFilter(t);
        t->hide();
    }
}

void TipWindow::Retext(const QString &text) {
    if (text == text_) {
        return;
    }
    SetLines(text);
    const QSize need = NeededSize().expandedTo(size());
    if (need != size()) {
        resize(need);
        Place(at_);
    }
    Redraw();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// At each show, the desktop's tooltip palette and font, the style's margin
// and metrics, and whether its panel is one colour under the text, so that
// lines can be drawn from kept words.
void TipWindow::Prepare() {
    setPalette(QToolTip::palette());  // the desktop's, as they are now
    setFont(QToolTip::font());
    margin_ = 1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
    metrics_ = QFontMetricsF(font(), this);
    lines_.clear();
    panel_ = QImage();  // drawn again in the palette of now
    byWords_ = false;
    if (!direct_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage probe = NewImage((QSizeF(PROBE) * ratio).toSize(), ratio, false);
    {
        QPainter p(&probe);
        QStyleOptionFrame panel;
        panel.initFrom(this);
        panel.rect = QRect(QPoint(0, 0), PROBE);
        style()->drawPrimitive(QStyle::PE_PanelTipLabel, &panel, &p, this);
    }
    const int inset = static_cast<int>(std::ceil(margin_ * ratio));
    const QRgb ground = probe.pixel(inset, inset);
    byWords_ = true;
    for (int y = inset; y < probe.height() - inset && byWords_; ++y) {
        for (int x = inset; x < probe.width() - inset; ++x) {
            byWords_ = byWords_ && probe.pixel(x, y) == ground;
        }
    }
    words_.Use(font(), palette().color(QPalette::ToolTipText).rgb(), ground, ratio);
}

// A line is measured when it changes: from its kept words, or with metrics
// kept from the show (metrics made afresh find the font's engine anew,
// which costs more than the measuring).
void TipWindow::SetLines(const QString &text) {
    text_ = text;
    const auto parts = QStringView(text).split(u'\n');
    lines_.resize(static_cast<size_t>(parts.size()));
    for (size_t i = 0; i < lines_.size(); ++i) {
        const QStringView part = parts[static_cast<qsizetype>(i)];
        if (lines_[i].text != part) {
            lines_[i] = {part.toString(), -1};
        }
    }
}

QSize TipWindow::NeededSize() {
    qreal widest = 0;
    for (Line &line : lines_) {
        if (line.width < 0) {
            line.width = byWords_ ? words_.Width(line.text) : metrics_.horizontalAdvance(line.text);
        }
        widest = std::max(widest, line.width);
    }
    const int rows = static_cast<int>(lines_.size());
    const QFontMetrics fm = fontMetrics();
    const int textHeight = rows * fm.height() + (rows - 1) * std::max(0, fm.leading());
    return QSize(static_cast<int>(std::ceil(widest)) + 2 * INDENT + 2 * margin_, textHeight + 2 * margin_);
}

// Right of and below the pointer, flipped to the other side where the
// screen ends there, and always on the screen.
void TipWindow::Place(QPoint global) {
    QScreen *screen = QGuiApplication::screenAt(global);
    if (screen == nullptr) {
        screen = Owner()->screen();
    }
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(global, size());
    QPoint p = global + BELOW_POINTER;
    if (p.x() + width() > area.right() + 1) {
        p.setX(global.x() - BELOW_POINTER.x() - width());
    }
    if (p.y() + height() > area.bottom() + 1) {
        p.setY(global.y() - ABOVE_POINTER - height());
    }
    p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    move(p);
    QStyleHintReturnMask mask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask)) {
        setMask(mask.region);
    }
}

void TipWindow::RenderPanel(QPainter &p) const {
    QStyleOptionFrame panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &panel, &p, this);
}

void TipWindow::RenderText(QPainter &p) const {
    p.setFont(font());
    p.setPen(palette().color(QPalette::ToolTipText));
    const QFontMetrics fm = fontMetrics();
    const int step = fm.height() + std::max(0, fm.leading());
    for (size_t i = 0; i < lines_.size(); ++i) {
        p.drawText(QPointF(margin_ + INDENT, margin_ + static_cast<int>(i) * step + fm.ascent()), lines_[i].text);
    }
}

// Draws the tip anew: on the direct path into its store, from the bare
// panel drawn once per size and the kept words, and sends it; else
// through Qt's paint.
void TipWindow::Redraw() {
    if (!direct_) {
        update();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (store_.size() != device || store_.devicePixelRatio() != ratio) {
        store_ = NewImage(device, ratio, true);
    }
    if (panel_.size() != device || panel_.devicePixelRatio() != ratio) {
        panel_ = NewImage(device, ratio, false);
        QPainter p(&panel_);
        RenderPanel(p);
    }
    for (int y = 0; y < store_.height(); ++y) {
        std::memcpy(store_.scanLine(y), panel_.constScanLine(y), static_cast<size_t>(store_.width()) * 4);
    }
    if (byWords_) {
        const QFontMetrics fm = fontMetrics();
        const int step = fm.height() + std::max(0, fm.leading());
        for (size_t i = 0; i < lines_.size(); ++i) {
            words_.Draw(store_, margin_ + INDENT, margin_ + static_cast<int>(i) * step, lines_[i].text);
        }
    } else {
        QPainter p(&store_);
        RenderText(p);
    }
    const QWindow *window = windowHandle();
    if (window != nullptr && window->isExposed() && Put()) {
        NoteDirectOutput();  // goes out with the graph's next put, or before the thread waits
    }
}

// Sends the whole store (a few thousand pels); false, and Qt paints the tip
// from then on, when the server cannot take it.
bool TipWindow::Put() {
    const QRect all = store_.rect();
    if (!store_.isNull() && x11::PutRects(NativeId(), store_, {&all, 1})) {
        return true;
    }
    StopSendingDirectly();
    return false;
}

// The X window the tip shows in, read from its window handle: the widget's
// own id can be that of a window Qt replaced when it showed the tip.
unsigned long TipWindow::NativeId() const {
    const QWindow *window = windowHandle();
    return window != nullptr ? static_cast<unsigned long>(window->winId()) : 0;
}

void TipWindow::StopSendingDirectly() {
    direct_ = false;
    byWords_ = false;
    store_ = QImage();
    panel_ = QImage();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

QPaintEngine *TipWindow::paintEngine() const { return direct_ ? nullptr : QWidget::paintEngine(); }

// An expose: the store again, or Qt's paint of the panel and the text.
void TipWindow::paintEvent(QPaintEvent *) {
    if (direct_) {
        if (Put()) {
            x11::Flush();
        }
        return;
    }
    QPainter p(this);
    RenderPanel(p);
    RenderText(p);
}

// While it shows: the pointer leaving the owner or its rectangle, a button,
// the wheel, a key other than a modifier, or a change of focus or window
// hides the tip. Nothing is taken from the other receivers.
bool TipWindow::eventFilter(QObject *watched, QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseMove:
        if (watched == Owner() && !keep_.isNull() &&
            !keep_.contains(static_cast<QMouseEvent *>(e)->position().toPoint())) {
            HideText();
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (watched == Owner()) {
            HideText();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!IsModifier(static_cast<QKeyEvent *>(e)->key())) {
            HideText();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Close:
        HideText();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace host::win
