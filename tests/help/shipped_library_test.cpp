// The library the program ships: every panel the program and its help
// tables name exists, and every link in it leads to a panel.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdlib>

#include "help_fixture.h"
#include "host/help/library.h"

namespace {

struct NamedPanel {
    USHORT id;
    const char *namedBy;
};

// Panels named through the help subtable, the help table's extended help,
// the dialogs' help commands and the client's keys-help answer.
constexpr NamedPanel kNamedPanels[] = {
    {1000, "Bar"},
    {1010, "Line"},
    {1030, "Status and the status dialog"},
    {1040, "Options"},
    {1061, "Graph Mode / Processor Time"},
    {1062, "Horizontal Labels"},
    {1064, "Vertical Labels"},
    {1066, "Freeze Screen"},
    {1068, "Grid"},
    {1070, "Sample Rate and its dialog"},
    {1100, "Background Color"},
    {1200, "Processor Graph Color"},
    {4110, "a background colour"},
    {4210, "a processor colour entry"},
    {4310, "the CPU COLOR dialog"},
    {6000, "keys help"},
    {9000, "extended help"},
    {9100, "the product information dialog"},
};

TEST(ShippedHelpLibrary, ParsesWithoutError) {
    const auto result = host::help::ParseLibrary(helptest::ShippedLibraryBytes(), "veldrake.help");
    EXPECT_TRUE(result.library) << result.error;
}

TEST(ShippedHelpLibrary, HasEveryNamedPanelWithTitleAndText) {
    const host::help::Library library = helptest::ShippedLibrary();
    for (const NamedPanel &named : kNamedPanels) {
        SCOPED_TRACE(named.namedBy);
        auto it = library.panels.find(named.id);
        ASSERT_NE(it, library.panels.end()) << "panel " << named.id << " is missing";
        EXPECT_FALSE(it->second.title.isEmpty());
        EXPECT_GT(it->second.markdown.size(), 80) << "panel " << named.id << " says almost nothing";
    }
}

// Renders every panel as the help window does and follows each anchor Qt
// finds, so a link the reader's own scan missed is caught as well.
TEST(ShippedHelpLibrary, EveryRenderedLinkLeadsToAPanel) {
    const host::help::Library library = helptest::ShippedLibrary();
    int links = 0;
    for (const auto &[id, panel] : library.panels) {
        QTextDocument document;
        document.setMarkdown(panel.markdown);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                if (href.isEmpty()) {
                    continue;
                }
                ++links;
                ASSERT_TRUE(href.startsWith("panel:")) << "panel " << id << ": " << href.toStdString();
                bool ok = false;
                const uint target = href.mid(6).toUInt(&ok);
                EXPECT_TRUE(ok && (target == 0 || library.panels.count(static_cast<USHORT>(target)) == 1))
                    << "panel " << id << " links to " << href.toStdString();
            }
        }
    }
    EXPECT_GT(links, 0);
}

TEST(ShippedHelpLibrary, BuildTreeCopyMatchesTheSource) {
    const char *binary = std::getenv("VELDRAKE_BINARY_DIR");
    if (binary == nullptr) {
        GTEST_SKIP() << "VELDRAKE_BINARY_DIR not set";
    }
    QFile built(QString::fromUtf8(binary) + "/VELDRAKE.HLP");
    if (!built.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the help library has not been built";
    }
    EXPECT_TRUE(built.readAll() == helptest::ShippedLibraryBytes())
        << built.fileName().toStdString() << " differs from the source: build the help_library target";
}

}  // namespace
