#include "tests/client/client_fixture.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "client/client.h"
#include "host/graphics/graphics.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "resources/resources.h"
#include "sampling/sampler.h"

namespace {

constexpr ULONG FRAME_FLAGS = 0xC83B;
constexpr char CLIENT_FONT[] = "8.Helv";
// Backgrounds no drawing uses otherwise; each probe takes the one not in use.
constexpr LONG PROBE_RGB[2] = {0x13E7A5, 0xA513E7};

}  // namespace

void ClientTest::SetUpTestSuite() {
    if (hab != NULLHANDLE) {
        return;
    }
    HostBindModule(&veldrakeModule);
    hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    ASSERT_NE(WinCreateMsgQueue(hab, 20), NULLHANDLE);
    ASSERT_TRUE(WinRegisterClass(hab, "Moravane", ClientWndProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0));
    ASSERT_EQ(DosCreateEventSem(nullptr, &hevSampleDone, 0, FALSE), NO_ERROR);
}

void ClientTest::SetUp() {
    previousCounters_ = host::test::SetCounterHost(&counters_);
    for (auto &value : utilHistory) {
        value.store(0);
    }
    sampleIndex.store(0);
    completeSlot = 0;
    sampleIntervalMs.store(0);
    onlineCount.store(0);
    displayFlags = 0;
    for (auto &entry : colorTable) {
        entry.rgb = 0;
    }
    for (auto &value : frozenUtil) {
        value = 0;
    }
    ResetSem();
}

void ClientTest::TearDown() {
    DestroyClient();
    host::test::SetCounterHost(previousCounters_);
}

void ClientTest::CreateClient(ULONG cpus, const std::vector<ULONG> &status, LONG cx, LONG cy) {
    cpuCount = cpus;
    for (ULONG i = 0; i < MAX_CPUS; i++) {
        cpuStatus[i].store(i < status.size() ? status[i] : 1);
    }
    ULONG flags = FRAME_FLAGS;
    hwndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Moravane", "", 0, NULLHANDLE, ID_MAINWND, &hwndClient);
    ASSERT_NE(hwndFrame, NULLHANDLE);
    ASSERT_NE(hwndClient, NULLHANDLE);
    WinSetPresParam(hwndClient, PP_FONTNAMESIZE, sizeof CLIENT_FONT, const_cast<char *>(CLIENT_FONT));
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, HWND_TOP, 0, 0, cx, cy, SWP_SIZE | SWP_MOVE | SWP_SHOW));
    ASSERT_TRUE(host::test::ProcessEventsUntil(
        [] {
            RECTL client;
            WinQueryWindowRect(hwndClient, &client);
            return client.xRight > 0 && rclGraph.xRight == client.xRight - 2 * static_cast<LONG>(labelUnit) &&
                   rclGraph.yTop > rclGraph.yBottom;
        },
        5000));
    UpdateNow();
}

void ClientTest::DestroyClient() {
    if (hwndFrame == NULLHANDLE) {
        return;
    }
    GpiAssociate(hpsClient, NULLHANDLE);
    GpiDestroyPS(hpsClient);
    WinDestroyWindow(hwndFrame);
    hpsClient = NULLHANDLE;
    hwndFrame = hwndClient = NULLHANDLE;
}

void ClientTest::ShowSample(ULONG slot) {
    sampleIndex.store(slot);
    completeSlot = slot;
}

void ClientTest::SetSample(ULONG slot, ULONG base) {
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + slot].store((base + 7 * row) % 101);
    }
}

void ClientTest::UpdateNow() { WinUpdateWindow(hwndClient); }

QImage ClientTest::Snapshot() { return host::test::BackingStoreImage(hwndClient); }

ULONG ClientTest::PostCount() {
    ULONG count = 0;
    DosQueryEventSem(hevSampleDone, &count);
    return count;
}

void ClientTest::ResetSem() {
    ULONG count = 0;
    DosResetEventSem(hevSampleDone, &count);
}

RECTL ClientTest::ClientRect() {
    RECTL rcl{};
    WinQueryWindowRect(hwndClient, &rcl);
    return rcl;
}

void ClientTest::Drain() {
    EXPECT_TRUE(host::test::ProcessEventsUntil(host::test::QueueIsIdle, 2000)) << "the queue never ran empty";
}

std::vector<host::test::RecordedMessage> ClientTest::PaintNow() {
    host::test::StartRecording();
    UpdateNow();
    return host::test::StopRecording();
}

namespace {

// Bounds (application coordinates, inclusive) of the pels that differ
// between the two images and, when only is given, now have that colour.
std::optional<RECTL> ChangedBounds(const QImage &before, const QImage &after, std::optional<QRgb> only) {
    std::optional<RECTL> box;
    for (int qy = 0; qy < after.height(); qy++) {
        for (int x = 0; x < after.width(); x++) {
            if (before.pixel(x, qy) == after.pixel(x, qy) || (only && (after.pixel(x, qy) & 0xFFFFFF) != *only)) {
                continue;
            }
            const LONG y = after.height() - 1 - qy;
            if (!box) {
                box = RECTL{x, y, x, y};
            }
            box->xLeft = std::min<LONG>(box->xLeft, x);
            box->xRight = std::max<LONG>(box->xRight, x);
            box->yBottom = std::min(box->yBottom, y);
            box->yTop = std::max(box->yTop, y);
        }
    }
    return box;
}

}  // namespace

std::optional<RECTL> ClientTest::PaintedArea() {
    const LONG probe = PROBE_RGB[colorTable[0].rgb == PROBE_RGB[0] ? 1 : 0];
    colorTable[0].rgb = probe;
    const QImage before = Snapshot();
    UpdateNow();
    return ChangedBounds(before, Snapshot(), static_cast<QRgb>(probe));
}

std::optional<RECTL> ClientTest::Changed(const QImage &before, const QImage &after) {
    return ChangedBounds(before, after, std::nullopt);
}

QRgb ClientTest::Pel(const QImage &image, LONG x, LONG y) { return image.pixel(x, image.height() - 1 - y) & 0xFFFFFF; }

bool ClientTest::Checked(HWND hwndMenu, USHORT id) {
    const ULONG attr =
        ULONGFROMMP(WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED)));
    return (attr & MIA_CHECKED) != 0;
}

QAction *ClientTest::ActionWithId(QWidget *menu, int id) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction *a : menu->actions()) {
        if (a->data().toInt() == id && !a->isSeparator()) {
            return a;
        }
        if (QAction *found = a->menu() != nullptr ? ActionWithId(a->menu(), id) : nullptr) {
            return found;
        }
    }
    return nullptr;
}
