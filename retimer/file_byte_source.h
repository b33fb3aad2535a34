// A file's bytes for the recording-length readers: bounded ReadFile calls at offsets on an open
// handle, which the caller owns.
#pragma once

#include "recording_length.h"

#include <windows.h>

namespace tollex::retimer {

class FileByteSource final : public media::ByteSource {
public:
    explicit FileByteSource(HANDLE file);
    std::uint64_t Size() const override { return size_; }
    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override;

private:
    HANDLE file_;
    std::uint64_t size_ = 0;
};

} // namespace tollex::retimer
