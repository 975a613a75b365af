// What a person checks when a dialog opens, on the offscreen platform at
// 96 DPI: every control lies inside the dialog, no two overlap, and no text
// is cut off, in its control's own font. With VELDRAKE_DIALOG_SHOTS set to
// a folder, each dialog's picture is saved there to be looked at.
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <cstdlib>

#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"

namespace {

// A dialog's child window as PM and Qt each know it. The text is the raw window text, so a '~'
// before a mnemonic letter is still in it, and it is cut at 255 bytes by the buffer in ControlsOf.
struct Control {
    HWND hwnd;
    QWidget *widget;
    std::string text;
};

std::vector<Control> ControlsOf(HWND dialog) {
    std::vector<Control> controls;
    // The walk goes from the topmost child down the z-order until no sibling is left, so the
    // control numbers in CheckLooks' messages count in that order.
    for (HWND h = WinQueryWindow(dialog, QW_TOP); h != 0; h = WinQueryWindow(h, QW_NEXT)) {
        char text[256] = "";
        WinQueryWindowText(h, sizeof text, text);
        controls.push_back({h, host::test::WidgetOf(h), text});
    }
    return controls;
}

// The text as drawn: '~' only marks the mnemonic and takes no width, so "~Help" is measured as
// "Help".
QString Shown(const std::string &text) { return QString::fromUtf8(text.c_str()).remove(QLatin1Char('~')); }

// Lists and entry fields have their own measures and return early. What is left is judged by its
// window text, which has to fit on a single line.
void ExpectTextFits(const Control &c) {
    const QFontMetrics m(c.widget->font());
    const QRect r = c.widget->rect();
    if (const auto *list = qobject_cast<QListWidget *>(c.widget)) {
        for (int i = 0; i < list->count(); ++i) {
            // The viewport is narrower than the list widget by the frame and any scroll bar beside
            // it, so an entry that runs under the scroll bar fails.
            EXPECT_LE(m.horizontalAdvance(list->item(i)->text()), list->viewport()->width())
                << list->item(i)->text().toStdString();
        }
        EXPECT_GE(list->viewport()->height(), m.height() * 2) << "at least two items show";
        return;
    }
    if (const auto *field = qobject_cast<QLineEdit *>(c.widget)) {
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        EXPECT_GE(r.height(), m.height() + 2 * frame) << "a line of text fits the field";
        // The frame counts on both sides, and 4 more pels are asked for beyond the digits.
        EXPECT_LE(m.horizontalAdvance(QStringLiteral("32767")) + 2 * frame + 4, r.width()) << "five digits fit";
        return;
    }
    // The cast matters: where plain char is signed, the byte 0xFF reads as -1 and would never
    // equal 0xFF.
    if (c.text.empty() || static_cast<unsigned char>(c.text[0]) == 0xFF) {
        return;  // a rule or an icon
    }
    // Only a push button has to keep space free on both sides of its text; other controls may use
    // their full width.
    const int margin = qobject_cast<QPushButton *>(c.widget) != nullptr
                           ? 2 * c.widget->style()->pixelMetric(QStyle::PM_ButtonMargin)
                           : 0;
    EXPECT_LE(m.horizontalAdvance(Shown(c.text)) + margin, r.width()) << c.text;
    EXPECT_LE(m.height(), r.height()) << c.text;
}

// The dialog, and the whole screen (on a real display: with the window
// manager's frame around the dialog).
void SaveShot(const QImage &shot, ULONG id) {
    // With the variable unset or empty the function does nothing, so ordinary runs do not pay for
    // the wait below.
    if (const char *dir = std::getenv("VELDRAKE_DIALOG_SHOTS"); dir != nullptr && *dir != '\0') {
        const QDir folder(QString::fromUtf8(dir));
        QElapsedTimer settle;
        settle.start();
        // The dialog's picture was already taken by the caller; the wait is for the screen
        // picture, giving the window time to appear there. The condition turns true after 300 ms,
        // well before the limit of 1000.
        host::test::ProcessEventsUntil([&] { return settle.elapsed() > 300; }, 1000);
        shot.save(folder.filePath(QStringLiteral("dialog-%1.png").arg(id)));
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder.filePath(QStringLiteral("screen-%1.png").arg(id)));
    }
}

