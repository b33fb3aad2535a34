// The About picture is one 32 x 32 image of 4 bits per pixel in the 16 standard colours, with
// a transparency mask, laid out as the system's icon loader expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

TEST(AboutIcon, IsOne32By32SixteenColourImage) {
    std::ifstream in(TOLLEX_ABOUT_ICON, std::ios::binary);
    ASSERT_TRUE(in) << TOLLEX_ABOUT_ICON;
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};

    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(U16(b, 0), 0u);  // reserved
    EXPECT_EQ(U16(b, 2), 1u);  // icon
    ASSERT_EQ(U16(b, 4), 1u);  // one image
    EXPECT_EQ(b[6], 32);       // width
    EXPECT_EQ(b[7], 32);       // height
    EXPECT_EQ(b[8], 16);       // colours
    EXPECT_EQ(U16(b, 12), 4u); // bits per pixel
    const std::uint32_t size = U32(b, 14), offset = U32(b, 18);
    ASSERT_EQ(offset + size, b.size());

    // BITMAPINFOHEADER: height counts the colour image and the mask.
    EXPECT_EQ(U32(b, offset), 40u);
    EXPECT_EQ(U32(b, offset + 4), 32u);
    EXPECT_EQ(U32(b, offset + 8), 64u);
    EXPECT_EQ(U16(b, offset + 14), 4u);
    const std::uint32_t xorBytes = 32 * 16, andBytes = 32 * 4;
    EXPECT_EQ(size, 40 + 16 * 4 + xorBytes + andBytes);

    // The palette is the standard 16 colours (blue, green, red, 0 each).
    const unsigned char standard[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = offset + 40 + i * 4;
        EXPECT_EQ(b[at + 2], standard[i][0]) << i;
        EXPECT_EQ(b[at + 1], standard[i][1]) << i;
        EXPECT_EQ(b[at + 0], standard[i][2]) << i;
    }

    // Something is drawn, and not everything: the mask has both kinds of pixel.
    const std::size_t mask = offset + 40 + 64 + xorBytes;
    int transparent = 0;
    for (std::size_t i = mask; i < mask + andBytes; ++i)
        for (int bit = 0; bit < 8; ++bit)
            transparent += (b[i] >> bit) & 1;
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, 32 * 32);
}

} // namespace
