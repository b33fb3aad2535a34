// Files that a length reader must refuse, as a table: each read from memory must give its
// status, say why, and stay inside the file.
#pragma once

#include "medialength/tests/memory_source.h"
#include "medialength/recording_length.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex::media::testing {

struct RefusedFile {
    const char* name;
    Bytes file;
    LengthStatus status;
};

inline void ExpectRefused(const std::vector<RefusedFile>& cases) {
    for (const auto& c : cases) {
        MemorySource source(c.file);
        const RecordingLength length = ReadRecordingLength(source);
        EXPECT_EQ(length.status, c.status) << c.name;
        EXPECT_NE(std::string(length.reason), "") << c.name;
        EXPECT_FALSE(source.readPastEnd) << c.name;
    }
}

} // namespace tollex::media::testing
