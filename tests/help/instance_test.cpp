// Help instances as the program uses them: created from its HELPINIT,
// associated with a frame of resource id 300, asked through messages, and
// through F1 both by the hook itself and as a key press that the window
// layer hands to it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "help_fixture.h"
#include "host/help/help.h"
#include "host/help/testing.h"
#include "host/window/help_hook.h"
#include "host/window/resource.h"
#include "host/window/testing.h"
#include "host/window/window.h"

namespace {

// The client's answer to HM_QUERY_KEYS_HELP, and how often it was asked.
USHORT keysPanel = 6000;
// A window procedure is a plain function and cannot reach the fixture, so these two are globals
// that SetUp resets before each test.
int keysQueries = 0;

// Stands in for the program's client: it answers the keys help question with a panel id and leaves
// other messages to the default procedure.
MRESULT TestClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_QUERY_KEYS_HELP) {
        ++keysQueries;
        return MRFROMSHORT(static_cast<SHORT>(keysPanel));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Sends a help message and returns the instance's answer: 0 for success, otherwise an error code.
// The send is synchronous, so the panel can be checked as soon as it returns.
ULONG Request(HWND hwndHelp, ULONG msg, ULONG mp1 = 0, ULONG mp2 = 0) {
    return ULONGFROMMP(
        WinSendMsg(hwndHelp, msg, MPFROMLONG(static_cast<LONG>(mp1)), MPFROMLONG(static_cast<LONG>(mp2))));
}

// The hook can be read only by replacing it, so this takes it out and puts it straight back. No
// event may be processed between the two calls, or F1 would find no hook.
host::HelpHook CurrentHook() {
    const host::HelpHook hook = host::SetHelpHook(nullptr);
    host::SetHelpHook(hook);
    return hook;
}

// Compares the id kept in each action's data. It looks at the container's own actions and not into
// submenus, so an item in a submenu is searched for in that submenu's QMenu.
QAction *ActionWithId(const QWidget *container, int id) {
    for (QAction *action : container->actions()) {
        if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Delivers the key straight to the widget, which needs no focus for it, and returns after the
// event has been handled.
void PressF1(QWidget *widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Gives each test the bound test module, a frame of resource id 300 with its client, and a
// recorder for message boxes. The help instance is left to the test, through Create, because the
// library differs from test to test. An instance still held in hwndHelp_ at the end is destroyed
// by TearDown.
class HelpInstance : public testing::Test {
protected:
    void SetUp() override {
        // Bound first because ProgramHelpInit names its help table by id, and the table with that
        // id is in this module.
        previousModule_ = HostBindModule(&helptest::TestModule());
        // Runs before every test, so registering the same class again has to succeed as well.
        ASSERT_TRUE(WinRegisterClass(helptest::hab, "HelpTestClient", TestClientProc, 0, 0));
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
        // Resource id 300 is the frame id in the module's help table entry; with another id the
        // frame would have no general panel there.
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HelpTestClient", "", 0, NULLHANDLE, 300, &client_);
        ASSERT_NE(frame_, NULLHANDLE);
        keysPanel = 6000;
        keysQueries = 0;
        // Answers OK at once, so no box waits for a person, and keeps the call for the test to
        // check. The lambda holds the fixture's address, which is why TearDown replaces it.
        host::test::SetMessageBoxResponder([this](const host::test::MessageBoxCall &call) {
            boxes_.push_back(call);
            return MBID_OK;
        });
    }
    void TearDown() override {
        // A test that destroys the instance itself must set the handle to NULLHANDLE, or this
        // second destruction fails the test.
        if (hwndHelp_ != NULLHANDLE) {
            EXPECT_TRUE(WinDestroyHelpInstance(hwndHelp_));
        }
        host::test::SetHelpLibraryPath("");
        host::test::SetMessageBoxResponder({});
        WinDestroyWindow(frame_);
        // The module goes back last, when the instance and the frame that used its resources are
        // gone.
        HostBindModule(previousModule_);
    }

    // A program-like instance reading the given library file.
    HWND Create(const std::string &libraryPath) {
        // The path must be set before the instance is created, because creation reads the library.
        host::test::SetHelpLibraryPath(libraryPath);
        HELPINIT init = helptest::ProgramHelpInit();
        hwndHelp_ = WinCreateHelpInstance(helptest::hab, &init);
        // Copied out because the record is local. A nonzero code can come with a valid handle:
        // that is how a broken library is reported.
        returnCode_ = init.ulReturnCode;
        if (hwndHelp_ != NULLHANDLE) {
            EXPECT_TRUE(WinAssociateHelpInstance(hwndHelp_, frame_));
        }
        return hwndHelp_;
    }
    HWND CreateShipped() { return Create(helptest::ShippedLibraryPath()); }

    ULONG Shown() const { return host::test::ShownHelpPanel(hwndHelp_).panel; }
    std::string TitleOf(ULONG panel) const {
        // A panel missing from the library makes at() throw, which fails the test.
        return library_.panels.at(static_cast<USHORT>(panel)).title.toStdString();
    }

    const RESOURCEMODULE *previousModule_ = nullptr;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    HWND hwndHelp_ = NULLHANDLE;
    ULONG returnCode_ = 0;
    // Parsed separately from the instance under test, so the expected titles do not come from the
    // window being checked.
    host::help::Library library_ = helptest::ShippedLibrary();
    std::vector<host::test::MessageBoxCall> boxes_;  // the help manager's boxes
};

TEST_F(HelpInstance, EachRequestShowsItsPanel) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    EXPECT_EQ(returnCode_, 0u);
    struct Case {
        const char *what;
        ULONG msg, mp1, mp2;
        ULONG panel;
    };
    // The cases run in turn on one instance, so each request must also replace the panel of the
    // one before. General help takes 9000 from the module's table entry, keys help takes 6000 from
    // TestClientProc, and HM_DISPLAY_HELP with both parameters zero means the using-help panel.
    const Case cases[] = {
        {"help index", HM_HELP_INDEX, 0, 0, host::test::kHelpIndexPage},
        {"general help", HM_EXT_HELP, 0, 0, 9000},
        {"using help", HM_DISPLAY_HELP, 0, 0, host::test::kHelpUsingPanel},
        {"keys help", HM_KEYS_HELP, 0, 0, 6000},
        {"status dialog", HM_DISPLAY_HELP, 1030, HM_RESOURCEID, 1030},
        {"sample rate dialog", HM_DISPLAY_HELP, 1070, HM_RESOURCEID, 1070},
        {"colour dialog", HM_DISPLAY_HELP, 4310, HM_RESOURCEID, 4310},
        {"product information", HM_DISPLAY_HELP, 9100, HM_RESOURCEID, 9100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Request(hwndHelp_, c.msg, c.mp1, c.mp2), 0u);
        const host::test::ShownHelp shown = host::test::ShownHelpPanel(hwndHelp_);
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.panel, c.panel);
        // The index and the using-help panel come from the help window and not from the library's
        // panels, so their titles are spelled out.
        const std::string title = c.panel == host::test::kHelpIndexPage    ? "Index"
                                  : c.panel == host::test::kHelpUsingPanel ? "Using Help"
                                                                           : TitleOf(c.panel);
        EXPECT_EQ(shown.title, title);
    }
}

TEST_F(HelpInstance, OneWindowTitledLikeTheProgramServesEveryRequest) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    ASSERT_EQ(Request(hwndHelp_, HM_EXT_HELP), 0u);
    host::help::HelpWindow *window = host::test::HelpWindowOf(hwndHelp_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Orvo Moravane");
    window->close();  // the person closes it; the next request shows it again
    ASSERT_EQ(Request(hwndHelp_, HM_DISPLAY_HELP, 1066, HM_RESOURCEID), 0u);
    // The same pointer shows that closing hides the window without deleting it.
    EXPECT_EQ(host::test::HelpWindowOf(hwndHelp_), window);
    EXPECT_TRUE(window->isVisible());
    window->Back();
    // Going back from 1066 reaches 9000, so the page history survives the close.
    EXPECT_EQ(host::test::ShownHelpPanel(hwndHelp_).panel, 9000u);
}

TEST_F(HelpInstance, UnknownPanelsAndPanelNamesAnswerAnError) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    ASSERT_EQ(Request(hwndHelp_, HM_DISPLAY_HELP, 1000, HM_RESOURCEID), 0u);
    EXPECT_EQ(Request(hwndHelp_, HM_DISPLAY_HELP, 4242, HM_RESOURCEID), HMERR_PANEL_NOT_FOUND);
    // Panel 1000 exists, so the error comes from asking by name and not from a missing panel.
    EXPECT_NE(Request(hwndHelp_, HM_DISPLAY_HELP, 1000, HM_PANELNAME), 0u);
    EXPECT_EQ(host::test::ShownHelpPanel(hwndHelp_).panel, 1000u) << "a failed request leaves the window alone";
}

TEST_F(HelpInstance, KeysHelpShowsThePanelTheClientAnswers) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    keysPanel = 1070;
    EXPECT_EQ(Request(hwndHelp_, HM_KEYS_HELP), 0u);
    // One request asks the client once.
    EXPECT_EQ(keysQueries, 1);
    EXPECT_EQ(host::test::ShownHelpPanel(hwndHelp_).panel, 1070u);
    keysPanel = 0;  // a client that names no panel
    EXPECT_NE(Request(hwndHelp_, HM_KEYS_HELP), 0u);
}

