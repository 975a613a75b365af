// Colour and font drops on the client: what is taken at drag-enter and what
// is refused there, the presentation parameter a drop sets, Ctrl for the
// foreground, the pointer read at the drop point, and the font a dropped
// face gives.
#include <QApplication>
#include <QDropEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <functional>

#include "fixture.h"
#include "host/window/surface.h"

namespace wintest {
namespace {

class DropTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_ = CreateShownWindow(100, 150, 400, 300);
    }
    QPoint ToQt(LONG x, LONG y) {
        RECTL rcl{};
        WinQueryWindowRect(w_.client, &rcl);
        return {x, rcl.yTop - 1 - y};
    }
    // Whether the client takes the drag when it enters at client pel (x, y).
    bool Enter(QMimeData &mime, LONG x = 1, LONG y = 1) {
        QDragEnterEvent enter(ToQt(x, y), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host::test::WidgetOf(w_.client), &enter);
        return enter.isAccepted();
    }
    // Drags mime onto client pel (x, y) (application coordinates) and drops
    // it there, as a drag from a colour picker arrives: Qt delivers the drop
    // only to a widget that accepted the drag's entry.
    bool DropAt(QMimeData &mime, LONG x, LONG y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (!Enter(mime, x, y)) {
            return false;
        }
        QDropEvent drop(ToQt(x, y), Qt::CopyAction, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(host::test::WidgetOf(w_.client), &drop);
        return drop.isAccepted();
    }
    LONG Own(ULONG id) {
        LONG value = -1;
        return WinQueryPresParam(w_.client, id, 0, nullptr, 4, &value, QPF_NOINHERIT) == 4 ? value : -1;
    }
    std::string OwnFont() {
        char value[64] = {};
        return WinQueryPresParam(w_.client, PP_FONTNAMESIZE, 0, nullptr, sizeof value, value, QPF_NOINHERIT) > 0
                   ? std::string(value)
                   : std::string("(none)");
    }
    StdWindow w_;
};

void Text(QMimeData &m, const char *text) { m.setText(QString::fromUtf8(text)); }

// application/x-color as GTK (and Qt between programs) sends it: four
// 16-bit words in host byte order.
QByteArray ColourWords(quint16 r, quint16 g, quint16 b, quint16 a) {
    const quint16 words[4] = {r, g, b, a};
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words);
}

TEST_F(DropTest, ColoursTakenAtDragEnterSetTheBackground) {
    struct Row {
        const char *name;
        std::function<void(QMimeData &)> fill;
        LONG rgb;
    };
    const Row rows[] = {
        {"Qt colour picker", [](QMimeData &m) { m.setColorData(QColor(0x12, 0x34, 0x56)); }, 0x123456},
        {"GTK colour picker",
         [](QMimeData &m) {
             m.setData(QStringLiteral("application/x-color"), ColourWords(0xA0A0, 0xB1B1, 0xC2C2, 0xFFFF));
         },
         0xA0B1C2},
        {"#rrggbb text", [](QMimeData &m) { Text(m, "#ff8000"); }, 0xFF8000},
        {"upper case, blanks around", [](QMimeData &m) { Text(m, "  #0A0B0C\n"); }, 0x0A0B0C},
        {"colour wins over its text",
         [](QMimeData &m) {
             m.setColorData(QColor(0x01, 0x02, 0x03));
             Text(m, "10.Helv");
         },
         0x010203},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData mime;
        row.fill(mime);
        host::test::StartRecording();
        EXPECT_TRUE(DropAt(mime, 30, 40));
        ExpectSequence(Only(host::test::StopRecording(), {WM_PRESPARAMCHANGED}),
                       {{w_.client, WM_PRESPARAMCHANGED, true}});
        EXPECT_EQ(Own(PP_BACKGROUNDCOLOR), row.rgb);
        EXPECT_EQ(pointerAtChange.x, 30) << "the pointer reads as the drop point";
        EXPECT_EQ(pointerAtChange.y, 40);
    }
    EXPECT_EQ(Own(PP_FOREGROUNDCOLOR), -1) << "without Ctrl the foreground stays unset";
}

