// The listing with lengths in process, on real files: a folder's worth is read by several
// readers at once, a few files by one; either way each file gets its own length or its own
// reason, and reading leaves every time as it was.
#include "retimer/engine/tests/engine_times.h"
#include "tests/support/file_times.h"
#include "retimer/engine/listing.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"
#include "retimer/engine/volume_kinds.h"
#include "tests/support/wav_bytes.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

#include <map>

namespace tollex::retimer::testing {
namespace {

using retime::English;
using test_support::LocalTicks;
using test_support::ThrowawayFolder;
using test_support::Wav;

TEST(Listing, EachFileGetsItsOwnLengthAndKeepsEveryTime) {
    for (const int count : {5, 300}) {
        SCOPED_TRACE(count);
        ThrowawayFolder dir;
        const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0); // old: a read moves the last access on Linux
        std::map<std::wstring, int> milliseconds;        // by name; -1: no recording
        for (int i = 0; i < count; ++i) {
            const std::wstring name = L"REC" + std::to_wstring(1000 + i) + (i % 7 == 3 ? L".txt" : L".WAV");
            const int ms = i % 7 == 3 ? -1 : 100 + i;
            dir.File(name, t, ms < 0 ? std::string("not a recording") : Wav(ms));
            milliseconds[name] = ms;
        }
        // One file held without sharing: its own reason, the others unaffected.
        const std::wstring heldName = L"REC1001.WAV", held = dir.Path() + L"\\" + heldName;
        win::UniqueFile holder(::CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);

        VolumeKinds volumes;
        const Listing listing = ListFiles({std::u16string(dir.Path().begin(), dir.Path().end())}, false, true, volumes);
        ASSERT_TRUE(listing.ok) << listing.error;
        ASSERT_EQ(listing.files.size(), static_cast<std::size_t>(count));
        for (const retime::FileFacts& f : listing.files) {
            const std::wstring path(f.path.begin(), f.path.end());
            const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
            const std::string shown(name.begin(), name.end());
            if (name == heldName) {
                EXPECT_FALSE(f.length.known);
                EXPECT_NE(English(f.length.problem).find("could not be opened"), std::string::npos) << f.length.problem;
                continue;
            }
            const int ms = milliseconds.at(name);
            EXPECT_EQ(f.length.known, ms >= 0) << shown << ": " << f.length.problem;
            if (ms >= 0)
                EXPECT_EQ(f.length.ticks, ms * 10'000LL) << shown;
            else
                EXPECT_TRUE(English(f.length.problem).starts_with("not a recording we read"))
                    << shown << ": " << f.length.problem;
            EXPECT_EQ(TimesOf(path), (FileTimes{t, t, t})) << shown;
        }
    }
}

} // namespace
} // namespace tollex::retimer::testing
