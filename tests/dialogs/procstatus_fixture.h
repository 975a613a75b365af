// What the processor status dialog's tests share: the list lines as the
// dialog writes them, the fake sysfs read back, and running the dialog
// with a driver that gets the dialog and its list.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"

inline const std::string ONLINE = "             ONLINE ";
inline const std::string OFFLINE = "            OFFLINE ";

// The entry of processor number n: "CPU n", blanks to column 19, the status.
inline std::string Line(ULONG n, const std::string &status) {
    const std::string cpu = "CPU " + std::to_string(n);
    return cpu + std::string(20 - cpu.size(), ' ') + status;
}

inline std::string ReadFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProcStatusTest : public DialogsTest {
protected:
    ULONG RunStatus(const std::function<void(HWND, HWND)> &drive) {
        return Run(ProcStatusDlgProc, IDD_PROCSTATUS, frame_, &cpuStatus,
                   [&](HWND d) { drive(d, WinWindowFromID(d, IDC_CPULIST)); });
    }
};
