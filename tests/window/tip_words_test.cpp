// A tip's lines drawn from kept words are the lines Qt draws: with the
// tests' face, whose advances are whole pels, the same width and the same
// pels, at ratios 1 and 2, for words, numbers kept digit by digit and runs
// of spaces.
#include <QFontMetricsF>
#include <QPainter>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>

#include "host/window/tip_words.h"

namespace {

constexpr QRgb GROUND = 0xFFFFFFDC, TEXT = 0xFF000000;
constexpr int LEFT = 4;

QImage Blank(QSize logical, qreal ratio) {
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(GROUND);
    return image;
}

int InkOf(const QImage &image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += image.pixel(x, y) != GROUND ? 1 : 0;
        }
    }
    return ink;
}

TEST(TipWordsTest, ALineFromKeptWordsIsTheLineQtDraws) {
    const QFont font = QToolTip::font();
    const QFontMetricsF fm(font);
    const struct {
        const char *line;
        qreal ratio;
    } cases[] = {
        {"CPU 1 \u2014 cpu0", 1.0},
        {"42 %, 1.5 s ago", 1.0},
        {"Newest: 100 %", 1.0},
        {"Average of 15 processors", 1.0},
        {"1000 %, 10.00 s", 1.0},  // digits side by side
        {"ab  cd", 1.0},  // two spaces
        {"7 %, 450 ms ago", 2.0},
        {"CPU 12 \u2014 cpu11", 2.0},
    };
    host::win::TipWords words;
    for (const auto &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        words.Use(font, TEXT, GROUND, c.ratio);
        const qreal width = words.Width(line);
        EXPECT_DOUBLE_EQ(width, fm.horizontalAdvance(line)) << c.line;

        const QSize size(static_cast<int>(std::ceil(width)) + 2 * LEFT, static_cast<int>(std::ceil(fm.height())));
        QImage kept = Blank(size, c.ratio);
        words.Draw(kept, LEFT, 0, line);
        QImage qt = Blank(size, c.ratio);
        {
            QPainter p(&qt);
            p.setFont(font);
            p.setPen(QColor::fromRgb(TEXT));
            p.drawText(QPointF(LEFT, std::ceil(fm.ascent())), line);
        }
        ASSERT_GT(InkOf(qt), 0) << c.line;
        EXPECT_TRUE(kept == qt) << c.line << ": " << InkOf(kept) << " pels of ink against Qt's " << InkOf(qt);
    }
}

// Only the ink is copied: the room each word keeps on its sides, which
// overlaps its neighbours', leaves the pels under it as they were.
TEST(TipWordsTest, ALineChangesOnlyThePelsOfItsInk) {
    constexpr QRgb UNDER = 0xFF00C000;
    const QFont font = QToolTip::font();
    const QFontMetricsF fm(font);
    const QString line = QStringLiteral("1000 %, 4.5 s ago");
    host::win::TipWords words;
    words.Use(font, TEXT, GROUND, 1.0);
    const QSize size(static_cast<int>(std::ceil(words.Width(line))) + 2 * LEFT,
                     static_cast<int>(std::ceil(fm.height())));
    QImage kept = Blank(size, 1.0);
    kept.fill(UNDER);
    words.Draw(kept, LEFT, 0, line);
    QImage qt = Blank(size, 1.0);
    {
        QPainter p(&qt);
        p.setFont(font);
        p.setPen(QColor::fromRgb(TEXT));
        p.drawText(QPointF(LEFT, std::ceil(fm.ascent())), line);
    }
    int wrong = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb want = qt.pixel(x, y) == GROUND ? UNDER : qt.pixel(x, y);
            wrong += kept.pixel(x, y) == want ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(TipWordsTest, ALineReachingPastTheStoreIsCutAtItsEdges) {
    host::win::TipWords words;
    words.Use(QToolTip::font(), TEXT, GROUND, 1.0);
    QImage small = Blank(QSize(20, 8), 1.0);
    words.Draw(small, -6, -3, QStringLiteral("Newest: 100 %"));
    EXPECT_GT(InkOf(small), 0);
}

}  // namespace