// The id is used only in the pictures' file names. A failed ASSERT here leaves just this function,
// so the calling driver still goes on to close its dialog.
void CheckLooks(HWND dialog, ULONG id) {
    QWidget *top = host::test::WidgetOf(dialog);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->logicalDpiY(), 96);
    const QImage shot = top->grab().toImage();
    // Saved ahead of the control checks, so a dialog that fails them still leaves its picture.
    SaveShot(shot, id);
    const std::vector<Control> controls = ControlsOf(dialog);
    ASSERT_FALSE(controls.empty());
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control &c = controls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + " \"" + c.text + "\"");
        ASSERT_NE(c.widget, nullptr);
        EXPECT_TRUE(c.widget->isVisible());
        // geometry() is in the parent's coordinates, so it compares with the dialog's own
        // rectangle for controls that are its direct children.
        EXPECT_TRUE(top->rect().contains(c.widget->geometry())) << "inside the dialog";
        // Starting at i + 1 tests each pair once and never a control with itself. Controls that
        // merely touch pass: columns 0 to 9 and 10 to 19 share no pel.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(c.widget->geometry().intersects(controls[j].widget->geometry()))
                << "overlaps control " << j + 1 << " \"" << controls[j].text << "\"";
        }
        ExpectTextFits(c);
    }
}

class AppearanceTest : public DialogsTest {};

TEST_F(AppearanceTest, ProcessorStatusDialog) {
    std::vector<ULONG> status(16, 1);
    // Processor 3 is offline, so the list holds both status texts and the column check below has
    // two different rows to compare.
    status[2] = 0;
    SetProcessors(status);
    Run(ProcStatusDlgProc, IDD_PROCSTATUS, frame_, nullptr, [](HWND d) {
        CheckLooks(d, IDD_PROCSTATUS);
        // The status texts stand in one column in the fixed-pitch face.
        const auto *list = qobject_cast<QListWidget *>(host::test::WidgetOf(WinWindowFromID(d, IDC_CPULIST)));
        const QFontMetrics m(list->font());
        // The first 33 characters of row 0 end just before ONLINE, while those of row 2 take in
        // the O of OFFLINE, which is one letter longer. The widths agree only if a blank is as
        // wide as a letter.
        EXPECT_EQ(m.horizontalAdvance(list->item(0)->text().left(33)),
                  m.horizontalAdvance(list->item(2)->text().left(33)));
        EXPECT_EQ(m.horizontalAdvance(QStringLiteral("i")), m.horizontalAdvance(QStringLiteral("W")));
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

// Above 16 processors the dialog has grown and its heading is longer: it
// still passes the same look.
TEST_F(AppearanceTest, ProcessorStatusDialogOfManyProcessors) {
    if (MAX_CPUS < 8192) {
        GTEST_SKIP() << "built for " << MAX_CPUS << " processors";
    }
    // A low screen keeps the grown dialog small: at 7/8 of the height it may reach 612 pels, far
    // too few for 8192 entries, so the look is checked with a list that has to scroll.
    host::test::OverrideSysValue(SV_CYSCREEN, 700);
    SetProcessors(std::vector<ULONG>(8192, 1));
    Run(ProcStatusDlgProc, IDD_PROCSTATUS, frame_, nullptr, [](HWND d) {
        // The added 10000 gives this picture its own file name; with the plain id it would replace
        // the one of the 16-processor dialog.
        CheckLooks(d, IDD_PROCSTATUS + 10000);
        host::test::PressKey(d, Qt::Key_Escape);
    });
    // DialogsTest::TearDown does not clear the overrides itself, so without this line the height
    // of 700 could carry over into later tests.
    host::test::ClearSysValueOverrides();
}

TEST_F(AppearanceTest, SampleRateDialog) {
    Run(SampleRateDlgProc, IDD_SAMPLERATE, client_, nullptr, [](HWND d) {
        CheckLooks(d, IDD_SAMPLERATE);
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

TEST_F(AppearanceTest, GraphColorDialog) {
    // The dialog gets the address of this local, which stays valid because Run returns only after
    // the dialog has ended.
    USHORT command = IDM_CPUCOLOR + 3;
    Run(GraphColorDlgProc, IDD_GRAPHCOLOR, client_, &command, [](HWND d) {
        CheckLooks(d, IDD_GRAPHCOLOR);
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

TEST_F(AppearanceTest, ProductInformationDialogShowsItsIcon) {
    Run(ProductInfoDlgProc, IDD_PRODUCTINFO, frame_, nullptr, [](HWND d) {
        CheckLooks(d, IDD_PRODUCTINFO);
        QWidget *icon = host::test::WidgetOf(WinWindowFromID(d, 306));
        const QImage pels = icon->grab().toImage();
        const QRgb background = host::test::WidgetOf(d)->palette().window().color().rgb();
        int drawn = 0;
        for (int y = 0; y < pels.height(); ++y) {
            for (int x = 0; x < pels.width(); ++x) {
                drawn += pels.pixel(x, y) != background;
            }
        }
        // ExpectTextFits passes over icons, so the pels are counted here. More than a quarter must
        // differ from the dialog's background: for a 32 by 32 control that is at least 257 of
        // 1024.
        EXPECT_GT(drawn, pels.width() * pels.height() / 4) << "the icon is drawn";
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

}  // namespace
