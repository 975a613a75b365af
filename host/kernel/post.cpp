// WinPostMsg goes to the sink the window layer (or a test) installed.
#include "host/kernel/post.h"

#include <atomic>

namespace host {
namespace {

std::atomic<PostSink> postSink{nullptr};

}  // namespace

PostSink SetPostSink(PostSink sink) { return postSink.exchange(sink); }

}  // namespace host

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const host::PostSink sink = host::postSink.load();
    return sink != nullptr ? sink(hwnd, msg, mp1, mp2) : FALSE;
}
