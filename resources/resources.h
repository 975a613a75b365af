// The program's own resource module: every menu, accelerator table, string,
// dialog template, help table and icon that the window system and the help
// manager load with hmod NULLHANDLE once it is bound (HostBindModule).
#pragma once

#include "host/window/resource.h"
#include "resources/identifiers.h"

extern const RESOURCEMODULE veldrakeModule;
