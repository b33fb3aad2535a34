// The floor for a program whose whole interface is one message box.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MessageBoxA(nullptr, "Floor", "Floor", MB_OK);
    return 0;
}
