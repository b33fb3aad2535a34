// The suite's version, for every program's VERSIONINFO resource.
#pragma once

#define TOLLEX_VERSION_MAJOR 1
#define TOLLEX_VERSION_MINOR 2
#define TOLLEX_VERSION_PATCH 0
#define TOLLEX_VERSION_BUILD 0
#define TOLLEX_VERSION_TEXT "1.2.0.0"
#define TOLLEX_COMPANY_TEXT "Velbrin"
#define TOLLEX_PRODUCT_TEXT "Tollex"
#define TOLLEX_COPYRIGHT_TEXT "Copyright (C) 2026 Velbrin"
