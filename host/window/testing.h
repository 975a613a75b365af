// Test hooks of the window layer: a message recorder at dispatch, a responder
// that answers message boxes without a person, system-value overrides, and
// read access to a window's widget and backing store. Only tests include this.
#pragma once

#include <QImage>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/window/window.h"

namespace host::test {

// One message as it reached a window procedure: dispatched from the queue
// (sent false) or sent directly (sent true), with the procedure's answer.
struct RecordedMessage {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1, mp2;
    bool sent;
    MRESULT result;
};

// Records every dispatched and sent message from now on, in the order the
// procedures were entered (a message sent from inside a procedure comes after
// the message being handled).
void StartRecording();
std::vector<RecordedMessage> StopRecording();
// One line per message: window, message name, parameters, sent/posted, answer.
std::string Describe(const std::vector<RecordedMessage> &messages);
std::string Describe(const RecordedMessage &message);
// The name of a message number ("WM_PAINT", "MM_SETITEMATTR", or hex).
std::string MessageName(ULONG msg);
// The name of a WM_CONTROL notification code ("LN_ENTER", or the number).
std::string NotificationName(USHORT code);

// The messages of these numbers only, in order.
std::vector<RecordedMessage> OnlyMessages(const std::vector<RecordedMessage> &all, const std::vector<ULONG> &msgs);

// One row of an expected message sequence. A parameter left empty matches
// anything; an optional row may be missing from the actual sequence.
enum class Delivery { Sent, Posted, Either };
struct ExpectedMessage {
    HWND hwnd;
    ULONG msg;
    Delivery delivery = Delivery::Either;
    std::optional<MPARAM> mp1 = std::nullopt;
    std::optional<MPARAM> mp2 = std::nullopt;
    bool optional = false;
};
struct SequenceMatch {
    bool matches;
    std::string report;  // on a mismatch: the expected rows and the whole actual sequence
    explicit operator bool() const { return matches; }
};
// Whether actual is exactly the expected rows, in order (optional rows may
// be left out). Use as EXPECT_TRUE(m) << m.report.
SequenceMatch MatchSequence(const std::vector<RecordedMessage> &actual, const std::vector<ExpectedMessage> &expected);

// WinMessageBox calls the responder instead of showing a box; the owner is
// disabled while it runs. An empty responder restores the real modal box.
struct MessageBoxCall {
    HWND parent, owner;
    std::string text, caption;
    ULONG id, style;
};
using MessageBoxResponder = std::function<ULONG(const MessageBoxCall &)>;
void SetMessageBoxResponder(MessageBoxResponder r);

// Dialogs without a person. While a driver is set, WinDlgBox calls it
// with the dialog window once the dialog is shown and active, inside its
// modal loop (the owner is disabled); the driver plays the user with the
// input functions below and may read the controls back. A dialog still
// open 5 s after the driver returns is dismissed with DID_ERROR and a
// warning. An empty driver restores the person.
using DialogDriver = std::function<void(HWND dialog)>;
void SetDialogDriver(DialogDriver driver);

// Input as a person gives it: Qt key and mouse events delivered to the
// focused widget of the window's top-level (keys) or to the control
// (clicks), through the application's event filters, so the dialog
// manager's keys, Qt's focus handling and the controls' own handling all
// take part. Each call then lets queued messages be dispatched.
void PressKey(HWND window, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(HWND window, const std::string &text);  // one key per character
void PasteText(HWND window, const std::string &text);  // clipboard, then Ctrl+V
void Click(HWND control);
void ClickListItem(HWND list, LONG index, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickListItem(HWND list, LONG index);
// Reading controls back without messages.
std::vector<std::string> ListItems(HWND list);
LONG ListSelection(HWND list);  // LIT_NONE when nothing is selected
std::string ControlText(HWND dialog, ULONG id);
// The control (or dialog) that has the keyboard focus.
HWND FocusWindow();

// WinQuerySysValue answers value for id until the overrides are cleared.
void OverrideSysValue(LONG id, LONG value);
void ClearSysValueOverrides();

// A copy of the window's backing store (top-left origin, as Qt has it, in
// device pixels with the store's device pixel ratio); a null image when the
// window has none.
QImage BackingStoreImage(HWND hwnd);
// The pel at (x, y) of the window in application coordinates (bottom-left
// origin), read from its first device pixel; 0 when outside the store or the
// window has none.
QRgb PelAt(HWND hwnd, LONG x, LONG y);
// The Qt widget behind a window: the top-level of a frame, the client widget,
// the QMenuBar of an action bar or the QMenu of a popup; nullptr otherwise.
QWidget *WidgetOf(HWND hwnd);
// The readout's tip window while it shows, else nullptr; the text it shows
// (empty while none shows); hides it.
QWidget *ShownTip();
QString ShownTipText();
void HideTip();

// Runs Qt's events and dispatches this thread's posted messages and
// synthesized paints as the message loop would, until done() answers true
// (returns true) or timeoutMs passes (returns false). A WM_QUIT is left at the
// head of the queue for WinGetMsg to find.
bool ProcessEventsUntil(const std::function<bool()> &done, int timeoutMs);
// True when this thread's queue holds no posted message and no window of it
// waits for a paint: ProcessEventsUntil(QueueIsIdle, ms) drains the queue.
bool QueueIsIdle();

// Called on a queue's own thread each time its loop (WinGetMsg or a modal
// loop) has found nothing to take and is about to block until an event
// arrives. Set and cleared on the window thread while no other thread runs
// a loop; an empty hook for none.
void SetQueueWaitHook(std::function<void()> hook);
// Called on a queue's own thread while its loop takes a wake-up that posts
// from other threads gave it, between the two steps of taking it; set and
// cleared as the wait hook is.
void SetQueueWakeHook(std::function<void()> hook);
// Destroys every window that is left (frames, object windows, popups).
void DestroyAllWindows();

}  // namespace host::test
