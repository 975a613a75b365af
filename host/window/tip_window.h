// The tooltip window that shows a client's readout: drawn as the desktop's
// style draws its tooltips (their palette, font, panel and frame width) and
// placed where Qt places them, but ours, so that a text that changes while
// the pointer rests costs little: where client pels go straight to the X
// server, the tip's pels are its own store's, its lines are drawn from kept
// words (tip_words.h) and the put goes out with the graph's next one; no
// label is laid out again, no Qt backing store is painted and nothing waits
// for the server.
#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "host/window/tip_words.h"

namespace host::win {

class TipWindow final : public QWidget {
public:
    // The tip that shows now, or null.
    static TipWindow *Shown();
    // Shows text below and beside global, for owner; it stays while the
    // pointer is in keep (owner's coordinates) and no key, button, wheel or
    // window change comes.
    static void ShowText(QWidget *owner, QPoint global, const QString &text, const QRect &keep);
    static void HideText();

    // A new text for the tip that shows, in its place; it grows, without
    // moving its corner, when the text needs more room.
    void Retext(const QString &text);
    const QString &Text() const { return text_; }
    QWidget *Owner() const { return parentWidget(); }

    QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    explicit TipWindow(QWidget *owner);
    void Prepare();
    void SetLines(const QString &text);
    QSize NeededSize();
    void Place(QPoint global);
    void RenderPanel(QPainter &p) const;
    void RenderText(QPainter &p) const;
    void Redraw();
    bool Put();
    void StopSendingDirectly();
    unsigned long NativeId() const;

    struct Line {
        QString text;
        qreal width;  // negative until measured
    };
    QString text_;
    std::vector<Line> lines_;
    QRect keep_;
    QPoint at_;
    QFontMetricsF metrics_;
    int margin_ = 0;
    bool direct_ = false;
    bool byWords_ = false;  // the panel is one colour under the text
    TipWords words_;
    QImage store_, panel_;  // the pels sent to the server and the bare panel, while direct_
};

}  // namespace host::win
