#include "sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::retime {
namespace {

std::string HashOf(const std::string& message, std::size_t piece) {
    Sha256 hash;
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
    for (const auto& v : vectors)
        for (std::size_t piece : {v.message.size() + 1, std::size_t(1), std::size_t(63), std::size_t(65),
                                  std::size_t(1 << 20)})
            EXPECT_EQ(HashOf(v.message, std::max<std::size_t>(piece, 1)), v.digest)
                << v.message.size() << " bytes in pieces of " << piece;
}

TEST(Sha256, HexBothWays) {
    Sha256 hash;
    const Sha256::Digest digest = hash.Finish();
    EXPECT_EQ(DigestFromHex(HexDigest(digest)), digest);
    for (const char* bad : {"", "e3b0", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
                            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b85g",
                            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b8550"})
        EXPECT_FALSE(DigestFromHex(bad)) << bad;
}

} // namespace
} // namespace tollex::retime
