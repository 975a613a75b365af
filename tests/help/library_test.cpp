// The help library reader: a good library, and every kind of damage that
// must make it unusable with an error naming the file and the line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "help_fixture.h"
#include "host/help/library.h"
#include "host/help/library_path.h"

namespace {

using host::help::ParseLibrary;

const QByteArray kGood =
    "@help-library 1\n"                       // 1
    "@note a comment\n"                       // 2
    "@panel 10 First topic\n"                 // 3
    "Text with a [link](panel:20).\n"         // 4
    "@@ starts with an at sign\n"             // 5
    "@panel 20 Second\n"                      // 6
    "Back to [the first](panel:10) or [using help](panel:0).\n"  // 7
    "@end\n";                                 // 8

TEST(HelpLibrary, ReadsPanelsTitlesTextAndLinks) {
    const auto result = ParseLibrary(kGood, "TEST.HLP");
    ASSERT_TRUE(result.library) << result.error;
    const auto &panels = result.library->panels;
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels.at(10).title.toStdString(), "First topic");
    EXPECT_EQ(panels.at(10).markdown.toStdString(),
              "Text with a [link](panel:20).\n@ starts with an at sign\n");
    EXPECT_EQ(panels.at(20).title.toStdString(), "Second");
}

TEST(HelpLibrary, AcceptsCrLfAndAByteOrderMark) {
    QByteArray bytes = "\xEF\xBB\xBF" + kGood;
    bytes.replace("\n", "\r\n");
    const auto result = ParseLibrary(bytes, "TEST.HLP");
    ASSERT_TRUE(result.library) << result.error;
    EXPECT_EQ(result.library->panels.at(20).title.toStdString(), "Second");
}

constexpr char kWithNul[] = "@help-library 1\n@panel 1 T\na\0b\n@end\n";

struct Damage {
    const char *name;
    QByteArray bytes;
    const char *error;  // the whole expected message
};

class DamagedLibrary : public testing::TestWithParam<Damage> {};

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
        Damage{"CutInsideACharacter", "@help-library 1\n@panel 1 T\nGr\xC3",
               "TEST.HLP:3: invalid UTF-8"},
        Damage{"UnknownPanelReference", "@help-library 1\n@panel 1 T\nSee [x](panel:2).\n@end\n",
               "TEST.HLP:3: link to unknown panel 2"},
        Damage{"BadEncoding", "@help-library 1\n@panel 1 T\nLatin-1 \xE9t\xE9\n@end\n",
               "TEST.HLP:3: invalid UTF-8"},
        Damage{"OverlongEncoding", "@help-library 1\n@panel 1 T\n\xC0\xAF\n@end\n", "TEST.HLP:3: invalid UTF-8"},
        Damage{"NulByte", QByteArray(kWithNul, sizeof(kWithNul) - 1),
               "TEST.HLP:3: NUL byte in text"},
        Damage{"DuplicateId", "@help-library 1\n@panel 1 A\nx\n@panel 1 B\ny\n@end\n",
               "TEST.HLP:4: duplicate panel id 1 (first defined on line 2)"},
        Damage{"NotALibrary", "Just some text\n", "TEST.HLP:1: not a help library (the first line must be "
                                                  "'@help-library 1')"},
        Damage{"EmptyFile", "", "TEST.HLP:1: not a help library (the first line must be '@help-library 1')"},
        Damage{"NoPanels", "@help-library 1\n@end\n", "TEST.HLP:2: the library has no panels"},
        Damage{"TextOutsidePanel", "@help-library 1\nstray\n@panel 1 T\nx\n@end\n",
               "TEST.HLP:2: text outside a panel"},
        Damage{"TextAfterEnd", "@help-library 1\n@panel 1 T\nx\n@end\nmore\n", "TEST.HLP:5: text after @end"},
        Damage{"IdTooLarge", "@help-library 1\n@panel 65536 T\nx\n@end\n",
               "TEST.HLP:2: panel id '65536' is not a number from 1 to 65535"},
        Damage{"ReservedId", "@help-library 1\n@panel 0 T\nx\n@end\n",
               "TEST.HLP:2: panel id 0 is reserved for the help on using help"},
        Damage{"NoTitle", "@help-library 1\n@panel 5\nx\n@end\n", "TEST.HLP:2: panel 5 has no title"},
        Damage{"EmptyPanel", "@help-library 1\n@panel 5 T\n\n@panel 6 U\nx\n@end\n",
               "TEST.HLP:2: panel 5 has no text"},
        Damage{"ForeignLink", "@help-library 1\n@panel 1 T\n[web](http://example.org)\n@end\n",
               "TEST.HLP:3: link target 'http://example.org' is not panel:ID"},
        Damage{"UnterminatedLink", "@help-library 1\n@panel 1 T\n[x](panel:1\n@end\n",
               "TEST.HLP:3: unterminated link"},
        Damage{"UnknownDirective", "@help-library 1\n@panel 1 T\nx\n@include other\n@end\n",
               "TEST.HLP:4: unknown directive '@include other'"}),
    [](const testing::TestParamInfo<Damage> &row) { return std::string(row.param.name); });

TEST(HelpLibrary, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto missing = host::help::LoadLibraryFile(dir.filePath("GONE.HLP").toStdString());
    EXPECT_FALSE(missing.library);
    EXPECT_EQ(missing.error.rfind("GONE.HLP: cannot open", 0), 0u) << missing.error;

    const std::string path = helptest::WriteFile(dir, "CUT.HLP", kGood.left(40));
    const auto cut = host::help::LoadLibraryFile(path);
    EXPECT_FALSE(cut.library);
    EXPECT_EQ(cut.error.rfind("CUT.HLP:", 0), 0u) << cut.error;
}

TEST(HelpLibrary, OnlyPlainFileNamesAreSearched) {
    for (const char *good : {"VELDRAKE.HLP", "help-1.hlp"}) {
        EXPECT_TRUE(host::help::IsPlainLibraryName(good)) << good;
    }
    for (const char *bad : {"", "../VELDRAKE.HLP", "/etc/passwd", "sub/VELDRAKE.HLP", "..", "a..b",
                            "C:\\HELP\\VELDRAKE.HLP"}) {
        EXPECT_FALSE(host::help::IsPlainLibraryName(bad)) << bad;
        EXPECT_EQ(host::help::FindLibrary(bad), "") << bad;
    }
}

}  // namespace

namespace {

TEST(HelpLibrary, IsFoundBesideTheProgram) {
    // A name of its own, so no installed library can answer for it.
    const std::string name = "veldrake-search-" + std::to_string(QCoreApplication::applicationPid()) + ".HLP";
    const QString path = QCoreApplication::applicationDirPath() + "/" + QString::fromStdString(name);
    EXPECT_EQ(host::help::FindLibrary(name), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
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
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString bin = prefix.filePath("bin");
        const QString data = QDir::cleanPath(bin + "/" VELDRAKE_DATADIR_FROM_BINDIR);
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(data));
        const QString besidePath = bin + "/VELDRAKE.HLP";
        const QString installedPath = data + "/VELDRAKE.HLP";
        if (c.beside) {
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
