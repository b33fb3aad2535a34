/*
 * Computes SHA-256 over data given in pieces of any size, and turns digests to and from hex.
 * Update gathers an incomplete block in pending_ and hands whole 64-byte blocks to Compress, which
 * folds them into state_ with the CPU's SHA instructions or with plain arithmetic; both routes
 * must leave the same state. Finish sends the padding through Update as well, so it changes the
 * object and ends that hash: call it once, after the last Update.
 */
#include "retimer/logic/sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
// Defined for x86 only; elsewhere the intrinsics drop out and HasExtensions answers false, leaving
// the plain rounds.
#define TOLLEX_SHA_EXTENSIONS 1
#endif

namespace tollex::retime {

namespace {

// One constant a round, in round order. The extension route loads four neighbours at a time, so
// the table must stay contiguous.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

#ifdef TOLLEX_SHA_EXTENSIONS
// The 64 rounds in 16 steps of four, the message schedule four words at a time. The state is
// kept as the instructions want it: ABEF in one register, CDGH in the other.
// Windows keeps the stack to 4 bytes in 32-bit code; the vectors spilled here want 16.
__attribute__((target("sha,sse4.1,ssse3"), force_align_arg_pointer)) void
CompressWithExtensions(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    // Reverses the bytes within each 32-bit word, since SHA-256 reads words big-endian and x86
    // loads them little-endian: bytes 61 62 63 80 become 0x61626380.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bll, 0x0405060700010203ll);
    // The register names list words from the highest lane to the lowest, so state[0], a, is the
    // last letter of dcba. The shuffles below regroup the two halves into ABEF and CDGH.
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; count; --count, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        // A ring of the last 16 schedule words, four to a vector; from step 4 on, each step
        // overwrites the oldest vector.
        __m128i w[4];
        for (int step = 0; step < 16; ++step) {
            __m128i& words = w[step % 4];
            if (step < 4) {
                words =
                    _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * step)), byteOrder);
            } else {
                const __m128i earlier = _mm_sha256msg1_epu32(w[step % 4], w[(step + 1) % 4]);
                // Shifting the joined newest two vectors by one word gives the words seven back.
                // At step 4, which makes words 16 to 19, these are words 9 to 12.
                const __m128i seventh = _mm_alignr_epi8(w[(step + 3) % 4], w[(step + 2) % 4], 4);
                words = _mm_sha256msg2_epu32(_mm_add_epi32(earlier, seventh), w[(step + 3) % 4]);
            }
            __m128i message =
                _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound + 4 * step)));
            // Each call does two rounds and returns the new ABEF, while the old ABEF serves as the
            // new CDGH. So the two variables swap roles here and swap back at the second call,
            // which takes the upper two message words.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the regrouping from before the loop, so state_ is back in a-to-h order for the next
    // call and for Finish.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), hgfe);
}
#endif

} // namespace

bool Sha256::HasExtensions() {
#ifdef TOLLEX_SHA_EXTENSIONS
    unsigned a = 0, b = 0, c = 0, d = 0;
    // The features tested here and below must cover those named in the target attribute of
    // CompressWithExtensions, or the CPU could meet an instruction it lacks.
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSSE3) || !(c & bit_SSE4_1))
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
#else
    return false;
#endif
}

Sha256::Sha256(Portable)
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

Sha256::Sha256() : Sha256(Portable::kYes) { extensions_ = HasExtensions(); }

// Hashes blocks, built for speed, not size (under Wine 169 MB/s at -Os, 235 MB/s so): every byte an
// import copies goes through it where the CPU has no SHA extensions.
__attribute__((optimize("O2", "unroll-loops"))) void Sha256::Compress(const std::uint8_t* blocks, std::size_t count) {
#ifdef TOLLEX_SHA_EXTENSIONS
    if (extensions_) {
        CompressWithExtensions(state_.data(), blocks, count);
        return;
    }
#endif
    for (; count; --count, blocks += 64) {
        const std::uint8_t* block = blocks;
        std::uint32_t w[64];
        // Built by shifts, so the result does not depend on the machine's byte order.
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
                   std::uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 =
                h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const std::uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The letters move down from h to a; in another order a value would be overwritten
            // before it was passed on. e needs the old d, so it is set before d.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
        state_[4] += e;
        state_[5] += f;
        state_[6] += g;
        state_[7] += h;
    }
}

// Between calls pendingCount_ stays below 64. With 10 bytes pending, 130 more give 54 to fill that
// block, 64 compressed straight from the caller's memory, and 12 kept.
void Sha256::Update(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    totalBytes_ += count;
    if (pendingCount_) {
        const std::size_t take = std::min(count, pending_.size() - pendingCount_);
        std::memcpy(pending_.data() + pendingCount_, in, take);
        pendingCount_ += take;
        in += take;
        count -= take;
        // Without this return the copy at the end would write over the pending bytes from the
        // start of the buffer.
        if (pendingCount_ < pending_.size())
            return;
        Compress(pending_.data(), 1);
        pendingCount_ = 0;
    }
    Compress(in, count / 64);
    in += count / 64 * 64;
    count %= 64;
    std::memcpy(pending_.data(), in, count);
    pendingCount_ = count;
}

Sha256::Digest Sha256::Finish() {
    // Taken before the padding, because Update counts the padding bytes in totalBytes_ too.
    const std::uint64_t bits = totalBytes_ * 8;
    const std::uint8_t one = 0x80, zero = 0;
    Update(&one, 1);
    // Stops at 56 to leave 8 bytes for the length, which then completes and compresses the last
    // block. A 3-byte message takes 52 zeros; a 60-byte one runs over into a second block.
    while (pendingCount_ != 56)
        Update(&zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(length, 8);
    Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
    return digest;
}

std::string HexDigest(const Sha256::Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : digest) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

std::optional<Sha256::Digest> DigestFromHex(std::string_view text) {
    if (text.size() != 64)
        return std::nullopt;
    // Takes lowercase digits only, as HexDigest writes them; an uppercase letter gives -1 and the
    // whole text is refused.
    const auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    Sha256::Digest digest;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int hi = value(text[2 * i]), lo = value(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "a7" gives 10 * 16 + 7 = 167.
        digest[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return digest;
}

} // namespace tollex::retime
