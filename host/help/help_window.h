// The help window: a top-level window with a text browser that shows one
// panel at a time, follows panel links, goes back and forward, and lists
// every panel in an index. One per help instance, reused by every request.
#pragma once

#include <QWidget>

#include <vector>

#include "host/help/library.h"

class QAction;
class QTextBrowser;
class QUrl;

namespace host::help {

// Pages beyond the panel ids (0 is the using-help panel).
inline constexpr ULONG kIndexPage = 0x10000;

class HelpWindow : public QWidget {
public:
    // library must outlive the window.
    HelpWindow(const QString &title, const Library &library);

    // Shows the page and records it in the history; false if there is no
    // such panel (nothing changes then).
    bool ShowPage(ULONG page);
    void Back();
    void Forward();

    ULONG CurrentPage() const;
    QString CurrentTitle() const;
    QTextBrowser *Browser() const { return browser_; }

private:
    bool PageExists(ULONG page) const;
    void Render(ULONG page);
    void FollowLink(const QUrl &url);
    void UpdateActions();

    const Library &library_;
    QTextBrowser *browser_;
    QAction *back_;
    QAction *forward_;
    std::vector<ULONG> history_;
    size_t position_ = 0;
};

// The help manager's own panel on using help.
QString UsingHelpTitle();
QString UsingHelpMarkdown();

}  // namespace host::help
