// SHA-256 (FIPS 180-4), fed block by block as a file is read, for the journal's record of what a
// copy holds. On a processor with the SHA extensions it uses them (about ten times as fast).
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
    // Without the processor's SHA extensions even where it has them (tests compare the two).
    enum class Portable { kYes };
    explicit Sha256(Portable);
    static bool HasExtensions();
    void Update(const void* bytes, std::size_t count);
    // The digest of everything given so far; the hash is then spent (start a new one).
    Digest Finish();

private:
    void Compress(const std::uint8_t* blocks, std::size_t count);

    std::array<std::uint32_t, 8> state_;
    bool extensions_ = false;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingCount_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// 64 lower-case hex digits, as the journal writes it; and back (nothing for anything else).
std::string HexDigest(const Sha256::Digest& digest);
std::optional<Sha256::Digest> DigestFromHex(std::string_view text);

} // namespace tollex::retime