TEST_F(HelpInstance, RequestsNeedAnAssociatedFrameForItsHelp) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    // A null instance handle takes the frame's association away. General help then has no frame
    // whose table entry it could use, and keys help has no client to ask.
    ASSERT_TRUE(WinAssociateHelpInstance(NULLHANDLE, frame_));
    EXPECT_NE(Request(hwndHelp_, HM_EXT_HELP), 0u);
    EXPECT_NE(Request(hwndHelp_, HM_KEYS_HELP), 0u);
    EXPECT_EQ(Request(hwndHelp_, HM_HELP_INDEX), 0u) << "the index needs no frame";
}

TEST_F(HelpInstance, F1MapsMenuItemsSubmenusAndTheFrame) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    const host::HelpHook hook = CurrentHook();
    ASSERT_NE(hook, nullptr) << "associating an instance installs the F1 hook";
    struct Case {
        const char *what;
        ULONG item;
        ULONG panel;
    };
    // The hook gets bare ids, so an item such as 1116 or 1201 needs a row in the subtable but no
    // entry in the test menu. Item 0 and item 1051 match no row and fall back to 9000.
    const Case cases[] = {
        {"first background colour", 1101, 4110},
        {"last background colour", 1116, 4110},
        {"first processor colour", 1201, 4210},
        {"last processor colour", 1216, 4210},
        {"graph mode submenu", 1061, 1061},
        {"options submenu", 1040, 1040},
        {"bar item", 1000, 1000},
        {"horizontal labels item", 1062, 1062},
        {"frame, no item", 0, 9000},
        {"help menu item without a row", 1051, 9000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // TRUE means the hook handled the key, also when it fell back to the general panel.
        EXPECT_EQ(hook(frame_, c.item), TRUE);
        EXPECT_EQ(host::test::ShownHelpPanel(hwndHelp_).panel, c.panel);
    }
}

