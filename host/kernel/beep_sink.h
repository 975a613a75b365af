// The seam behind DosBeep. The kernel layer makes no sound itself: the window
// layer installs a sink that rings the display's bell, and tests install one
// that records the beeps. With no sink installed a beep does nothing.
#pragma once

#include "host/types.h"

namespace host {

using BeepSink = void (*)(ULONG frequency, ULONG duration);

// Installs the sink and returns the previous one (nullptr when none).
BeepSink SetBeepSink(BeepSink sink);

}  // namespace host
