// Posting a message to a window's queue. The kernel layer has no queues: the
// window layer installs the sink that posts (host/window/queue.cpp), and
// tests without a window system install one that records. So the sampler,
// which links the kernel layer alone, posts through the kernel layer. With
// no sink installed a post fails.
#pragma once

#include "host/types.h"

// Safe from any thread; a null window posts to the calling thread's queue.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

namespace host {

using PostSink = BOOL (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Installs the sink and returns the previous one (nullptr when none).
PostSink SetPostSink(PostSink sink);

}  // namespace host
