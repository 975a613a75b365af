// The floor of any Qt monitor: a window of the monitor's size that repaints
// one band every 150 ms and does nothing else. It samples nothing and draws
// no text; whatever a real monitor costs beyond this is its own work.
//
// With --text it is the floor of a monitor that shows its graph with text,
// the reference for memory and start-up: the first paint draws the panels,
// the bordered title, the percentage labels with their ticks, the legend of
// one line per processor and the caption, laid out as the line graph lays
// them out, in the desktop's 8-point sans-serif face; each step then
// repaints only the band the cursor leaves (one segment per processor, of
// made-up values) and the one it enters. Its title is "Qt text floor".
//
//     qt_floor [--text] [interval-ms]
#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <sched.h>

namespace {

constexpr int kBands = 100;
constexpr int kMaxSeries = 16;
constexpr QRgb kPanel = 0xCCCCCC, kShade = 0x808080, kLight = 0xFFFFFF, kCursor = 0xFF0000;
constexpr std::array<QRgb, kMaxSeries> kSeries = {0x808000, 0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0x00FFFF,
                                                  0x000000, 0x808080, 0xFFFF00, 0x000080, 0x800000, 0x008000,
                                                  0x800080, 0x008080, 0xFFFFFF, 0xFF8000};

// Processors this process may run on, at most one line each of 16.
int BoundProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::clamp(CPU_COUNT(&set), 1, kMaxSeries);
}

// Where the line graph puts its parts in a client of a given size, from the
// extent of "100" in the label face (top-left origin).
struct Layout {
    Layout(const QFontMetrics &metrics, QSize size) {
        th = metrics.height();
        tw = metrics.horizontalAdvance(QStringLiteral("100"));
        const int u = tw / 3, half = th / 2;
        unit = u;
        plot = QRect(QPoint(u + tw + 2 * u, 2 * th), QPoint(size.width() - 2 * u, size.height() - 3 * th));
        labels = QRect(QPoint(u, plot.top() - half), QPoint(u + tw, size.height() - 3 * th + half));
        legend = QRect(QPoint(plot.left(), size.height() - 3 * th + half), QPoint(plot.right(), size.height() - half));
        title = QRect(plot.left(), th / 2, plot.width(), th);
    }
    int LevelY(int tenth) const { return plot.bottom() - plot.height() * tenth / 10; }
    int SlotX(int slot) const { return plot.left() + plot.width() * slot / kBands; }
    int CursorWidth() const { return std::max(1, plot.width() / 200); }

    int th = 0, tw = 0, unit = 0;
    QRect plot, labels, legend, title;
};

