// The help window. Pages are rendered from Markdown; the history is kept
// here rather than in QTextBrowser, whose history only tracks sources.
// Each page is read into a document of its own before the browser gets it:
// Markdown read into the browser's own document is laid out again after
// every insertion, which takes seconds for a few kilobytes of lists.
#include "host/help/help_window.h"

#include <QAction>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace host::help {
namespace {

// Backslash-escapes the characters that Markdown would read as markup.
QString EscapeMarkdown(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (QStringLiteral("\\`*_[]#<>!|").contains(c)) {
            out += u'\\';
        }
        out += c;
    }
    return out;
}

QString IndexTitle() { return QStringLiteral("Index"); }

QString IndexMarkdown(const Library &library) {
    std::vector<const Panel *> panels;
    for (const auto &entry : library.panels) {
        panels.push_back(&entry.second);
    }
    std::stable_sort(panels.begin(), panels.end(), [](const Panel *a, const Panel *b) {
        return QString::compare(a->title, b->title, Qt::CaseInsensitive) < 0;
    });
    QString md = QStringLiteral("Every help topic, in alphabetical order:\n\n");
    for (const Panel *panel : panels) {
        md += QStringLiteral("- [%1](panel:%2)\n").arg(EscapeMarkdown(panel->title)).arg(panel->id);
    }
    md += QStringLiteral("\nSee also [%1](panel:0).\n").arg(EscapeMarkdown(UsingHelpTitle()));
    return md;
}

}  // namespace

HelpWindow::HelpWindow(const QString &title, const Library &library)
    : library_(library), browser_(new QTextBrowser(this)) {
    setWindowTitle(title);
    auto *toolbar = new QToolBar(this);
    back_ = toolbar->addAction(QStringLiteral("Back"), this, [this] { Back(); });
    back_->setShortcut(QKeySequence::Back);
    forward_ = toolbar->addAction(QStringLiteral("Forward"), this, [this] { Forward(); });
    forward_->setShortcut(QKeySequence::Forward);
    toolbar->addAction(QStringLiteral("Index"), this, [this] { ShowPage(kIndexPage); });
    toolbar->addAction(QStringLiteral("Using Help"), this, [this] { ShowPage(kUsingHelpPanel); });
    new QShortcut(QKeySequence::HelpContents, this, [this] { ShowPage(kUsingHelpPanel); });

    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { FollowLink(url); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(browser_);
    resize(560, 640);
    UpdateActions();
}

bool HelpWindow::PageExists(ULONG page) const {
    return page == kIndexPage || page == kUsingHelpPanel ||
           (page <= 0xFFFF && library_.panels.count(static_cast<USHORT>(page)) != 0);
}

bool HelpWindow::ShowPage(ULONG page) {
    if (!PageExists(page)) {
        return false;
    }
    if (history_.empty() || history_[position_] != page) {
        if (!history_.empty()) {
            history_.resize(position_ + 1);
        }
        history_.push_back(page);
        position_ = history_.size() - 1;
    }
    Render(page);
    return true;
}

void HelpWindow::Back() {
    if (position_ > 0) {
        --position_;
        Render(history_[position_]);
    }
}

void HelpWindow::Forward() {
    if (position_ + 1 < history_.size()) {
        ++position_;
        Render(history_[position_]);
    }
}

ULONG HelpWindow::CurrentPage() const { return history_.empty() ? kIndexPage : history_[position_]; }

QString HelpWindow::CurrentTitle() const {
    const ULONG page = CurrentPage();
    if (page == kIndexPage) {
        return IndexTitle();
    }
    if (page == kUsingHelpPanel) {
        return UsingHelpTitle();
    }
    return library_.panels.at(static_cast<USHORT>(page)).title;
}

void HelpWindow::Render(ULONG page) {
    QString body;
    if (page == kIndexPage) {
        body = IndexMarkdown(library_);
    } else if (page == kUsingHelpPanel) {
        body = UsingHelpMarkdown();
    } else {
        body = library_.panels.at(static_cast<USHORT>(page)).markdown;
    }
    auto *document = new QTextDocument(browser_);
    document->setDefaultFont(browser_->font());
    document->setDocumentMargin(12);
    // HTML stays text: a tag could load any file as an image.
    document->setMarkdown(
        QStringLiteral("# ") + EscapeMarkdown(CurrentTitle()) + QStringLiteral("\n\n") + body,
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
    browser_->setDocument(document);  // deletes the previous page's document, also a child of the browser
    UpdateActions();
}

void HelpWindow::FollowLink(const QUrl &url) {
    if (url.scheme() != u"panel") {
        return;
    }
    bool ok = false;
    const uint id = url.path().toUInt(&ok);
    if (ok && id <= 0xFFFF) {
        ShowPage(id);
    }
}

void HelpWindow::UpdateActions() {
    back_->setEnabled(position_ > 0);
    forward_->setEnabled(position_ + 1 < history_.size());
}

}  // namespace host::help
