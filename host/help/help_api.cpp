// The exported help-manager calls. A help instance is an object window of a
// private class, so requests are ordinary messages sent to its handle.
#include <cstdio>

#include "host/help/help.h"
#include "host/help/registry.h"
#include "host/window/errors.h"
#include "host/window/window.h"

namespace {

// Turns the exported help calls into work on registered help instances. Creating one makes an
// object window, builds an Instance from the caller's record and files it in the registry. A help
// message sent to the window's handle looks the instance up there and returns its result code as
// the reply. Destroying and associating start from the same handle.
constexpr PCSZ kInstanceClass = "VeldrakeHelpInstance";

// Programs state the record's size as its 32-bit layout has it (44 bytes);
// the fields are the same, only the pointers are wider here.
constexpr ULONG kMinHelpInitSize = 44;

ULONG Dispatch(host::help::Instance &instance, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case HM_DISPLAY_HELP:
        return instance.DisplayHelp(mp1, mp2);
    case HM_EXT_HELP:
        return instance.ExtendedHelp();
    case HM_HELP_INDEX:
        return instance.HelpIndex();
    // Relies on IsRequest having filtered the message. A request added there but not here would
    // run as keys help; one added here alone would go to WinDefWindowProc.
    default:  // HM_KEYS_HELP
        return instance.KeysHelp();
    }
}

bool IsRequest(ULONG msg) {
    return msg == HM_DISPLAY_HELP || msg == HM_EXT_HELP || msg == HM_HELP_INDEX || msg == HM_KEYS_HELP;
}

MRESULT HelpInstanceWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!IsRequest(msg)) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    const ULONG rc = host::Guarded<ULONG>(HMERR_LOAD_DLL, [&]() -> ULONG {
        // Nothing is found before AddInstance has run or after RemoveInstance, so a request at
        // such a moment gets an error code.
        host::help::Instance *instance = host::help::FindInstance(hwnd);
        return instance == nullptr ? HMERR_NO_HELP_LIBRARY : Dispatch(*instance, msg, mp1, mp2);
    });
    return MRFROMLONG(static_cast<LONG>(rc));
}

HWND CreateInstance(HAB hab, HELPINIT &init) {
    if (!WinRegisterClass(hab, kInstanceClass, HelpInstanceWndProc, 0, 0)) {
        init.ulReturnCode = HMERR_LOAD_DLL;
        return NULLHANDLE;
    }
    const HWND hwnd =
        WinCreateWindow(HWND_OBJECT, kInstanceClass, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_BOTTOM, 0, nullptr, nullptr);
    if (hwnd == NULLHANDLE) {
        init.ulReturnCode = HMERR_LOAD_DLL;
        return NULLHANDLE;
    }
    auto instance = std::make_unique<host::help::Instance>(hwnd, init);
    // A library that failed to load still yields a valid handle, with the error code in
    // ulReturnCode. A failed class or window gives a null handle instead.
    init.ulReturnCode = instance->LoadError();
    if (!instance->LibraryError().empty()) {
        // The program only learns that its help requests fail; say why once.
        std::fprintf(stderr, "help: %s\n", instance->LibraryError().c_str());
    }
    // Ownership moves to the registry here, so the error text has to be read before this line.
    host::help::AddInstance(std::move(instance));
    return hwnd;
}

}  // namespace

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure) {
    if (phinitHMInitStructure == nullptr || phinitHMInitStructure->cb < kMinHelpInitSize) {
        host::SetError(PMERR_INVALID_PARAMETER, "no HELPINIT record, or one too small");
        return NULLHANDLE;
    }
    return host::Guarded<HWND>(NULLHANDLE, [&] { return CreateInstance(hab, *phinitHMInitStructure); });
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        // Out of the registry first, so requests no longer find an instance that is being torn
        // down.
        std::unique_ptr<host::help::Instance> instance = host::help::RemoveInstance(hwndHelpInstance);
        if (!instance) {
            host::SetError(PMERR_INVALID_HWND, "not a help instance");
            return FALSE;
        }
        instance.reset();  // closes the help window
        WinDestroyWindow(hwndHelpInstance);
        return TRUE;
    });
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
    if (hwndApp == NULLHANDLE || !WinIsWindow(NULLHANDLE, hwndApp)) {
        host::SetError(PMERR_INVALID_HWND, "no such application window");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        // A null instance handle undoes the association, but the application window must exist
        // even then.
        if (hwndHelpInstance == NULLHANDLE) {
            host::help::Dissociate(hwndApp);
            return TRUE;
        }
        if (host::help::FindInstance(hwndHelpInstance) == nullptr) {
            host::SetError(PMERR_INVALID_HWND, "not a help instance");
            return FALSE;
        }
        host::help::Associate(hwndApp, hwndHelpInstance);
        return TRUE;
    });
}