class FloorWindow : public QWidget {
public:
    FloorWindow(int intervalMs, bool text) : text_(text), series_(BoundProcessors()) {
        setWindowTitle(text ? QStringLiteral("Qt text floor") : QStringLiteral("Qt floor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (text_) {
            QFont face(QStringLiteral("sans-serif"));
            face.setStyleHint(QFont::SansSerif);
            face.setPointSize(8);
            setFont(face);
        }
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start(intervalMs);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        if (!text_) {
            painter.fillRect(event->rect(), QColor(0xCC, 0xCC, 0xCC));
            const QRect cursor(BandLeft(band_), 0, std::max(1, width() / 200), height());
            painter.fillRect(cursor.intersected(event->rect()), QColor(0xFF, 0x00, 0x00));
            return;
        }
        const Layout layout(fontMetrics(), size());
        // A step's rectangle keeps to the plot and the cursor's border row
        // above and below it; anything larger is a first paint or an expose.
        if (!layout.plot.adjusted(-1, -1, 1, 1).contains(event->rect())) {
            DrawStaticParts(painter, layout);
        }
        DrawBands(painter, layout, event->rect());
    }

private:
    int BandLeft(int band) const { return width() * band / kBands; }

    static void Border(QPainter &painter, const QRect &inner) {
        const QRect r = inner.adjusted(-1, -1, 1, 1);
        painter.setPen(QColor(kShade));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(QColor(kLight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }

    static void Panel(QPainter &painter, const QRect &r) {
        painter.fillRect(r, QColor(kPanel));
        Border(painter, r);
    }

    // Everything but the plot's contents, as a full redraw of the graph draws it.
    void DrawStaticParts(QPainter &painter, const Layout &layout) const {
        painter.fillRect(rect(), QColor(kPanel));
        Panel(painter, layout.plot);
        Panel(painter, layout.labels);
        Panel(painter, layout.legend);
        painter.setPen(Qt::black);
        const QString title = QStringLiteral("% Processor Utilization");
        const QRect titleBox = painter.boundingRect(layout.title, Qt::AlignCenter, title).adjusted(-1, 0, 1, 0);
        Border(painter, titleBox);
        painter.drawText(titleBox, Qt::AlignCenter, title);

        const int ax = layout.plot.left() - layout.unit / 2;
        for (int i = 0; i <= 10; ++i) {
            const int y = layout.LevelY(i);
            painter.setPen(QColor(kShade));
            painter.drawLine(ax - layout.unit, y, ax, y);
            painter.setPen(Qt::black);
            painter.drawText(QRect(layout.labels.left(), y - layout.th / 2, layout.labels.width(), layout.th),
                             Qt::AlignCenter, QString::number(10 * i));
        }
        painter.setPen(QColor(kShade));
        painter.drawLine(ax, layout.plot.top(), ax, layout.plot.bottom());

        const int slot = layout.plot.width() / series_, gap = slot / 8;
        const int top = layout.legend.top();
        for (int s = 0; s < series_; ++s) {
            const QRect cell(layout.plot.left() + slot * s, top, slot, layout.legend.height() - layout.th);
            const QString entry = QString::number(s + 1) + QStringLiteral(" - ");
            const QRect textBox = painter.boundingRect(cell, Qt::AlignCenter, entry);
            painter.setPen(Qt::black);
            painter.drawText(textBox, Qt::AlignCenter, entry);
            const QRect swatch(QPoint(textBox.right() + 1, textBox.top()),
                               QPoint(layout.plot.left() + slot * (s + 1) - gap, textBox.bottom()));
            painter.fillRect(swatch, QColor(kSeries[s]));
            Border(painter, swatch);
        }
        painter.setPen(Qt::black);
        painter.drawText(
            QRect(layout.legend.left(), layout.legend.bottom() - layout.th, layout.legend.width(), layout.th),
            Qt::AlignCenter, QStringLiteral("Processor"));
    }

    // The bands that meet the painted rectangle: background, one segment per
    // processor from its slot to the next, and the cursor at the newest slot.
    void DrawBands(QPainter &painter, const Layout &layout, const QRect &area) const {
        for (int b = 0; b < kBands; ++b) {
            const int x0 = layout.SlotX(b), x1 = b + 1 < kBands ? layout.SlotX(b + 1) - 1 : layout.plot.right();
            const QRect band(QPoint(x0, layout.plot.top()), QPoint(x1, layout.plot.bottom()));
            if (!band.intersects(area)) {
                continue;
            }
            painter.fillRect(band, QColor(kPanel));
            if (b == band_) {
                continue;
            }
            for (int s = 0; s < series_; ++s) {
                const int y0 = layout.plot.bottom() - layout.plot.height() * values_[s][b] / 100;
                const int y1 = layout.plot.bottom() - layout.plot.height() * values_[s][(b + 1) % kBands] / 100;
                painter.setPen(QColor(kSeries[s]));
                painter.drawLine(x0, y0, x1, y1);
            }
        }
        const QRect cursor(layout.SlotX(band_) + 1, layout.plot.top(), layout.CursorWidth(), layout.plot.height());
        Border(painter, cursor);
        painter.fillRect(cursor, QColor(kCursor));
    }

    // Made-up values that wander like a processor's load.
    int NextValue(int previous) {
        seed_ = seed_ * 1103515245u + 12345u;
        return std::clamp(previous + static_cast<int>((seed_ >> 16) % 41) - 20, 0, 100);
    }

    // Repaint the band the cursor leaves and the one it enters, as a line
    // graph's step after a sample does.
    void Step() {
        const int previous = band_;
        band_ = (band_ + 1) % kBands;
        if (text_) {
            for (int s = 0; s < series_; ++s) {
                values_[s][band_] = NextValue(values_[s][previous]);
            }
            const Layout layout(fontMetrics(), size());
            const int left = layout.SlotX(previous), right = layout.SlotX(band_) + layout.CursorWidth() + 2;
            update(QRect(QPoint(left, layout.plot.top() - 1),
                         QPoint(band_ == 0 ? layout.plot.right() : right, layout.plot.bottom() + 1)));
            if (band_ == 0) {
                update(QRect(layout.plot.left(), layout.plot.top() - 1, layout.CursorWidth() + 3,
                             layout.plot.height() + 2));
            }
            return;
        }
        const int left = BandLeft(previous);
        const int right = band_ == 0 ? width() : BandLeft(band_) + width() / 200 + 1;
        update(QRect(left, 0, right - left, height()));
        if (band_ == 0) {
            update(QRect(0, 0, width() / 200 + 1, height()));
        }
    }

    const bool text_;
    const int series_;
    QTimer timer_;
    int band_ = 0;
    unsigned seed_ = 1;
    std::array<std::array<int, kBands>, kMaxSeries> values_{};
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    const int first = text ? 2 : 1;
    const int intervalMs = argc > first ? std::atoi(argv[first]) : 150;
    FloorWindow window(intervalMs, text);
    // Placed and sized like the monitor's frame on the same screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int height = 33 * 12;
    window.setGeometry(screen.width() / 8, (screen.height() - height) / 2, screen.width() - screen.width() / 4, height);
    window.show();
    return QApplication::exec();
}
