// Resource IDs of the launcher.
#pragma once

#define IDR_ABOUT_ICON 101 // RCDATA: the About box picture, an .ico file