TEST_F(HelpInstance, F1KeyOnHighlightedMenuItemsAndSubmenus) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    // Loads the real menu, so this test covers the way from a Qt key event to the hook, which the
    // previous test skips by calling the hook itself.
    const HWND menu = WinLoadMenu(frame_, NULLHANDLE, 300);
    auto *bar = qobject_cast<QMenuBar *>(host::test::WidgetOf(menu));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(ActionWithId(bar, 1040), nullptr);
    QMenu *options = ActionWithId(bar, 1040)->menu();
    // Each level is searched in turn: 1040 on the bar, then 1100 within its menu.
    QMenu *colours = ActionWithId(options, 1100)->menu();
    struct Case {
        const char *what;
        QMenu *menu;
        int item;
        ULONG panel;
    };
    const Case cases[] = {
        {"a background colour", colours, 1102, 4110},
        {"the Background Color submenu", options, 1100, 1100},
        {"the grid item", options, 1068, 1068},
        {"an item without a row gets the general help", options, 1051, 9000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The highlight must be set before the key press, since it decides which item F1 asks
        // about.
        c.menu->setActiveAction(ActionWithId(c.menu, c.item));
        PressF1(c.menu);
        EXPECT_EQ(Shown(), c.panel);
    }
}

TEST_F(HelpInstance, F1KeyOnTheFrameShowsTheGeneralHelp) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    QWidget *client = host::test::WidgetOf(client_);
    ASSERT_NE(client, nullptr);
    PressF1(client);
    // With no menu item involved, the client's frame decides, and its entry gives 9000.
    EXPECT_EQ(Shown(), 9000u);
    EXPECT_TRUE(host::test::ShownHelpPanel(hwndHelp_).visible);
}

