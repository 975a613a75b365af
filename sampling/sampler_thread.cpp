// The sampler thread: one sample per cycle, then the handshake with the
// window thread, which draws the sample and posts hevSampleDone.
#include "host/kernel/kernel.h"
#include "host/kernel/post.h"
#include "host/window/window.h"  // the message numbers alone
#include "sampling/sampler.h"

void SamplerThread(ULONG) {
    if (DosSetPriority(PRTYS_THREAD, PRTYC_TIMECRITICAL, PRTYD_MAXIMUM, 0) != NO_ERROR) {
        // Without its priority the sampler cannot keep time: close the
        // program (through the client window's close handling), no message.
        WinPostMsg(hwndFrame, WM_CLOSE, nullptr, nullptr);
    } else {
        while (samplerRunning.load(std::memory_order_relaxed) != 0) {
            TakeSample();
            // Reset after the sample and before the post, so the window
            // thread's post can never be lost to a later reset.
            ULONG postCount = 0;
            DosResetEventSem(hevSampleDone, &postCount);
            WinPostMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
            DosWaitEventSem(hevSampleDone, SEM_INDEFINITE_WAIT);
        }
    }
    DosExit(EXIT_THREAD, 0);
}
