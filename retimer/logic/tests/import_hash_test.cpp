// "Already imported" among many recordings of one size, as a recorder that cuts its recordings at
// a fixed length makes them: each file is printed once, hashed whole only where prints meet, and
// bytes are compared only where two hashes are equal or two files alone share a print.
#include "retimer/logic/import_plan.h"

#include "core/civil_time.h"
#include "retimer/logic/sha256.h"
#include "retimer/logic/utf.h"

#include "retimer/logic/tests/flat_plan.h"
#include "retimer/logic/tests/unread_recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tollex::retime {
namespace {

FileFacts Recording(std::u16string path) { return UnreadRecording(std::move(path), 4096); }

std::u16string Numbered(std::u16string_view stem, int i) {
    std::string digits = std::to_string(1000 + i);
    return std::u16string(stem) + std::u16string(digits.begin(), digits.end()) + u".WAV";
}

// Digests of the files' bytes, counted by path: the print of the first `bytes`, the hash of all.
Fingerprint PrintOfFirst(const std::map<std::u16string, std::string>& contents, std::size_t bytes,
                         std::map<std::u16string, int>& count) {
    return [&contents, bytes, &count](const std::u16string& path) -> std::optional<ContentHash> {
        ++count[path];
        const std::string& all = contents.at(path);
        Sha256 hash;
        hash.Update(all.data(), std::min(all.size(), bytes));
        return hash.Finish();
    };
}
Fingerprint HashOf(const std::map<std::u16string, std::string>& contents, std::map<std::u16string, int>& count) {
    return PrintOfFirst(contents, std::string::npos, count);
}
SameContents Compare(const std::map<std::u16string, std::string>& contents, int& count) {
    return [&contents, &count](const std::u16string& a, const std::u16string& b) {
        ++count;
        return contents.at(a) == contents.at(b);
    };
}

// Recordings of one size and the files of FOLDER, with their bytes by path.
struct OneSizeFiles {
    std::map<std::u16string, std::string> contents;
    std::vector<FileFacts> recordings;
    std::vector<FolderFile> folder;
};

// E:\REC1000.WAV.. of 4096 bytes as listed, each holding `bytes(i)`; every tenth in FOLDER already
// as D:\in\old1000.WAV.. with the same bytes.
OneSizeFiles OneSize(int count, const std::function<std::string(int)>& bytes) {
    OneSizeFiles files;
    for (int i = 0; i < count; ++i) {
        const std::u16string path = Numbered(u"E:\\REC", i);
        files.contents[path] = bytes(i);
        files.recordings.push_back(Recording(path));
        if (i % 10 == 0) {
            files.contents[Numbered(u"D:\\in\\old", i)] = files.contents[path];
            files.folder.push_back({Numbered(u"D:\\in\\old", i), 4096});
        }
    }
    return files;
}

TEST(ImportHash, ManyRecordingsOfOneSizeAreComparedOnlyWhereTheirHashesAgree) {
    constexpr int kRecordings = 600;
    // Every file starts with the same 64 KiB of silence; what follows tells them apart. Every
    // tenth recording is in FOLDER already, and the last two are one recording twice.
    auto [contents, recordings, folder] = OneSize(
        kRecordings, [](int i) { return std::string(65536, '\0') + std::to_string(i == kRecordings - 1 ? i - 1 : i); });
    ImportPlan plan = FlatPlan(std::move(recordings));
    ASSERT_TRUE(plan.ok);
    std::map<std::u16string, int> printed, hashed;
    int compared = 0;
    FindAlreadyImported(plan, folder, PrintOfFirst(contents, 65536, printed), HashOf(contents, hashed),
                        Compare(contents, compared));
    // One comparison for each recording found in FOLDER, one for the recording twice.
    EXPECT_EQ(compared, kRecordings / 10 + 1);
    for (const auto& [path, times] : printed)
        EXPECT_EQ(times, 1) << ToUtf8(path);
    for (const auto& [path, times] : hashed)
        EXPECT_EQ(times, 1) << ToUtf8(path);
    EXPECT_EQ(printed.size(), contents.size());
    EXPECT_EQ(hashed.size(), contents.size()) << "their prints are all the same";
    for (int i = 0; i < kRecordings; ++i) {
        SCOPED_TRACE(i);
        const ImportEntry& e = plan.entries[i];
        if (i % 10 == 0) {
            EXPECT_EQ(e.outcome, ImportOutcome::kAlreadyImported);
            EXPECT_EQ(e.destination, Numbered(u"D:\\in\\old", i));
        } else if (i == kRecordings - 1) {
            EXPECT_EQ(e.outcome, ImportOutcome::kAlreadyImported);
            EXPECT_EQ(e.sameAs, static_cast<std::size_t>(kRecordings - 2));
        } else {
            EXPECT_EQ(e.outcome, ImportOutcome::kToCopy);
        }
    }
}

// Recordings of one size whose prints differ are never read whole to be told apart: a recording
// and its copy, alone with their print, are compared at once.
TEST(ImportHash, RecordingsOfOneSizeWithOtherPrintsAreNotHashed) {
    constexpr int kRecordings = 50;
    auto [contents, recordings, folder] =
        OneSize(kRecordings, [](int i) { return std::to_string(1000 + i) + std::string(4092, 'x'); });
    ImportPlan plan = FlatPlan(std::move(recordings));
    ASSERT_TRUE(plan.ok);
    std::map<std::u16string, int> printed, hashed;
    int compared = 0;
    FindAlreadyImported(plan, folder, PrintOfFirst(contents, 4, printed), HashOf(contents, hashed),
                        Compare(contents, compared));
    EXPECT_TRUE(hashed.empty());
    EXPECT_EQ(compared, kRecordings / 10);
    EXPECT_EQ(printed.size(), contents.size());
    for (int i = 0; i < kRecordings; ++i)
        EXPECT_EQ(plan.entries[i].outcome, i % 10 == 0 ? ImportOutcome::kAlreadyImported : ImportOutcome::kToCopy) << i;
}

// Equal hashes are not taken on trust: the bytes decide.
TEST(ImportHash, EqualHashesWithOtherBytesAreNotTheSameRecording) {
    ImportPlan plan = FlatPlan({Recording(u"E:\\A.WAV"), Recording(u"E:\\B.WAV")});
    ASSERT_TRUE(plan.ok);
    int compared = 0;
    FindAlreadyImported(
        plan, {{u"D:\\in\\x.wav", 4096}}, [](const std::u16string&) { return std::optional(ContentHash{}); },
        [](const std::u16string&) { return std::optional(ContentHash{}); },
        [&](const std::u16string&, const std::u16string&) {
            ++compared;
            return std::optional(false);
        });
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(plan.entries[1].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(compared, 3); // A with x.wav; B with x.wav and A
}

// A recording with one copy of its size: the two are compared at once, neither hashed (a hash
// first would read each twice).
TEST(ImportHash, ARecordingAndOneFileOfItsSizeAreComparedWithoutHashes) {
    ImportPlan plan = FlatPlan({Recording(u"E:\\A.WAV"), Recording(u"E:\\B.WAV")});
    ASSERT_TRUE(plan.ok);
    plan.entries[1].source.size = 5000;
    int hashed = 0, compared = 0;
    FindAlreadyImported(
        plan, {{u"D:\\in\\a.wav", 4096}, {u"D:\\in\\b.wav", 5000}},
        [&](const std::u16string&) {
            ++hashed;
            return std::optional(ContentHash{});
        },
        [&](const std::u16string&) {
            ++hashed;
            return std::optional(ContentHash{});
        },
        [&](const std::u16string& a, const std::u16string&) {
            ++compared;
            return std::optional(a == u"E:\\A.WAV");
        });
    EXPECT_EQ(hashed, 0);
    EXPECT_EQ(compared, 2);
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kAlreadyImported);
    EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\a.wav");
    EXPECT_EQ(plan.entries[1].outcome, ImportOutcome::kToCopy);
}

} // namespace
} // namespace tollex::retime
