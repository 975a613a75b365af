// Reader of the help library's text format (see library.h).
#include "host/help/library.h"
#include "host/help/limits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <vector>

namespace host::help {
namespace {

// Turns a library file into a map of panels, or into the first error with its line number.
// LoadLibraryFile reads the file with a size cap and passes the bytes to ParseLibrary, where a
// Parser decodes and handles one line at a time. Text collects in the open panel until the next
// directive closes it, while links are noted and checked after the last line, since they may point
// forward. The first failure stops the parse, and no partial library is returned.
constexpr qint64 kMaxLibraryBytes = 4 * 1024 * 1024;
constexpr const char *kHeader = "@help-library 1";

// A link waiting for ResolveLinks; the line is kept so that an unknown target is reported where
// the link stands.
struct LinkRef {
    int line;
    ULONG target;
};

// Good for one Run: the panels are moved out at the end and the state is not reset.
class Parser {
public:
    explicit Parser(const std::string &fileName) : fileName_(fileName) {}

    ParseResult Run(const QByteArray &bytes);

private:
    // Keeps the first error and returns false, so a caller can record a failure and stop in one
    // return statement.
    bool Fail(int line, const std::string &what) {
        if (error_.empty()) {
            error_ = fileName_ + ":" + std::to_string(line) + ": " + what;
        }
        return false;
    }
    bool DecodeLine(int line, QByteArray raw, QString &text);
    bool HandleLine(int line, const QString &text);
    bool HandleDirective(int line, const QString &text);
    bool StartPanel(int line, const QString &args);
    bool ClosePanel();
    bool ScanLinks(int line, const QString &text);
    bool ResolveLinks();

    std::string fileName_;
    std::string error_;
    Library library_;
    std::map<USHORT, int> definedOn_;
    std::vector<LinkRef> links_;
    // Points into library_.panels and is null outside a panel. Adding panels does not move it, as
    // std::map keeps its elements in place.
    Panel *current_ = nullptr;
    // The four counters belong to the open panel and StartPanel zeroes them; a blank line also
    // zeroes this one.
    int paragraphLines_ = 0;
    int panelLines_ = 0;
    int tableBars_ = 0;
    int emphasisMarks_ = 0;
    bool sawHeader_ = false;
    bool ended_ = false;
};

// Text of the file quoted in an error: the reason stays one short line, and
// no control character of the file reaches a terminal.
std::string Quoted(const QString &text) {
    constexpr qsizetype kMaxQuoted = 40;
    QString out = text.left(kMaxQuoted);
    for (QChar &c : out) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            c = u'?';
        }
    }
    return out.toStdString() + (text.size() > kMaxQuoted ? "..." : "");
}

int EmphasisMarks(const QString &text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](QChar c) { return c == u'*' || c == u'_' || c == u'`' || c == u'~'; }));
}

// Parses a decimal panel id; false for anything but 1..65535 digits.
bool ParsePanelId(const QString &text, ULONG &id) {
    // Five characters at most keep the sum far from overflow: "99999" is the largest and falls to
    // the range check below. Zero passes here, because links may use it; StartPanel refuses it for
    // a definition. Leading zeros are accepted, so "0012" gives 12.
    if (text.isEmpty() || text.size() > 5) {
        return false;
    }
    ULONG value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        value = value * 10 + static_cast<ULONG>(c.unicode() - u'0');
    }
    if (value > 0xFFFF) {
        return false;
    }
    id = value;
    return true;
}

