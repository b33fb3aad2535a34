// SHA-256 (FIPS 180-4), fed block by block as a file is read, for the journal's record of what a
// copy holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tollex::retime {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(const void* bytes, std::size_t count);
    // The digest of everything given so far; the hash is then spent (start a new one).
    Digest Finish();

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingCount_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// 64 lower-case hex digits, as the journal writes it; and back (nothing for anything else).
std::string HexDigest(const Sha256::Digest& digest);
std::optional<Sha256::Digest> DigestFromHex(std::string_view text);

} // namespace tollex::retime
