// The longest time the window thread spends in one step while the help
// window shows a panel: the ShowPage call itself, then each round of Qt's
// events (layout and paint) until none is left. Panels of each shape are
// built at the reader's limits and beyond them, read through the reader, and
// shown on Qt's offscreen platform. Prints one line per shape; an argument
// runs only the shapes whose name contains it.
#include <QApplication>
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/help/help_window.h"
#include "host/help/library.h"
#include "host/help/limits.h"

namespace {

using host::help::kMaxLineBytes;
using host::help::kMaxPanelChars;
using host::help::kMaxPanelLines;
using host::help::kMaxParagraphLines;

struct Shape {
    std::string name;
    QByteArray body;  // the panel's text
};

QByteArray Words(qsizetype bytes) {
    QByteArray s;
    while (s.size() < bytes)
        s += "lorem ipsum dolor ";
    s.truncate(bytes);
    return s;
}

// The unit repeated as often as the panel limits allow (characters, lines,
// emphasis marks and table bars; the unit itself keeps to the paragraph
// limit).
QByteArray Fill(const QByteArray &unit) {
    const qsizetype unitLines = unit.count('\n');
    qsizetype unitMarks = 0, unitBars = 0;
    for (const QByteArray &line : unit.split('\n')) {
        for (char c : line)
            unitMarks += c == '*' || c == '_' || c == '`' || c == '~';
        if (line.trimmed().startsWith('|'))
            unitBars += line.count('|');
    }
    QByteArray s;
    qsizetype lines = 0, marks = 0, bars = 0;
    while (s.size() + unit.size() < static_cast<qsizetype>(kMaxPanelChars) && lines + unitLines < kMaxPanelLines &&
           marks + unitMarks <= host::help::kMaxEmphasisMarks && bars + unitBars <= host::help::kMaxTableBars) {
        s += unit;
        lines += unitLines;
        marks += unitMarks;
        bars += unitBars;
    }
    return s;
}

// A paragraph of `lines` lines of `width` bytes, then a blank line.
QByteArray Paragraph(int lines, qsizetype width) {
    QByteArray s;
    for (int i = 0; i < lines; ++i)
        s += Words(width) + "\n";
    return s + "\n";
}

QByteArray Repeated(qsizetype total, const QByteArray &unit) {
    QByteArray s;
    while (s.size() + unit.size() <= total)
        s += unit;
    return s;
}

// Milliseconds of the longest single step.
double LongestStep(host::help::HelpWindow &window, ULONG page) {
    QElapsedTimer t;
    t.start();
    window.ShowPage(page);
    window.show();
    double longest = static_cast<double>(t.nsecsElapsed()) / 1e6;
    for (int idle = 0; idle < 3;) {
        t.restart();
        const bool pending =
            QCoreApplication::instance()->thread()->eventDispatcher()->processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, static_cast<double>(t.nsecsElapsed()) / 1e6);
        idle = pending ? 0 : idle + 1;
    }
    return longest;
}

// Shows each panel of the library (and the index) and reports the worst.
void MeasureLibrary(const std::string &name, const QByteArray &bytes, qsizetype size) {
    const host::help::ParseResult result = host::help::ParseLibrary(bytes, "BENCH.HLP");
    if (!result.library) {
        std::printf("%-46s %8lld B  refused: %s\n", name.c_str(), static_cast<long long>(size), result.error.c_str());
        return;
    }
    host::help::HelpWindow window(QStringLiteral("Bench"), *result.library);
    LongestStep(window, host::help::kUsingHelpPanel);  // warm up fonts and the window
    double worst = 0;
    for (int i = 0; i < 3; ++i) {
        for (const auto &entry : result.library->panels) {
            window.ShowPage(host::help::kUsingHelpPanel);
            worst = std::max(worst, LongestStep(window, entry.first));
        }
        worst = std::max(worst, LongestStep(window, host::help::kIndexPage));
    }
    std::printf("%-46s %8lld B  longest step %7.2f ms\n", name.c_str(), static_cast<long long>(size), worst);
}

void Measure(const Shape &shape) {
    MeasureLibrary(shape.name, "@help-library 1\n@panel 1 Shape\n" + shape.body + "\n@end\n", shape.body.size());
}

// As many panels as allowed, each with a title at the limit.
QByteArray LargestIndex() {
    QByteArray bytes = "@help-library 1\n";
    for (size_t id = 1; id <= host::help::kMaxPanels; ++id) {
        bytes += "@panel " + QByteArray::number(static_cast<qulonglong>(id)) + " " +
                 Words(static_cast<qsizetype>(host::help::kMaxTitleChars)) + "\ntext\n";
    }
    return bytes + "@end\n";
}

}  // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELDRAKE_FONTS_CONF, 0);
    QApplication app(argc, argv);
    const QByteArray word(static_cast<qsizetype>(kMaxLineBytes), 'x');
    const Shape shapes[] = {
        {"one line at the line limit", Words(kMaxLineBytes)},
        {"one word at the line limit", word},
        {"a paragraph at the line-count limit", Paragraph(kMaxParagraphLines, 80)},
        {"limits: paragraphs of 20 lines", Fill(Paragraph(kMaxParagraphLines, 80))},
        {"limits: paragraphs of full lines", Fill(Paragraph(1, kMaxLineBytes))},
        {"limits: one-word paragraphs", Fill(word + "\n\n")},
        {"limits: lists of 20 items", Fill(Repeated(20 * 12, "- list item\n") + "\n")},
        {"limits: nested lists", Fill("- a\n  - b\n    - c\n      - d\n\n")},
        {"limits: deeply nested lists",
         Fill(Repeated(20 * 44, "                                          - d\n") + "\n")},
        {"limits: a table of 3 columns", "| a | b | c |\n|---|---|---|\n" + Repeated(18 * 14, "| x | y | z |\n")},
        {"limits: tables of 3 columns", Fill("| a | b | c |\n|---|---|---|\n| x | y | z |\n\n")},
        {"limits: a table of one row",
         Repeated(host::help::kMaxTableBars, "| x ") + "\n" + Repeated(host::help::kMaxTableBars, "|---") + "\n"},
        {"limits: block quotes", Fill("> > > > > > > > > > quoted\n\n")},
        {"limits: headings", Fill("# A heading\n\n")},
        {"limits: emphasis and links", Fill("*a* **b** `c` [d](panel:1) ~~e~~\n\n")},
        {"limits: dense emphasis", Fill(Repeated(100, "*a* ") + "\n\n")},
        {"limits: dense links", Fill(Repeated(100, "[a](panel:1)") + "\n\n")},
        {"limits: code blocks", Fill("```\n" + Repeated(18 * 10, "code line\n") + "```\n\n")},
        {"beyond: one line of 1 MiB", Words(1 << 20)},
        {"beyond: a paragraph of 300000 lines", Repeated(300000 * 6, "word\n")},
    };
    const char *only = argc > 1 ? argv[1] : nullptr;
    for (const Shape &shape : shapes) {
        if (only == nullptr || shape.name.find(only) != std::string::npos)
            Measure(shape);
    }
    if (only == nullptr)
        MeasureLibrary("limits: index of the most panels", LargestIndex(), LargestIndex().size());
    return 0;
}
