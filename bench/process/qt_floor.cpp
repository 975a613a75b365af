// The floor of any Qt monitor: a window of the monitor's size that repaints
// one band every 150 ms and does nothing else. It samples nothing and draws
// no text; whatever a real monitor costs beyond this is its own work.
//
//     qt_floor [interval-ms]
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <cstdlib>

namespace {

constexpr int kBands = 100;

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(int intervalMs) {
        setWindowTitle(QStringLiteral("Qt floor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start(intervalMs);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0xCC, 0xCC, 0xCC));
        const QRect cursor(BandLeft(band_), 0, std::max(1, width() / 200), height());
        painter.fillRect(cursor.intersected(event->rect()), QColor(0xFF, 0x00, 0x00));
    }

private:
    int BandLeft(int band) const { return width() * band / kBands; }

    // Repaint the band the cursor leaves and the one it enters, as a line
    // graph's step after a sample does.
    void Step() {
        const int previous = band_;
        band_ = (band_ + 1) % kBands;
        const int left = BandLeft(previous);
        const int right = band_ == 0 ? width() : BandLeft(band_) + width() / 200 + 1;
        update(QRect(left, 0, right - left, height()));
        if (band_ == 0) {
            update(QRect(0, 0, width() / 200 + 1, height()));
        }
    }

    QTimer timer_;
    int band_ = 0;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int intervalMs = argc > 1 ? std::atoi(argv[1]) : 150;
    FloorWindow window(intervalMs);
    // Placed and sized like the monitor's frame on the same screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int height = 33 * 12;
    window.setGeometry(screen.width() / 8, (screen.height() - height) / 2, screen.width() - screen.width() / 4,
                       height);
    window.show();
    return QApplication::exec();
}