// The hook is shared by all frames, so it has to decline one that has no instance associated.
TEST_F(HelpInstance, F1OnAFrameWithoutHelpIsNotHandled) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    HWND otherClient = NULLHANDLE;
    ULONG flags = FCF_TITLEBAR;
    const HWND other =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HelpTestClient", "", 0, NULLHANDLE, 301, &otherClient);
    ASSERT_NE(other, NULLHANDLE);
    // Item 1000 has a row in the subtable, so FALSE can only be due to the frame.
    EXPECT_EQ(CurrentHook()(other, 1000), FALSE);
    // TearDown knows only frame_, so this frame is destroyed here.
    WinDestroyWindow(other);
}

TEST_F(HelpInstance, DestroyingTheInstanceRemovesTheHook) {
    // Taken before the instance exists, so the test compares with whatever hook stood there and
    // need not assume that it was null.
    const host::HelpHook before = CurrentHook();
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    // Opens the help window first, so that the instance is destroyed while its window is up.
    ASSERT_EQ(Request(hwndHelp_, HM_EXT_HELP), 0u);
    EXPECT_TRUE(WinDestroyHelpInstance(hwndHelp_));
    // Keeps TearDown from destroying the instance a second time.
    hwndHelp_ = NULLHANDLE;
    EXPECT_EQ(CurrentHook(), before);
    EXPECT_FALSE(WinDestroyHelpInstance(NULLHANDLE));
}

TEST_F(HelpInstance, AssociationNeedsARealInstanceAndWindow) {
    ASSERT_NE(CreateShipped(), NULLHANDLE);
    EXPECT_FALSE(WinAssociateHelpInstance(hwndHelp_, NULLHANDLE));
    EXPECT_FALSE(WinAssociateHelpInstance(hwndHelp_, 0xFFFF));
    EXPECT_FALSE(WinAssociateHelpInstance(client_, frame_)) << "a window that is no help instance";
    // General help needs an associated frame, so success here shows that the three refused calls
    // changed nothing.
    EXPECT_EQ(Request(hwndHelp_, HM_EXT_HELP), 0u) << "the first association stands";
}

// A bad record yields no handle at all, unlike a broken library, which yields an instance that
// reports the reason.
TEST_F(HelpInstance, InvalidRecordsGiveNoInstance) {
    EXPECT_EQ(WinCreateHelpInstance(helptest::hab, nullptr), NULLHANDLE);
    HELPINIT init = helptest::ProgramHelpInit();
    // The record's stated size is 44; a smaller one is refused.
    init.cb = 20;
    EXPECT_EQ(WinCreateHelpInstance(helptest::hab, &init), NULLHANDLE);
}

// What stands where the library should be.
enum class Stands { File, Nothing, Unreadable, Directory, Fifo };

// One row of the broken library tests. The name becomes part of the test's name, so it must be
// unique and made of letters and digits. The bytes matter only for the File and Unreadable rows.
struct BrokenLibrary {
    const char *name;
    Stands stands;
    QByteArray bytes;  // the file's contents
    const char *error;  // how the reason starts
};