bool Parser::DecodeLine(int line, QByteArray raw, QString &text) {
    // The line end and the byte order mark come off before the length check, so they do not count
    // towards the limit.
    if (raw.endsWith('\r')) {
        raw.chop(1);
    }
    if (line == 1 && raw.startsWith("\xEF\xBB\xBF")) {
        raw.remove(0, 3);
    }
    if (static_cast<size_t>(raw.size()) > kMaxLineBytes) {
        return Fail(line, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    }
    if (raw.contains('\0')) {
        return Fail(line, "NUL byte in text");
    }
    // Stateless, so a sequence cut off at the end of the line is an error and not held back for
    // more input. The conversion happens on assignment to text, which is why hasError is asked
    // afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(raw);
    if (decoder.hasError()) {
        return Fail(line, "invalid UTF-8");
    }
    return true;
}

bool Parser::StartPanel(int line, const QString &args) {
    const QString trimmed = args.trimmed();
    // For "1000 Bar graph" the id is "1000" and the title "Bar graph"; the title may hold further
    // spaces.
    const qsizetype space = trimmed.indexOf(u' ');
    const QString idText = space < 0 ? trimmed : trimmed.left(space);
    const QString title = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
    ULONG id = 0;
    if (!ParsePanelId(idText, id)) {
        return Fail(line, "panel id '" + Quoted(idText) + "' is not a number from 1 to 65535");
    }
    if (id == kUsingHelpPanel) {
        return Fail(line, "panel id 0 is reserved for the help on using help");
    }
    if (title.isEmpty()) {
        return Fail(line, "panel " + std::to_string(id) + " has no title");
    }
    if (static_cast<size_t>(title.size()) > kMaxTitleChars) {
        return Fail(line, "panel " + std::to_string(id) + " has a title longer than " + std::to_string(kMaxTitleChars) +
                              " characters");
    }
    if (library_.panels.size() >= kMaxPanels) {
        return Fail(line, "more than " + std::to_string(kMaxPanels) + " panels");
    }
    const auto key = static_cast<USHORT>(id);
    if (auto it = definedOn_.find(key); it != definedOn_.end()) {
        return Fail(line, "duplicate panel id " + std::to_string(id) + " (first defined on line " +
                              std::to_string(it->second) + ")");
    }
    // The panel is created after the checks above, since indexing the map would itself add an
    // entry.
    definedOn_[key] = line;
    current_ = &library_.panels[key];
    current_->id = key;
    current_->title = title;
    paragraphLines_ = 0;
    panelLines_ = 0;
    tableBars_ = 0;
    emphasisMarks_ = 0;
    return true;
}

bool Parser::ClosePanel() {
    if (current_ == nullptr) {
        return true;
    }
    // Blank lines around the text are dropped and one newline is put back. A panel left empty is
    // reported on its @panel line, not on the line that closed it.
    current_->markdown = current_->markdown.trimmed();
    if (current_->markdown.isEmpty()) {
        return Fail(definedOn_[current_->id], "panel " + std::to_string(current_->id) + " has no text");
    }
    current_->markdown += u'\n';
    current_ = nullptr;
    return true;
}

bool Parser::HandleDirective(int line, const QString &text) {
    const qsizetype space = text.indexOf(u' ');
    const QString name = space < 0 ? text : text.left(space);
    const QString args = space < 0 ? QString() : text.mid(space + 1);
    // A note leaves the counters and the open panel alone, so it does not end a paragraph.
    if (name == u"@note") {
        return true;
    }
    if (name == u"@panel") {
        // The old panel must close before StartPanel replaces current_; if it has no text, the new
        // one is not started.
        return ClosePanel() && StartPanel(line, args);
    }
    if (name == u"@end" && args.trimmed().isEmpty()) {
        ended_ = true;
        return ClosePanel();
    }
    return Fail(line, "unknown directive '" + Quoted(text) + "'");
}

// Records every [text](target) link of a line; only panel:ID targets exist.
bool Parser::ScanLinks(int line, const QString &text) {
    qsizetype from = 0;
    while (true) {
        // A plain search for "](", not a Markdown parse, so the pair counts inside code marks too.
        // In "[a](panel:12)" the target is "panel:12", and mid(6) leaves "12".
        const qsizetype open = text.indexOf(u"](", from);
        if (open < 0) {
            return true;
        }
        const qsizetype close = text.indexOf(u')', open + 2);
        if (close < 0) {
            return Fail(line, "unterminated link");
        }
        const QString target = text.mid(open + 2, close - open - 2).trimmed();
        ULONG id = 0;
        if (!target.startsWith(u"panel:") || !ParsePanelId(target.mid(6), id)) {
            return Fail(line, "link target '" + Quoted(target) + "' is not panel:ID");
        }
        links_.push_back({line, id});
        from = close + 1;
    }
}

bool Parser::HandleLine(int line, const QString &text) {
    if (!sawHeader_) {
        if (text.trimmed() != QLatin1String(kHeader)) {
            return Fail(line, std::string("not a help library (the first line must be '") + kHeader + "')");
        }
        sawHeader_ = true;
        return true;
    }
    if (ended_) {
        return text.trimmed().isEmpty() || Fail(line, "text after @end");
    }
    if (text.startsWith(u'@') && !text.startsWith(u"@@")) {
        return HandleDirective(line, text);
    }
    if (current_ == nullptr) {
        return text.trimmed().isEmpty() || Fail(line, "text outside a panel");
    }
    // "@@" at the start of a line stands for a literal "@".
    const QString body = text.startsWith(u"@@") ? text.mid(1) : text;
    paragraphLines_ = body.trimmed().isEmpty() ? 0 : paragraphLines_ + 1;
    if (paragraphLines_ > kMaxParagraphLines) {
        return Fail(line,
                    "more than " + std::to_string(kMaxParagraphLines) + " lines without a blank line between them");
    }
    if (++panelLines_ > kMaxPanelLines) {
        return Fail(line, "panel " + std::to_string(current_->id) + " has more than " + std::to_string(kMaxPanelLines) +
                              " lines");
    }
    // The sum runs over the whole panel, not per table, and grows just for lines that start with a
    // bar: "| a | b |" adds 3.
    if (body.trimmed().startsWith(u'|') && (tableBars_ += static_cast<int>(body.count(u'|'))) > kMaxTableBars) {
        return Fail(line, "panel " + std::to_string(current_->id) + " has tables of more than " +
                              std::to_string(kMaxTableBars) + " '|'");
    }
    // Counted on each text line, table or not: "**bold** `x`" adds 6.
    if ((emphasisMarks_ += EmphasisMarks(body)) > kMaxEmphasisMarks) {
        return Fail(line, "panel " + std::to_string(current_->id) + " has more than " +
                              std::to_string(kMaxEmphasisMarks) + " of '*', '_', '`' and '~'");
    }
    current_->markdown += body;
    current_->markdown += u'\n';
    if (static_cast<size_t>(current_->markdown.size()) > kMaxPanelChars) {
        return Fail(line, "panel " + std::to_string(current_->id) + " is longer than " +
                              std::to_string(kMaxPanelChars) + " characters");
    }
    return ScanLinks(line, body);
}

bool Parser::ResolveLinks() {
    // The cast loses nothing, as ParsePanelId has capped each target at 65535.
    for (const LinkRef &link : links_) {
        if (link.target != kUsingHelpPanel && library_.panels.count(static_cast<USHORT>(link.target)) == 0) {
            return Fail(link.line, "link to unknown panel " + std::to_string(link.target));
        }
    }
    return true;
}

ParseResult Parser::Run(const QByteArray &bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    int line = 0;
    for (const QByteArray &raw : lines) {
        ++line;
        // A final newline leaves one empty piece behind; it is not a line.
        if (line == lines.size() && raw.isEmpty() && line > 1) {
            // "a\nb\n" splits into three pieces; stepping back from 3 to 2 makes the end-of-file
            // errors name the last real line.
            --line;
            break;
        }
        QString text;
        if (!DecodeLine(line, raw, text) || !HandleLine(line, text)) {
            return {std::nullopt, error_};
        }
    }
    if (!sawHeader_) {
        Fail(1, "empty file");
    } else if (!ended_) {
        Fail(line, "unexpected end of file, no @end (the file is cut off)");
    } else if (library_.panels.empty()) {
        Fail(line, "the library has no panels");
    } else {
        // The result shows in error_, which is tested next.
        ResolveLinks();
    }
    if (!error_.empty()) {
        return {std::nullopt, error_};
    }
    return {std::move(library_), {}};
}

// The file name part of a path, for error messages.
std::string BaseName(const std::string &path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ParseResult ParseLibrary(const QByteArray &bytes, const std::string &fileName) { return Parser(fileName).Run(bytes); }

ParseResult LoadLibraryFile(const std::string &path) {
    const std::string name = BaseName(path);
    // Non-blocking, so a FIFO in the library's place cannot hold the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt, name + ": cannot open: " + std::strerror(errno)};
    }
    struct stat st {};
    std::string error;
    QByteArray bytes;
    // Asks about the open descriptor, not the path, so the checks and the read concern the same
    // file.
    if (fstat(fd, &st) != 0) {
        error = name + ": cannot read: " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = name + ": not a plain file";
    } else if (st.st_size > kMaxLibraryBytes) {
        error = name + ": too large for a help library";
    } else {
        // What the file holds, and one byte more to see it did not grow.
        bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
        // With the size capped above, the buffer is at most 4194305 bytes. A file of exactly 4 MiB
        // that has grown fills it and is refused; a short read is cut to what arrived.
        const ssize_t got = pread(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
        if (got < 0) {
            error = name + ": cannot read: " + std::strerror(errno);
        } else if (got > kMaxLibraryBytes) {
            error = name + ": too large for a help library";
        }
        bytes.resize(got < 0 ? 0 : static_cast<qsizetype>(got));
    }
    // Each branch comes through here, so the descriptor is closed once, after errno has been put
    // into the message.
    close(fd);
    if (!error.empty()) {
        return {std::nullopt, error};
    }
    return ParseLibrary(bytes, name);
}

}  // namespace host::help
