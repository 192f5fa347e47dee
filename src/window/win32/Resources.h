// The resources compiled into kirafu.exe (kirafu.rc) and their ids.
#pragma once

// The window's icon: 32 x 32 and 16 x 16, made from the window's icon design (kirafu.ico).
#define KIRAFU_ICON 1
