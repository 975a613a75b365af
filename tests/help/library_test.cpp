// The help library reader: a good library, and every kind of damage that
// must make it unusable with an error naming the file and the line.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "help_fixture.h"
#include "host/help/library.h"
#include "host/help/library_path.h"

namespace {

using host::help::ParseLibrary;

const QByteArray kGood =
    "@help-library 1\n"  // 1
    "@note a comment\n"  // 2
    "@panel 10 First topic\n"  // 3
    "Text with a [link](panel:20).\n"  // 4
    "@@ starts with an at sign\n"  // 5
    "@panel 20 Second\n"  // 6
    "Back to [the first](panel:10) or [using help](panel:0).\n"  // 7
    "@end\n";  // 8

TEST(HelpLibrary, ReadsPanelsTitlesTextAndLinks) {
    const auto result = ParseLibrary(kGood, "TEST.HLP");
    ASSERT_TRUE(result.library) << result.error;
    const auto &panels = result.library->panels;
    // An assertion that stops the test, because at() below throws for an id that is not there. The
    // "@note" line adds no panel.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels.at(10).title.toStdString(), "First topic");
    // Each text line keeps its line feed, the link stays as Markdown, and a leading "@@" comes out
    // as a single "@", which is how text can begin with that sign without being read as a
    // directive.
    EXPECT_EQ(panels.at(10).markdown.toStdString(), "Text with a [link](panel:20).\n@ starts with an at sign\n");
    EXPECT_EQ(panels.at(20).title.toStdString(), "Second");
}

TEST(HelpLibrary, AcceptsCrLfAndAByteOrderMark) {
    // The mark goes in front first, then every line feed is widened, so the first line carries
    // both the mark and a carriage return. The title check below would fail if the carriage return
    // stayed on the end of "Second".
    QByteArray bytes = "\xEF\xBB\xBF" + kGood;
    bytes.replace("\n", "\r\n");
    const auto result = ParseLibrary(bytes, "TEST.HLP");
    ASSERT_TRUE(result.library) << result.error;
    EXPECT_EQ(result.library->panels.at(20).title.toStdString(), "Second");
}

// Kept as an array so that its size is known: a QByteArray made from a plain C string would stop
// at the NUL and lose the rest. The row that uses it takes sizeof less one, which leaves out only
// the literal's own terminator.
constexpr char kWithNul[] = "@help-library 1\n@panel 1 T\na\0b\n@end\n";

// One row of the table below: input that must be refused, with the exact message it must give.
struct Damage {
    // Becomes part of the test's name through the lambda that ends the table, so it must be unique
    // there and hold only letters and digits.
    const char *name;
    QByteArray bytes;
    const char *error;  // the whole expected message
};

class DamagedLibrary : public testing::TestWithParam<Damage> {};

// Both halves matter: no library may come back, and the message must match in full, so a change to
// the reader's wording has to be made in the table too.
TEST_P(DamagedLibrary, IsRefusedWithFileAndLine) {
    const auto result = ParseLibrary(GetParam().bytes, "TEST.HLP");
    EXPECT_FALSE(result.library);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    HelpLibrary, DamagedLibrary,
    testing::Values(
        Damage{"Truncated", kGood.left(kGood.indexOf("@end")),
               "TEST.HLP:7: unexpected end of file, no @end (the file is cut off)"},
        Damage{"CutInsideACharacter", "@help-library 1\n@panel 1 T\nGr\xC3", "TEST.HLP:3: invalid UTF-8"},
        Damage{"UnknownPanelReference", "@help-library 1\n@panel 1 T\nSee [x](panel:2).\n@end\n",
               "TEST.HLP:3: link to unknown panel 2"},
        Damage{"BadEncoding", "@help-library 1\n@panel 1 T\nLatin-1 \xE9t\xE9\n@end\n", "TEST.HLP:3: invalid UTF-8"},
        Damage{"OverlongEncoding", "@help-library 1\n@panel 1 T\n\xC0\xAF\n@end\n", "TEST.HLP:3: invalid UTF-8"},
        Damage{"NulByte", QByteArray(kWithNul, sizeof(kWithNul) - 1), "TEST.HLP:3: NUL byte in text"},
        Damage{"DuplicateId", "@help-library 1\n@panel 1 A\nx\n@panel 1 B\ny\n@end\n",
               "TEST.HLP:4: duplicate panel id 1 (first defined on line 2)"},
        Damage{"NotALibrary", "Just some text\n",
               "TEST.HLP:1: not a help library (the first line must be "
               "'@help-library 1')"},
        Damage{"EmptyFile", "", "TEST.HLP:1: not a help library (the first line must be '@help-library 1')"},
        Damage{"NoPanels", "@help-library 1\n@end\n", "TEST.HLP:2: the library has no panels"},
        Damage{"TextOutsidePanel", "@help-library 1\nstray\n@panel 1 T\nx\n@end\n", "TEST.HLP:2: text outside a panel"},
        Damage{"TextAfterEnd", "@help-library 1\n@panel 1 T\nx\n@end\nmore\n", "TEST.HLP:5: text after @end"},
        Damage{"IdTooLarge", "@help-library 1\n@panel 65536 T\nx\n@end\n",
               "TEST.HLP:2: panel id '65536' is not a number from 1 to 65535"},
        Damage{"ReservedId", "@help-library 1\n@panel 0 T\nx\n@end\n",
               "TEST.HLP:2: panel id 0 is reserved for the help on using help"},
        Damage{"NoTitle", "@help-library 1\n@panel 5\nx\n@end\n", "TEST.HLP:2: panel 5 has no title"},
        Damage{"EmptyPanel", "@help-library 1\n@panel 5 T\n\n@panel 6 U\nx\n@end\n", "TEST.HLP:2: panel 5 has no text"},
        Damage{"ForeignLink", "@help-library 1\n@panel 1 T\n[web](http://example.org)\n@end\n",
               "TEST.HLP:3: link target 'http://example.org' is not panel:ID"},
        Damage{"UnterminatedLink", "@help-library 1\n@panel 1 T\n[x](panel:1\n@end\n", "TEST.HLP:3: unterminated link"},
        Damage{"UnknownDirective", "@help-library 1\n@panel 1 T\nx\n@include other\n@end\n",
               "TEST.HLP:4: unknown directive '@include other'"},
        // Quoted text keeps the reason one short line without control characters.
        Damage{"ControlCharactersQuoted", "@help-library 1\n@note\r\x1b[2J\n@end\n",
               "TEST.HLP:2: unknown directive '@note??[2J'"},
        Damage{"LongTextQuotedShort", "@help-library 1\n@" + QByteArray(500, 'x') + "\n@end\n",
               "TEST.HLP:2: unknown directive '@xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"}),
    [](const testing::TestParamInfo<Damage> &row) { return std::string(row.param.name); });

// A library of one panel with this text (from line 3 on).
QByteArray OnePanel(const QByteArray &text) { return "@help-library 1\n@panel 1 T\n" + text + "\n@end\n"; }

// Adds a line feed after every copy, so a line that already ends in one is followed by a blank
// line: two copies of "word\n" give four lines, of which the second and fourth are blank.
QByteArray Lines(int count, const QByteArray &line) {
    QByteArray s;
    for (int i = 0; i < count; ++i)
        s += line + "\n";
    return s;
}

QByteArray Panels(int count, const QByteArray &title) {
    QByteArray s = "@help-library 1\n";
    for (int id = 1; id <= count; ++id)
        s += "@panel " + QByteArray::number(id) + " " + title + "\nx\n";
    return s + "@end\n";
}

// One row of the limits table, covering refused and accepted input alike.
struct Limit {
    const char *name;
    QByteArray bytes;
    const char *error;  // empty: the library is accepted
};

class LibraryLimits : public testing::TestWithParam<Limit> {};

// What Qt cannot lay out within a frame is refused with the line where the
// limit is passed; exactly at each limit the library is accepted.
TEST_P(LibraryLimits, KeepEveryPanelQuickToShow) {
    // The message and the presence of a library are checked together: an empty message must come
    // with a library, and any other message without one.
    const auto result = ParseLibrary(GetParam().bytes, "TEST.HLP");
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(result.library.has_value(), std::string(GetParam().error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    HelpLibrary, LibraryLimits,
    testing::Values(
        Limit{"LineOfOneMegabyte", OnePanel(QByteArray(1 << 20, 'x')), "TEST.HLP:3: line longer than 1024 bytes"},
        Limit{"LineAtTheLimit", OnePanel(QByteArray(1024, 'x')), ""},
        Limit{"ParagraphOf300000Lines", OnePanel(Lines(300000, "word")),
              "TEST.HLP:23: more than 20 lines without a blank line between them"},
        Limit{"ParagraphOf21Lines", OnePanel(Lines(21, "word")),
              "TEST.HLP:23: more than 20 lines without a blank line between them"},
        Limit{"ParagraphsOf20Lines", OnePanel(Lines(3, Lines(20, "word"))), ""},
        Limit{"PanelOf81Lines", OnePanel(Lines(40, "word\n") + "word"), "TEST.HLP:83: panel 1 has more than 80 lines"},
        Limit{"PanelOf80Lines", OnePanel(Lines(39, "word\n") + "word"), ""},
        Limit{"PanelOverTheSizeLimit", OnePanel(Lines(5, QByteArray(1000, 'x') + "\n")),
              "TEST.HLP:11: panel 1 is longer than 4096 characters"},
        Limit{"PanelAtTheSizeLimit", OnePanel(Lines(3, QByteArray(1023, 'x')) + QByteArray(1023, 'x')), ""},
        Limit{"TablesOf81Bars", OnePanel(Lines(9, "| a | b |\n|---|---|\n| x | y |\n")),
              "TEST.HLP:37: panel 1 has tables of more than 80 '|'"},
        Limit{"TablesOf78Bars", OnePanel(Lines(8, "| a | b |\n|---|---|\n| x | y |\n") + "| a | b |\n|---|---|"), ""},
        Limit{"Over200EmphasisMarks", OnePanel(Lines(6, QByteArray(34, '*') + "\n") + "_"),
              "TEST.HLP:13: panel 1 has more than 200 of '*', '_', '`' and '~'"},
        Limit{"EmphasisMarksAtTheLimit", OnePanel(Lines(5, "`" + QByteArray(39, '~') + "\n")), ""},
        Limit{"TitleOf61Characters", Panels(1, QByteArray(61, 'T')),
              "TEST.HLP:2: panel 1 has a title longer than 60 characters"},
        Limit{"TitleOf60Characters", Panels(1, QByteArray(60, 'T')), ""},
        Limit{"SixtyFivePanels", Panels(65, "T"), "TEST.HLP:130: more than 64 panels"},
        Limit{"SixtyFourPanels", Panels(64, "T"), ""}),
    [](const testing::TestParamInfo<Limit> &row) { return std::string(row.param.name); });

// Loading from disk must put the bare file name, without its folder, at the front of the message.
TEST(HelpLibrary, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto missing = host::help::LoadLibraryFile(dir.filePath("GONE.HLP").toStdString());
    EXPECT_FALSE(missing.library);
    // rfind with position 0 is a prefix test. The rest of the message is left open here because it
    // carries the system's reason.
    EXPECT_EQ(missing.error.rfind("GONE.HLP: cannot open", 0), 0u) << missing.error;

    // 40 bytes are the first two lines of 16 bytes each and then "@panel 1", so the cut falls
    // inside the third line.
    const std::string path = helptest::WriteFile(dir, "CUT.HLP", kGood.left(40));
    const auto cut = host::help::LoadLibraryFile(path);
    EXPECT_FALSE(cut.library);
    EXPECT_EQ(cut.error.rfind("CUT.HLP:", 0), 0u) << cut.error;
}

// A name with a separator, a drive or ".." could lead out of the searched folders. "a..b" is
// refused too, although it has no separator.
TEST(HelpLibrary, OnlyPlainFileNamesAreSearched) {
    for (const char *good : {"VELDRAKE.HLP", "help-1.hlp"}) {
        EXPECT_TRUE(host::help::IsPlainLibraryName(good)) << good;
    }
    for (const char *bad :
         {"", "../VELDRAKE.HLP", "/etc/passwd", "sub/VELDRAKE.HLP", "..", "a..b", "C:\\HELP\\VELDRAKE.HLP"}) {
        EXPECT_FALSE(host::help::IsPlainLibraryName(bad)) << bad;
        // The search itself must turn these names down, so a caller that skips the name check
        // still gets no path.
        EXPECT_EQ(host::help::FindLibrary(bad), "") << bad;
    }
}

}  // namespace

namespace {

TEST(HelpLibrary, IsFoundBesideTheProgram) {
    // A name of its own, so no installed library can answer for it.
    const std::string name = "veldrake-search-" + std::to_string(QCoreApplication::applicationPid()) + ".HLP";
    const QString path = QCoreApplication::applicationDirPath() + "/" + QString::fromStdString(name);
    // Nothing may be found before the file is made; otherwise the match further down would prove
    // nothing.
    EXPECT_EQ(host::help::FindLibrary(name), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file stays empty, which is enough because finding a library does not depend on its
    // content.
    file.close();
    // An expectation rather than an assertion, so that a failure still reaches the removal below
    // and leaves no file beside the program.
    EXPECT_EQ(host::help::FindLibrary(name), path.toStdString());
    QFile::remove(path);
}

}  // namespace

namespace {

// The build tree keeps the library beside the program; an install keeps it
// in the data directory that lies at a fixed path from the program's
// directory, so any prefix works. The program's own directory wins.
TEST(HelpLibrary, IsFoundBesideTheProgramOrInTheInstalledDataDirectory) {
    struct Case {
        const char *name;
        bool beside;
        bool installed;
        const char *want;  // "beside", "installed" or "" for none
    };
    const Case cases[] = {
        {"build tree", true, false, "beside"},
        {"installed", false, true, "installed"},
        {"both: beside wins", true, true, "beside"},
        {"neither", false, false, ""},
    };
    for (const Case &c : cases) {
        // A fresh tree for each case, so a file made for one cannot be found in the next.
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString bin = prefix.filePath("bin");
        // The macro is a string literal joined to "/" by the compiler. cleanPath folds any ".."
        // steps, since the result is compared as text with the path the search returns.
        const QString data = QDir::cleanPath(bin + "/" VELDRAKE_DATADIR_FROM_BINDIR);
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(data));
        const QString besidePath = bin + "/VELDRAKE.HLP";
        const QString installedPath = data + "/VELDRAKE.HLP";
        if (c.beside) {
            // The unnamed QFile creates an empty file and closes it when the statement ends.
            QFile(besidePath).open(QIODevice::WriteOnly);
        }
        if (c.installed) {
            QFile(installedPath).open(QIODevice::WriteOnly);
        }
        const std::string want = std::string(c.want) == "beside"      ? besidePath.toStdString()
                                 : std::string(c.want) == "installed" ? installedPath.toStdString()
                                                                      : std::string();
        EXPECT_EQ(host::help::FindLibraryFrom(bin, "VELDRAKE.HLP"), want) << c.name;
    }
}

}  // namespace

namespace {

// Runs what in a child process with a normal user's rights (nobody's when
// this process is root, who may enter every folder) and answers the text it
// returns.
std::string AsNormalUser(const std::function<std::string()> &what) {
    // fds[0] is the end to read from and fds[1] the end to write to; the child's answer travels
    // through them because its memory is separate after the fork.
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The order is forced: groups first, then group id, then user id, because giving up the
        // user id first would take away the right to change the groups. Setting the real,
        // effective and saved ids together leaves no root id to return to.
        const bool normal = geteuid() != 0 || (setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                                               setresuid(65534, 65534, 65534) == 0);
        const std::string answer = normal ? what() : "cannot drop root's rights";
        const ssize_t written = write(fds[1], answer.data(), answer.size());
        // _exit ends the child on the spot. Returning would run the rest of the tests a second
        // time and remove the parent's temporary folder, and exit would flush output buffers
        // copied from the parent.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // The parent must close its own copy of the writing end, or the read loop would never see the
    // end of the data and would wait forever.
    close(fds[1]);
    std::string answer;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Comes after the reading, so a child with more to say than the pipe holds is not left blocked
    // while the parent waits for it. It also keeps the ended child from staying behind as a
    // zombie.
    waitpid(pid, &status, 0);
    return answer;
}

// A library that stands beside the program or in the data directory but
// cannot be read is found, and opening it says why; only a place where
// nothing stands is passed over. The reasons are strerror's.
TEST(HelpLibrary, AnUnreadableLibrarySaysWhyAndIsNotReportedAsMissing) {
    // How a case spoils the place where the library should stand.
    enum class Put { LoopBeside, DataFolderNotEntered, Nothing };
    struct Case {
        const char *name;
        Put put;
        const char *where;  // "beside", "installed" or "" for none
        // An errno value, turned into text with strerror when the expected message is built; 0
        // means no message is expected.
        int err;  // the reason the open gives
    };
    const Case cases[] = {
        {"a symbolic link loop beside the program", Put::LoopBeside, "beside", ELOOP},
        {"a data folder that may not be entered", Put::DataFolderNotEntered, "installed", EACCES},
        {"nothing anywhere", Put::Nothing, "", 0},
    };
    for (const Case &c : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString bin = prefix.filePath("bin");
        const QString data = QDir::cleanPath(bin + "/" VELDRAKE_DATADIR_FROM_BINDIR);
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(data));
        const QString beside = bin + "/VELDRAKE.HLP";
        const QString installed = data + "/VELDRAKE.HLP";
        if (c.put == Put::LoopBeside) {
            // A link that points to itself: the name exists in the folder, but opening it fails
            // with ELOOP. A plain existence test follows links and would call it missing.
            ASSERT_EQ(symlink(beside.toStdString().c_str(), beside.toStdString().c_str()), 0);
        } else if (c.put == Put::DataFolderNotEntered) {
            QFile file(installed);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // A good library, so that the folder's rights are the only thing that can stop it from
            // loading.
            file.write(kGood);
        }
        // Everything on the way may be entered, but the data folder here.
        for (QString dir = data; dir.startsWith(prefix.path()); dir = QFileInfo(dir).path()) {
            // QTemporaryDir makes its folder for the owner alone, so without this the child,
            // running as another user, would be stopped at the prefix instead of at the folder
            // under test. The walk goes from the data folder up to and including the prefix.
            chmod(QFile::encodeName(dir).constData(), 0755);
        }
        if (c.put == Put::DataFolderNotEntered) {
            // Must follow the loop, which would otherwise open the folder again, and the writing
            // of the file, which needs access to it.
            chmod(QFile::encodeName(data).constData(), 0);
        }
        const std::string want = std::string(c.where) == "beside"      ? beside.toStdString()
                                 : std::string(c.where) == "installed" ? installed.toStdString()
                                                                       : std::string();
        // Search and load both run in the child, since the parent may be root and pass every
        // permission check. The path and the error come back as one text with "|" between them;
        // when nothing is found it is just "|".
        const std::string said = AsNormalUser([&] {
            const std::string found = host::help::FindLibraryFrom(bin, "VELDRAKE.HLP");
            return found + "|" + (found.empty() ? "" : host::help::LoadLibraryFile(found).error);
        });
        const std::string reason = c.err != 0 ? std::string("VELDRAKE.HLP: cannot open: ") + std::strerror(c.err) : "";
        EXPECT_EQ(said, want + "|" + reason) << c.name;
        // Gives the rights back before the QTemporaryDir goes out of scope, because an owner
        // without root's rights could not empty a closed folder.
        chmod(QFile::encodeName(data).constData(), 0755);
    }
}

}  // namespace
