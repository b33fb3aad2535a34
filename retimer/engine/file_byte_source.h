// A file's bytes for the recording-length readers: bounded ReadFile calls at offsets on a freshly
// opened synchronous handle, which the caller owns. The readers ask for a few bytes at a time (a chunk header, a
// frame header); one block read serves the small asks near each other.
#pragma once

#include "medialength/recording_length.h"

#include <windows.h>

#include <vector>

namespace tollex::retimer {

class FileByteSource final : public media::ByteSource {
public:
    explicit FileByteSource(HANDLE file);
    std::uint64_t Size() const override { return size_; }
    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override;

private:
    std::size_t ReadFromFile(std::uint64_t offset, char* buffer, std::size_t count);

    static constexpr std::size_t kBlock = 16 * 1024;
    HANDLE file_;
    std::uint64_t size_ = 0;
    std::vector<char> block_;
    std::uint64_t blockStart_ = 0;
    std::uint64_t pointer_ = 0; // the handle's file pointer: a fresh handle's is at 0
};

} // namespace tollex::retimer
