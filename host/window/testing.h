// Test hooks of the window layer: a message recorder at dispatch, a responder
// that answers message boxes without a person, system-value overrides, and
// read access to a window's widget and backing store. Only tests include this.
#pragma once

#include <QImage>
#include <QRgb>
#include <QWidget>
#include <functional>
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
// The name of a message number ("WM_PAINT", "MM_SETITEMATTR", or hex).
std::string MessageName(ULONG msg);

// WinMessageBox calls the responder instead of showing a box; the owner is
// disabled while it runs. An empty responder restores the real modal box.
struct MessageBoxCall {
    HWND parent, owner;
    std::string text, caption;
    ULONG id, style;
};
using MessageBoxResponder = std::function<ULONG(const MessageBoxCall &)>;
void SetMessageBoxResponder(MessageBoxResponder r);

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

// Runs Qt's events and dispatches this thread's posted messages and
// synthesized paints as the message loop would, until done() answers true
// (returns true) or timeoutMs passes (returns false). A WM_QUIT is left at the
// head of the queue for WinGetMsg to find.
bool ProcessEventsUntil(const std::function<bool()> &done, int timeoutMs);
// True when this thread's queue holds no posted message and no window of it
// waits for a paint: ProcessEventsUntil(QueueIsIdle, ms) drains the queue.
bool QueueIsIdle();
// Destroys every window that is left (frames, object windows, popups).
void DestroyAllWindows();

}  // namespace host::test
