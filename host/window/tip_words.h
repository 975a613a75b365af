// The words of a tip's lines, each laid out and drawn once on the panel's
// colour and kept: a line that changed is measured and drawn by copying its
// words' pels, with no text laid out again. A tip's lines change in their
// numbers, whose digits are kept one by one, and their other words come
// back, so a renewal costs a few copies; laying text out once a second,
// when the text code has left the processor's caches, costs many times
// that (about 0.1 ms for a line on this kind of machine).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringView>
#include <unordered_map>

namespace host::win {

class TipWords {
public:
    // Words drawn in this font and colour on this ground at this ratio; the
    // kept words go when any of them differs from before.
    void Use(const QFont &font, QRgb text, QRgb ground, qreal ratio);
    // The line's advance in logical pels: its words' and the spaces'.
    qreal Width(QStringView line);
    // Draws the line with the left end of its base line's box at (x, top)
    // (logical pels) into store, a Format_RGB32 image of the same ratio
    // whose pels under the line are the ground.
    void Draw(QImage &store, qreal x, int top, QStringView line);

private:
    struct Word {
        QImage pels;  // device pels, the ground where the word leaves it
        qreal advance = 0;
    };
    const Word &Find(QStringView word);
    void Copy(QImage &store, const Word &w, int x0, int y0) const;

    QFont font_;
    QRgb text_ = 0, ground_ = 0;
    qreal ratio_ = 0;
    qreal space_ = 0;
    int ascent_ = 0, height_ = 0;
    std::unordered_map<QString, Word> words_;
};

}  // namespace host::win
