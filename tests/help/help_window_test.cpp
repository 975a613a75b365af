// The help window on its own: links, back and forward, the index and the
// using-help panel.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "host/help/help_window.h"
#include "host/help/library.h"

namespace {

using host::help::HelpWindow;
using host::help::kIndexPage;
using host::help::kUsingHelpPanel;

// The titles sort against the panel numbers, Apple being 3 and Zebra 2, so a list ordered by title
// differs from one ordered by number. Panel 0 is linked but not defined here; the window supplies
// it.
host::help::Library SmallLibrary() {
    const auto result = host::help::ParseLibrary(
        "@help-library 1\n"
        "@panel 2 Zebra\nSee [Apple](panel:3).\n"
        "@panel 3 Apple\nSee [Zebra](panel:2) and [help](panel:0).\n"
        "@end\n",
        "SMALL.HLP");
    return *result.library;
}

// The link targets of the shown page, in document order.
std::vector<std::string> Links(const HelpWindow &window) {
    // Reads the laid-out document, not the library source, fragment by fragment. Text outside a
    // link has an empty target and is skipped.
    std::vector<std::string> links;
    const QTextDocument *document = window.Browser()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty()) {
                links.push_back(href.toStdString());
            }
        }
    }
    return links;
}

// Emits the browser's signal directly, so no mouse position or visible window is needed. The tests
// check the page right after the call, which relies on the window handling the signal before emit
// returns.
void Click(HelpWindow &window, const char *url) { emit window.Browser()->anchorClicked(QUrl(url)); }

TEST(HelpWindow, ShowsThePanelWithItsTitle) {
    const auto library = SmallLibrary();
    HelpWindow window("Orvo Moravane", library);
    EXPECT_EQ(window.windowTitle().toStdString(), "Orvo Moravane");
    ASSERT_TRUE(window.ShowPage(2));
    EXPECT_EQ(window.CurrentPage(), 2u);
    EXPECT_EQ(window.CurrentTitle().toStdString(), "Zebra");
    EXPECT_TRUE(window.Browser()->toPlainText().startsWith("Zebra"));
    // The link markup is gone and its text remains.
    EXPECT_TRUE(window.Browser()->toPlainText().contains("See Apple."));
    EXPECT_FALSE(window.ShowPage(7));
    EXPECT_EQ(window.CurrentPage(), 2u) << "an unknown panel leaves the window as it was";
}

// HTML in a panel is text: it cannot change the page's formatting or make
// the browser load a file (an image from /dev/zero would never end).
TEST(HelpWindow, HtmlInAPanelIsShownAsText) {
    const auto result = host::help::ParseLibrary(
        "@help-library 1\n"
        "@panel 2 Tags\n<b>bold</b> and <img src=\"/dev/zero\">\n"
        "@end\n",
        "TAGS.HLP");
    ASSERT_TRUE(result.library) << result.error;
    HelpWindow window("T", *result.library);
    ASSERT_TRUE(window.ShowPage(2));
    // Had the tags been taken as HTML, the plain text would hold only the words between them.
    EXPECT_TRUE(window.Browser()->toPlainText().contains("<b>bold</b> and <img src=\"/dev/zero\">"))
        << window.Browser()->toPlainText().toStdString();
}

TEST(HelpWindow, LinksBackAndForward) {
    const auto library = SmallLibrary();
    HelpWindow window("T", library);
    window.ShowPage(2);
    Click(window, "panel:3");
    EXPECT_EQ(window.CurrentPage(), 3u);
    Click(window, "panel:0");
    EXPECT_EQ(window.CurrentPage(), kUsingHelpPanel);
    EXPECT_EQ(window.CurrentTitle().toStdString(), "Using Help");
    Click(window, "http://example.org/");  // not a panel: ignored
    EXPECT_EQ(window.CurrentPage(), kUsingHelpPanel);

    // The pages visited are 2, 3, 0. Landing on 3 also shows that the ignored link added no entry;
    // otherwise this step would stay on panel 0.
    window.Back();
    EXPECT_EQ(window.CurrentPage(), 3u);
    window.Back();
    EXPECT_EQ(window.CurrentPage(), 2u);
    window.Back();  // at the start: stays
    EXPECT_EQ(window.CurrentPage(), 2u);
    window.Forward();
    EXPECT_EQ(window.CurrentPage(), 3u);

    // A new page drops the pages ahead.
    Click(window, "panel:2");
    // The pages are now 2, 3, 2, with panel 0 dropped from the end. Forward therefore has nowhere
    // to go, and Back leads to 3.
    window.Forward();
    EXPECT_EQ(window.CurrentPage(), 2u);
    window.Back();
    EXPECT_EQ(window.CurrentPage(), 3u);
}

TEST(HelpWindow, IndexListsEveryPanelByTitle) {
    const auto library = SmallLibrary();
    HelpWindow window("T", library);
    ASSERT_TRUE(window.ShowPage(kIndexPage));
    EXPECT_EQ(window.CurrentTitle().toStdString(), "Index");
    // Apple comes before Zebra by title. Using Help stands last although its title would sort
    // before Zebra, so it is added after the sorted panels.
    EXPECT_EQ(Links(window), (std::vector<std::string>{"panel:3", "panel:2", "panel:0"}));
    Click(window, "panel:2");
    EXPECT_EQ(window.CurrentPage(), 2u);
}

TEST(HelpWindow, UsingHelpPanelLinksNowhereBroken) {
    const auto library = SmallLibrary();
    HelpWindow window("T", library);
    ASSERT_TRUE(window.ShowPage(kUsingHelpPanel));
    EXPECT_GT(window.Browser()->toPlainText().size(), 300);
    // The panel is shown with whatever library is loaded, so a link to a numbered panel could lead
    // nowhere.
    EXPECT_TRUE(Links(window).empty());
}

}  // namespace