// Makes what the row says stand at dir/VELDRAKE.HLP and returns its path.
std::string Place(const QTemporaryDir &dir, const BrokenLibrary &row) {
    const std::string path = dir.filePath("VELDRAKE.HLP").toStdString();
    switch (row.stands) {
    case Stands::File:
    case Stands::Unreadable:
        helptest::WriteFile(dir, "VELDRAKE.HLP", row.bytes);
        // The rights go last, because the file must be written before it is closed to everyone.
        if (row.stands == Stands::Unreadable)
            chmod(path.c_str(), 0);
        break;
    case Stands::Directory:
        mkdir(path.c_str(), 0700);
        break;
    case Stands::Fifo:
        // Opening a FIFO for reading normally waits for a writer, so a loader that opened it
        // without checking its type would hang the test.
        mkfifo(path.c_str(), 0600);
        break;
    case Stands::Nothing:
        break;
    }
    return path;
}

// Root reads any file: for an unreadable library the test takes another
// user's identity meanwhile (the whole process; the library is read on
// this thread and nothing else runs).
class AsOtherUser {
public:
    // Real and effective user both (access() checks the real one); the
    // saved user stays root, so the identity can be taken back.
    explicit AsOtherUser(bool wanted) : dropped_(wanted && geteuid() == 0 && setresuid(65534, 65534, 0) == 0) {}
    ~AsOtherUser() {
        // Carrying on under the wrong user would spoil every later test, so a failed return ends
        // the program.
        if (dropped_ && setresuid(0, 0, 0) != 0)
            std::abort();
    }
    // A copy would take the identity back a second time, at the end of its own scope.
    AsOtherUser(const AsOtherUser &) = delete;
    AsOtherUser &operator=(const AsOtherUser &) = delete;

private:
    // True only if the change was wanted, the process ran as root and the call succeeded. For an
    // ordinary user it stays false, and the file's missing rights are enough.
    bool dropped_;
};

class BrokenHelpLibrary : public HelpInstance, public testing::WithParamInterface<BrokenLibrary> {};

// Every request, F1 included, answers with one box from the help manager
// that names the file and the reason, and the program goes on.
TEST_P(BrokenHelpLibrary, InstanceExistsAndEveryRequestShowsOneBoxWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Placed under the process's own identity, before any change of user.
    const std::string path = Place(dir, GetParam());
    {
        // The other identity lasts just for this block, in which the library is read. It is given
        // back even if the assertion leaves the test early.
        AsOtherUser other(GetParam().stands == Stands::Unreadable);
        ASSERT_NE(Create(path), NULLHANDLE) << "a broken library still gives an instance";
    }
    EXPECT_NE(returnCode_, 0u);
    const std::string error = host::test::HelpLibraryError(hwndHelp_);
    // rfind with position 0 matches only at the start, so a row need not state the whole message.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
    // Clears the recorded boxes after checking them, so each request is counted from zero. A
    // failed ASSERT leaves only the lambda, without clearing, so the checks after it may fail as
    // well.
    const auto expectOneBox = [&](const std::string &request) {
        ASSERT_EQ(boxes_.size(), 1u) << request;
        EXPECT_EQ(boxes_[0].text, "Help is not available: " + error) << request;
        EXPECT_EQ(boxes_[0].caption, "Orvo Moravane");
        EXPECT_EQ(boxes_[0].owner, frame_);
        EXPECT_EQ(boxes_[0].style, MB_OK | MB_ICONHAND | MB_MOVEABLE);
        boxes_.clear();
    };
    // The index and the using-help panel fail too, although neither comes from the library.
    for (ULONG msg : {HM_HELP_INDEX, HM_EXT_HELP, HM_KEYS_HELP, HM_DISPLAY_HELP}) {
        EXPECT_EQ(Request(hwndHelp_, msg), HMERR_NO_HELP_LIBRARY) << "message 0x" << std::hex << msg;
        expectOneBox("message " + std::to_string(msg));
    }
    EXPECT_EQ(Request(hwndHelp_, HM_DISPLAY_HELP, 1030, HM_RESOURCEID), HMERR_NO_HELP_LIBRARY);
    expectOneBox("panel 1030");
    // The key still counts as handled: the box is the answer.
    EXPECT_EQ(CurrentHook()(frame_, 1000), TRUE);
    expectOneBox("F1 on a menu item");
    PressF1(host::test::WidgetOf(client_));
    expectOneBox("the F1 key");
    EXPECT_EQ(host::test::HelpWindowOf(hwndHelp_), nullptr) << "no help window for a broken library";
}

