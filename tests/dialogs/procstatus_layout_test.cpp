// The processor status list's columns stand under their headings, as a
// person sees them: the ink of each heading and of the texts below it,
// read from the dialog's picture, for the dialog font in several sizes and
// faces. The same cases run again on a 144 DPI screen (ctest
// dialogs_144dpi).
#include <QImage>
#include <cmath>
#include <QListWidget>
#include <QWidget>

#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "resources/resources.h"

namespace {

struct Span {
    double left, right;  // pels of the dialog, the right edge exclusive
    double Centre() const { return (left + right) / 2; }
};

// The runs of columns in area (pels of the dialog) that hold ink: pels
// unlike the area's commonest colour. Runs closer than gap pels are one.
std::vector<Span> InkRuns(const QImage &shot, const QRect &area, double gap) {
    // The device pixels wholly inside the area, also at a fractional ratio.
    const double ratio = shot.devicePixelRatio();
    const QRect pixels(
        QPoint(static_cast<int>(std::ceil(area.left() * ratio)), static_cast<int>(std::ceil(area.top() * ratio))),
        QPoint(static_cast<int>(std::floor((area.right() + 1) * ratio)) - 1,
               static_cast<int>(std::floor((area.bottom() + 1) * ratio)) - 1));
    std::map<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            counts[shot.pixel(x, y)]++;
        }
    }
    const QColor background(
        std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })->first);
    auto inked = [&](int x) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const QColor c(shot.pixel(x, y));
            const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d > 160) {
                return true;
            }
        }
        return false;
    };
    std::vector<Span> runs;
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
        if (!inked(x)) {
            continue;
        }
        const double left = x / ratio, right = (x + 1) / ratio;
        if (!runs.empty() && left - runs.back().right <= gap) {
            runs.back().right = right;
        } else {
            runs.push_back({left, right});
        }
    }
    return runs;
}

QRect InDialog(const QWidget *w, const QRect &r) { return QRect(w->mapTo(w->window(), r.topLeft()), r.size()); }

// The first and the last word of list entry row, as drawn.
std::pair<Span, Span> EntryWords(const QImage &shot, const QListWidget *list, int row) {
    const QRect item = list->visualItemRect(list->item(row)).adjusted(0, 1, 0, -1);  // not the rows beside
    const double wordGap = 3.0 * list->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const std::vector<Span> runs = InkRuns(shot, InDialog(list->viewport(), item), wordGap);
    EXPECT_EQ(runs.size(), 2u) << "row " << row;
    return runs.size() >= 2 ? std::pair{runs.front(), runs.back()} : std::pair{Span{}, Span{}};
}

Span HeadingInk(const QImage &shot, HWND dialog, ULONG id) {
    const QWidget *heading = host::test::WidgetOf(WinWindowFromID(dialog, id));
    const std::vector<Span> runs = InkRuns(shot, InDialog(heading, heading->rect()), 1e9);
    EXPECT_EQ(runs.size(), 1u) << "heading " << id;
    return runs.empty() ? Span{} : runs.front();
}

// A value stands under its heading when its middle lies within the
// heading's ink.
void ExpectUnder(const Span &value, const Span &heading, const std::string &what) {
    EXPECT_GE(value.Centre(), heading.left) << what << " from " << value.left << " to " << value.right
                                            << ", heading from " << heading.left << " to " << heading.right;
    EXPECT_LE(value.Centre(), heading.right) << what << " from " << value.left << " to " << value.right
                                             << ", heading from " << heading.left << " to " << heading.right;
}

class ProcStatusLayoutTest : public DialogsTest, public testing::WithParamInterface<const char *> {
protected:
    // The program's module with the status dialog in another font.
    void SetUp() override {
        DialogsTest::SetUp();
        tmpl_ = *HostFindDialog(IDD_PROCSTATUS);
        tmpl_.fontNameSize = GetParam();
        dialogs_[0] = &tmpl_;
        module_ = veldrakeModule;
        module_.dialogs = dialogs_;
        module_.dialogCount = 1;
        HostBindModule(&module_);
    }
    void TearDown() override {
        HostBindModule(&veldrakeModule);
        DialogsTest::TearDown();
    }

    DLGTEMPLATE tmpl_{};
    const DLGTEMPLATE *dialogs_[1] = {};
    RESOURCEMODULE module_{};
};

TEST_P(ProcStatusLayoutTest, EveryColumnStandsUnderItsHeading) {
    SetProcessors({1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    Run(ProcStatusDlgProc, IDD_PROCSTATUS, frame_, nullptr, [](HWND d) {
        QWidget *top = host::test::WidgetOf(d);
        const auto *list = qobject_cast<const QListWidget *>(host::test::WidgetOf(WinWindowFromID(d, IDC_CPULIST)));
        ASSERT_NE(list, nullptr);
        const QImage shot = top->grab().toImage();
        const Span processors = HeadingInk(shot, d, IDC_CPUHEADING);
        const Span status = HeadingInk(shot, d, IDC_STATUSHEADING);
        // Row 0 is highlighted; rows 1 (OFFLINE) and 2 (ONLINE) are not.
        for (int row : {1, 2}) {
            const auto [cpu, state] = EntryWords(shot, list, row);
            ExpectUnder(cpu, processors, "CPU " + std::to_string(row + 1));
            ExpectUnder(state, status, row == 1 ? "OFFLINE" : "ONLINE");
        }
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

// The template's font, larger and smaller sizes, and the faces a dialog
// font may name (fixed-pitch, serif, and one that is not installed).
INSTANTIATE_TEST_SUITE_P(Fonts, ProcStatusLayoutTest,
                         testing::Values("9.OmblekSans", "6.OmblekSans", "14.OmblekSans", "20.OmblekSans", "10.Courier",
                                         "12.Tms Rmn", "11.Helv"));

}  // namespace
