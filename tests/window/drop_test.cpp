// Colour and font drops on the client: the presentation parameter they set,
// Ctrl for the foreground, and the pointer read at the drop point.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include "fixture.h"

namespace wintest {
namespace {

class DropTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_ = CreateShownWindow(100, 150, 400, 300);
    }
    // Drags mime onto client pel (x, y) (application coordinates) and drops
    // it there, as a drag from a colour picker arrives: Qt delivers the drop
    // only to a widget that accepted the drag's entry.
    bool DropAt(QMimeData &mime, LONG x, LONG y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget *client = host::test::WidgetOf(w_.client);
        RECTL rcl{};
        WinQueryWindowRect(w_.client, &rcl);
        const QPoint at(x, rcl.yTop - 1 - y);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(client, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(client, &drop);
        return drop.isAccepted();
    }
    LONG Own(ULONG id) {
        LONG value = -1;
        return WinQueryPresParam(w_.client, id, 0, nullptr, 4, &value, QPF_NOINHERIT) == 4 ? value : -1;
    }
    StdWindow w_;
};

TEST_F(DropTest, ColourSetsTheBackgroundOrWithCtrlTheForeground) {
    QMimeData picker;
    picker.setColorData(QColor(0x12, 0x34, 0x56));
    host::test::StartRecording();
    EXPECT_TRUE(DropAt(picker, 30, 40));
    const auto seen = Only(host::test::StopRecording(), {WM_PRESPARAMCHANGED});
    ExpectSequence(seen, {{w_.client, WM_PRESPARAMCHANGED, true}});
    EXPECT_EQ(Own(PP_BACKGROUNDCOLOR), 0x123456);
    EXPECT_EQ(pointerAtChange.x, 30) << "the pointer reads as the drop point";
    EXPECT_EQ(pointerAtChange.y, 40);

    QMimeData text;
    text.setText(QStringLiteral("#ff8000"));
    EXPECT_TRUE(DropAt(text, 5, 6, Qt::ControlModifier));
    EXPECT_EQ(Own(PP_FOREGROUNDCOLOR), 0xFF8000);
    EXPECT_EQ(Own(PP_BACKGROUNDCOLOR), 0x123456);
}

TEST_F(DropTest, FontTextSetsTheFontAndOtherTextIsRefused) {
    QMimeData font;
    font.setText(QStringLiteral("10.Helv"));
    EXPECT_TRUE(DropAt(font, 1, 1));
    char value[16] = {};
    EXPECT_EQ(WinQueryPresParam(w_.client, PP_FONTNAMESIZE, 0, nullptr, sizeof value, value, QPF_NOINHERIT), 8u);
    EXPECT_STREQ(value, "10.Helv");
    host::test::StartRecording();
    for (const char *junk : {"red", "hello world", "#12", ""}) {
        QMimeData other;
        other.setText(QString::fromLatin1(junk));
        EXPECT_FALSE(DropAt(other, 1, 1)) << junk;
    }
    EXPECT_TRUE(Only(host::test::StopRecording(), {WM_PRESPARAMCHANGED}).empty());
}

}  // namespace
}  // namespace wintest
