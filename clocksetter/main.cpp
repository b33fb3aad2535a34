// tickora: the recorder clock setter (its run comes in a later step).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MessageBoxA(nullptr, "Can not find record device,please insert into record  device!", "Error",
                MB_OK);
    return 0;
}
