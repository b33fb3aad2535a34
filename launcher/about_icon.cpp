#include "launcher/about_icon.h"

#include "launcher/launcher_resources.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace tollex::launcher {

win::UniqueIcon LoadAboutIcon() {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_ABOUT_ICON), RT_RCDATA);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD size = SizeofResource(nullptr, found);
    // An .ico file: a 6-byte header, 16-byte entries, then the images; the first one is used.
    if (!bytes || size < 22 || bytes[2] != 1 || bytes[4] == 0)
        return {};
    std::uint32_t imageSize = 0, imageOffset = 0;
    std::memcpy(&imageSize, bytes + 6 + 8, 4);
    std::memcpy(&imageOffset, bytes + 6 + 12, 4);
    if (imageOffset > size || imageSize > size - imageOffset)
        return {};
    return win::UniqueIcon(CreateIconFromResourceEx(const_cast<unsigned char*>(bytes + imageOffset),
                                                    imageSize, TRUE, 0x00030000, 32, 32,
                                                    LR_DEFAULTCOLOR));
}

} // namespace tollex::launcher
