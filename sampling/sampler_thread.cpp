// The sampler thread: one sample per cycle, then the handshake with the
// window thread, which draws the sample and posts hevSampleDone while the
// sampler sleeps through the next interval.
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
        // The window thread draws a sample while the sampler sleeps through
        // the next interval, so the wait for its post comes after the sleep,
        // before anything shared is touched: it almost always finds the
        // semaphore posted and returns without sleeping a second time. The
        // sampler still never stores a sample before the last one is drawn.
        bool tickOutstanding = false;
        while (samplerRunning.load(std::memory_order_relaxed) != 0) {
            BeginSample();
            DosSleep(sampleIntervalMs.load(std::memory_order_relaxed));
            if (tickOutstanding) {
                DosWaitEventSem(hevSampleDone, SEM_INDEFINITE_WAIT);
                if (samplerRunning.load(std::memory_order_relaxed) == 0)
                    break;
            }
            FinishSample();
            // Reset after the sample and before the post, so the window
            // thread's post can never be lost to a later reset.
            ULONG postCount = 0;
            DosResetEventSem(hevSampleDone, &postCount);
            WinPostMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
            tickOutstanding = true;
        }
    }
    DosExit(EXIT_THREAD, 0);
}
