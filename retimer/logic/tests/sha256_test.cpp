/*
 * Checks SHA-256 against known digests, and the default implementation against the portable one.
 * HashOf is the common route: it feeds a message to one hash object in pieces, finishes it and
 * gives the digest as hex. The last test covers that hex form in both directions.
 */
#include "retimer/logic/sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tollex::retime {
namespace {

// `piece` must be above 0 or the loop would not advance. An empty message makes no Update call, so
// Finish is then tested on a fresh object.
std::string HashOf(const std::string& message, std::size_t piece, bool portable = false) {
    Sha256 hash = portable ? Sha256(Sha256::Portable::kYes) : Sha256();
    for (std::size_t at = 0; at < message.size(); at += piece)
        hash.Update(message.data() + at, std::min(piece, message.size() - at));
    return HexDigest(hash.Finish());
}

// The standard's test vectors, fed whole and in pieces that cut across its 64-byte blocks.
TEST(Sha256, StandardVectorsWholeAndInPieces) {
    const struct {
        std::string message;
        const char* digest;
    } vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // One more than the size feeds the message whole and is still 1 for the empty one. Pieces of
    // 63 and 65 drift against the 64-byte blocks, so their edges fall at many places inside a
    // block.
    for (const bool portable : {false, true})
        for (const auto& v : vectors)
            for (std::size_t piece :
                 {v.message.size() + 1, std::size_t(1), std::size_t(63), std::size_t(65), std::size_t(1 << 20)})
                EXPECT_EQ(HashOf(v.message, std::max<std::size_t>(piece, 1), portable), v.digest)
                    << v.message.size() << " bytes in pieces of " << piece << (portable ? ", portable" : "");
}

// Where the processor has the SHA extensions, they give what the portable rounds give, for
// every length around the blocks' edges and for long runs of blocks.
TEST(Sha256, TheExtensionsAgreeWithThePortableRounds) {
    // Without the extensions there would be no second implementation to compare with.
    if (!Sha256::HasExtensions())
        GTEST_SKIP() << "this processor has no SHA extensions";
    std::string message;
    std::uint32_t x = 12345;
    for (int i = 0; i < 70000; ++i) {
        x = x * 1103515245 + 12345;
        message.push_back(static_cast<char>(x >> 24));
    }
    // Padding needs 9 bytes, so 55 bytes still fit one block and 56 need two; these lengths cross
    // that edge several times.
    for (std::size_t length = 0; length < 300; ++length)
        EXPECT_EQ(HashOf(message.substr(0, length), 1000), HashOf(message.substr(0, length), 1000, true)) << length;
    // 70000 bytes make 17 pieces of 64 blocks each and a rest of 368 bytes.
    EXPECT_EQ(HashOf(message, 4096), HashOf(message, 4096, true));
}

TEST(Sha256, HexBothWays) {
    Sha256 hash;
    const Sha256::Digest digest = hash.Finish();
    EXPECT_EQ(DigestFromHex(HexDigest(digest)), digest);
    // The reader takes exactly 64 lower-case digits: these are empty, short, upper-case, ending in
    // "g", and one digit too long.
    for (const char* bad : {"", "e3b0", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
                            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b85g",
                            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b8550"})
        EXPECT_FALSE(DigestFromHex(bad)) << bad;
}

} // namespace
} // namespace tollex::retime
