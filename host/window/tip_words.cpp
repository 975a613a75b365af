#include "host/window/tip_words.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace host::win {
namespace {

// Room on either side of a word's advance for glyphs that reach past it.
constexpr int PAD = 2;
// More words than this are dropped together and drawn again as they come.
constexpr size_t MAX_WORDS = 1024;

int Device(qreal logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

// A number ("42", "1.5") is kept digit by digit: the values and ages a tip
// shows are many numbers but few digits, and a face sets digits without
// kerning between them.
bool IsNumber(QStringView word) {
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit() || c == u'.' || c == u','; });
}

// Calls piece(text) for each kept piece of a word in order: the word, or
// each character of a number.
template <typename Piece>
void ForEachPiece(QStringView word, Piece piece) {
    if (!IsNumber(word)) {
        piece(word);
        return;
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
        piece(word.mid(i, 1));
    }
}

}  // namespace

void TipWords::Use(const QFont &font, QRgb text, QRgb ground, qreal ratio) {
    if (font == font_ && text == text_ && ground == ground_ && ratio == ratio_) {
        return;
    }
    font_ = font;
    text_ = text;
    ground_ = ground;
    ratio_ = ratio;
    words_.clear();
    const QFontMetricsF fm(font_);
    space_ = fm.horizontalAdvance(u' ');
    ascent_ = static_cast<int>(std::ceil(fm.ascent()));
    height_ = static_cast<int>(std::ceil(fm.height()));
    // The digits now, so that no renewal draws one.
    for (const QChar c : QStringLiteral("0123456789.,")) {
        Find(QStringView(&c, 1));
    }
}

const TipWords::Word &TipWords::Find(QStringView word) {
    const QString key = word.toString();
    if (auto it = words_.find(key); it != words_.end()) {
        return it->second;
    }
    if (words_.size() >= MAX_WORDS) {
        words_.clear();
    }
    Word w;
    w.advance = QFontMetricsF(font_).horizontalAdvance(key);
    const int width = static_cast<int>(std::ceil(w.advance)) + 2 * PAD;
    w.pels = QImage(Device(width, ratio_), Device(height_, ratio_), QImage::Format_RGB32);
    w.pels.setDevicePixelRatio(ratio_);
    w.pels.fill(ground_);
    {
        QPainter p(&w.pels);
        p.setFont(font_);
        p.setPen(QColor::fromRgb(text_));
        p.drawText(QPointF(PAD, ascent_), key);
    }
    return words_.emplace(key, std::move(w)).first->second;
}

qreal TipWords::Width(QStringView line) {
    qreal width = 0;
    bool first = true;
    for (const QStringView word : line.split(u' ')) {
        width += first ? 0 : space_;
        first = false;
        ForEachPiece(word, [&](QStringView piece) { width += Find(piece).advance; });
    }
    return width;
}

// The word's pels other than the ground, so that the room a word keeps on
// its sides never covers its neighbours.
void TipWords::Copy(QImage &store, const Word &w, int x0, int y0) const {
    const int rows = std::min(w.pels.height(), store.height() - y0);
    const int left = std::max(0, -x0), right = std::min(w.pels.width(), store.width() - x0);
    for (int r = std::max(0, -y0); r < rows; ++r) {
        const auto *from = reinterpret_cast<const QRgb *>(w.pels.constScanLine(r));
        auto *to = reinterpret_cast<QRgb *>(store.scanLine(y0 + r)) + x0;
        for (int c = left; c < right; ++c) {
            if (from[c] != ground_) {
                to[c] = from[c];
            }
        }
    }
}

void TipWords::Draw(QImage &store, qreal x, int top, QStringView line) {
    const int y0 = Device(top, ratio_);
    bool first = true;
    for (const QStringView word : line.split(u' ')) {
        x += first ? 0 : space_;
        first = false;
        ForEachPiece(word, [&](QStringView piece) {
            const Word &w = Find(piece);
            Copy(store, w, Device(x - PAD, ratio_), y0);
            x += w.advance;
        });
    }
}

}  // namespace host::win