// Each call reads the file anew, so a row can alter its own copy of the bytes.
QByteArray Shipped() { return helptest::ShippedLibraryBytes(); }

INSTANTIATE_TEST_SUITE_P(
    HelpInstance, BrokenHelpLibrary,
    testing::Values(BrokenLibrary{"Missing", Stands::Nothing, {}, "VELDRAKE.HLP: cannot open: No such file"},
                    BrokenLibrary{"Unreadable", Stands::Unreadable, Shipped(),
                                  "VELDRAKE.HLP: cannot open: Permission denied"},
                    BrokenLibrary{"Directory", Stands::Directory, {}, "VELDRAKE.HLP: not a plain file"},
                    BrokenLibrary{"Fifo", Stands::Fifo, {}, "VELDRAKE.HLP: not a plain file"},
                    BrokenLibrary{"Truncated", Stands::File, Shipped().left(Shipped().size() / 2), "VELDRAKE.HLP:"},
                    BrokenLibrary{"UnknownPanelReference", Stands::File,
                                  Shipped().replace("(panel:1010)", "(panel:1011)"), "VELDRAKE.HLP:"},
                    BrokenLibrary{"BadEncoding", Stands::File, Shipped().replace("Orvo", "Orv\xF6"), "VELDRAKE.HLP:"},
                    BrokenLibrary{"NotText", Stands::File, QByteArray(4096, '\x7F'), "VELDRAKE.HLP:1:"}),
    [](const testing::TestParamInfo<BrokenLibrary> &row) { return std::string(row.param.name); });

// The search takes whatever stands beside the program: a library that is
// there but cannot be read is reported as unreadable, not as missing.
TEST_F(HelpInstance, UnreadableLibraryBesideTheProgramIsNotReportedAsMissing) {
    // The process id keeps test programs running at the same time from using the same file.
    std::string name = "veldrake-unreadable-" + std::to_string(QCoreApplication::applicationPid()) + ".HLP";
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + name;
    {
        // The block closes the file, so its contents are written out before the rights are
        // removed.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(helptest::ShippedLibraryBytes());
    }
    chmod(path.c_str(), 0);
    HELPINIT init = helptest::ProgramHelpInit();
    // The record points into the string, which therefore has to outlive the creation call.
    init.pszHelpLibraryName = name.data();
    HWND hwnd = NULLHANDLE;
    {
        AsOtherUser other(true);
        hwnd = WinCreateHelpInstance(helptest::hab, &init);
    }
    // Removed before the first check on the instance, so a failure there leaves no file beside the
    // program.
    std::remove(path.c_str());
    ASSERT_NE(hwnd, NULLHANDLE);
    EXPECT_EQ(host::test::HelpLibraryError(hwnd), name + ": cannot open: Permission denied");
    EXPECT_TRUE(WinDestroyHelpInstance(hwnd));
}

TEST_F(HelpInstance, LibraryNamesWithAPathAreRefused) {
    for (const char *name : {"../VELDRAKE.HLP", "/tmp/VELDRAKE.HLP"}) {
        HELPINIT init = helptest::ProgramHelpInit();
        // The record takes a pointer to writable characters, so the literal is copied.
        std::string copy = name;
        init.pszHelpLibraryName = copy.data();
        host::test::SetHelpLibraryPath(helptest::ShippedLibraryPath());  // would be found otherwise
        const HWND hwnd = WinCreateHelpInstance(helptest::hab, &init);
        ASSERT_NE(hwnd, NULLHANDLE);
        EXPECT_NE(init.ulReturnCode, 0u);
        EXPECT_NE(Request(hwnd, HM_HELP_INDEX), 0u) << name;
        // Exactly one box, from the request: creating the instance shows none, and the box appears
        // although no frame is associated.
        ASSERT_EQ(boxes_.size(), 1u) << name;
        EXPECT_EQ(boxes_[0].text, "Help is not available: " + std::string(name) +
                                      ": refused, a help library is named by its file name alone");
        boxes_.clear();
        EXPECT_TRUE(WinDestroyHelpInstance(hwnd));
    }
}

}  // namespace