TEST_F(DropTest, CtrlDropsTheForegroundColour) {
    QMimeData text;
    Text(text, "#ff8000");
    EXPECT_TRUE(DropAt(text, 5, 6, Qt::ControlModifier));
    EXPECT_EQ(Own(PP_FOREGROUNDCOLOR), 0xFF8000);
    EXPECT_EQ(Own(PP_BACKGROUNDCOLOR), -1);
    EXPECT_EQ(pointerAtChange.x, 5);
}

TEST_F(DropTest, FontTextSetsTheFontOfAFaceAtASensibleSize) {
    struct Row {
        const char *dropped;
        const char *stored;
    };
    const Row rows[] = {
        {"10.Helv", "10.Helv"},
        {"4.Helv", "4.Helv"},  // the smallest size taken
        {"72.Helv", "72.Helv"},  // the largest
        {" 12.DejaVu Serif\n", "12.DejaVu Serif"},
        {"08.Courier", "8.Courier"},
        {"9.Ärial", "9.Ärial"},  // a face may start with any letter
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.dropped);
        QMimeData mime;
        Text(mime, row.dropped);
        EXPECT_TRUE(DropAt(mime, 1, 1));
        EXPECT_EQ(OwnFont(), row.stored);
    }
}

TEST_F(DropTest, AnythingElseIsRefusedAtDragEnterAndChangesNothing) {
    const char *texts[] = {
        "1.5",
        "3.14 is pi",
        "3.Helv",
        "73.Helv",
        "1000.Helv",
        "-8.Helv",
        "+8.Helv",
        ".Helv",
        "10.",
        "10.5.Helv",
        "10. Helv",
        "10 .Helv",
        "10.Helv\nsecond line",
        "10.\tHelv",
        "Helv.10",
        "red",
        "ff8000",
        "#fff",
        "#ff80001",
        "#ff800g",
        "#ff8000 extra",
        "hello world",
        "",
        "   ",
    };
    host::test::StartRecording();
    for (const char *text : texts) {
        QMimeData mime;
        Text(mime, text);
        EXPECT_FALSE(Enter(mime)) << '"' << text << '"';
    }
    QMimeData shortColour;
    shortColour.setData(QStringLiteral("application/x-color"), QByteArray("\x01\x02\x03", 3));
    EXPECT_FALSE(Enter(shortColour)) << "a colour payload that is not four words";
    QMimeData files;
    files.setUrls({QUrl(QStringLiteral("file:///tmp/picture.png"))});
    EXPECT_FALSE(Enter(files));
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    EXPECT_FALSE(Enter(image));
    EXPECT_TRUE(Only(host::test::StopRecording(), {WM_PRESPARAMCHANGED}).empty());
    EXPECT_EQ(Own(PP_BACKGROUNDCOLOR), -1);
    EXPECT_EQ(OwnFont(), "(none)");
}

// With the tests' fonts (DejaVu only): an installed face is used, the
// old bitmap face names map to generic families, and an unknown face is the
// sans-serif face, which has the glyphs (no boxes).
TEST_F(DropTest, ADroppedFaceIsThatFontOrTheDesktopSansSerif) {
    struct Row {
        const char *dropped;
        const char *family;
    };
    const Row rows[] = {
        {"12.DejaVu Serif", "DejaVu Serif"}, {"12.dejavu sans mono", "DejaVu Sans Mono"}, {"12.Helv", "DejaVu Sans"},
        {"12.Courier", "DejaVu Sans Mono"},  {"12.No Such Face", "DejaVu Sans"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.dropped);
        QMimeData mime;
        Text(mime, row.dropped);
        ASSERT_TRUE(DropAt(mime, 1, 1));
        const QFont font = host::WindowFont(w_.client);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(row.family));
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.0);
        const QFontMetrics metrics(font);
        for (char32_t c : U"Average 0123456789%") {
            EXPECT_TRUE(c == 0 || metrics.inFontUcs4(c)) << "no glyph for U+" << std::hex << unsigned(c);
        }
    }
}

}  // namespace
}  // namespace wintest
