// "Already imported" when a file of the same size cannot be read: that file may be the copy, so
// the recording is neither taken for new (a second copy) nor for imported (its removal).
#include "retimer/logic/import_plan.h"

#include "core/civil_time.h"
#include "retimer/logic/utf.h"
#include "retimer/logic/tests/reason_english.h"

#include "retimer/logic/tests/flat_plan.h"
#include "retimer/logic/tests/unread_recording.h"

#include <gtest/gtest.h>

#include <map>

namespace tollex::retime {
namespace {

// The size equals that of the FOLDER files below; only files of one size are candidates for being
// the same recording.
FileFacts Recording(std::u16string path) { return UnreadRecording(std::move(path), 100); }

// Contents: "?" cannot be read at all, "!x" gives its fingerprint ('x') but not its bytes.
struct Case {
    const char* what;
    std::map<std::u16string, std::string> contents; // the recordings' and FOLDER's files
    ImportOutcome first, second;                    // of E:\A.WAV and E:\B.WAV
    std::u16string firstDestination;                // where not empty
};

// In the second case x.wav shares A's fingerprint 'a' but its bytes cannot be compared, so A is
// skipped, while B's 'b' already differs and B is copied. In the third, y.wav settles A although
// x.wav stays unknown, but B may still be x.wav and is skipped.
TEST(ImportCompare, AFileThatCannotBeReadToCompareIsNeitherNewNorImported) {
    const Case cases[] = {
        {"a FOLDER file's fingerprint cannot be read",
         {{u"E:\\A.WAV", "a"}, {u"E:\\B.WAV", "b"}, {u"D:\\in\\x.wav", "?"}},
         ImportOutcome::kSkipped,
         ImportOutcome::kSkipped,
         u""},
        {"a FOLDER file's bytes cannot be read",
         {{u"E:\\A.WAV", "a"}, {u"E:\\B.WAV", "b"}, {u"D:\\in\\x.wav", "!a"}},
         ImportOutcome::kSkipped,
         ImportOutcome::kToCopy,
         u""},
        {"another FOLDER file holds its bytes",
         {{u"E:\\A.WAV", "a"}, {u"E:\\B.WAV", "b"}, {u"D:\\in\\x.wav", "?"}, {u"D:\\in\\y.wav", "a"}},
         ImportOutcome::kAlreadyImported,
         ImportOutcome::kSkipped,
         u"D:\\in\\y.wav"},
        {"an earlier recording cannot be read: no FOLDER file to be unsure of",
         {{u"E:\\A.WAV", "?"}, {u"E:\\B.WAV", "b"}},
         ImportOutcome::kToCopy,
         ImportOutcome::kToCopy,
         u""},
        {"the recording cannot be read: its copy fails on its own",
         {{u"E:\\A.WAV", "?"}, {u"E:\\B.WAV", "b"}, {u"D:\\in\\x.wav", "b"}},
         ImportOutcome::kToCopy,
         ImportOutcome::kAlreadyImported,
         u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because FindAlreadyImported writes its outcomes into the plan.
        ImportPlan plan = FlatPlan({Recording(u"E:\\A.WAV"), Recording(u"E:\\B.WAV")});
        ASSERT_TRUE(plan.ok);
        std::vector<FolderFile> folder;
        // The map is sorted by path, so x.wav comes before y.wav: the file that cannot be read is
        // listed ahead of the one that matches.
        for (const auto& [path, bytes] : c.contents)
            if (path.starts_with(u"D:"))
                folder.push_back({path, 100});
        // Serves below as both the print and the whole hash, so a file either has both or neither.
        // A path missing from the case makes at() throw, which fails the test.
        const Fingerprint fingerprint = [&](const std::u16string& path) -> std::optional<ContentHash> {
            const std::string& bytes = c.contents.at(path);
            if (bytes == "?")
                return std::nullopt;
            // The last character is the hash, so "a" and "!a" agree and the decision passes to the
            // bytes.
            return ContentHash{static_cast<unsigned char>(bytes.back())};
        };
        // Three answers: equal, different, or nullopt for not known. Returning false for "!a"
        // against "a" would make the recording look new and copy it a second time.
        const SameContents same = [&](const std::u16string& a, const std::u16string& b) -> std::optional<bool> {
            const std::string &x = c.contents.at(a), &y = c.contents.at(b);
            if (x.front() == '?' || x.front() == '!' || y.front() == '?' || y.front() == '!')
                return std::nullopt;
            return x == y;
        };
        FindAlreadyImported(plan, folder, fingerprint, fingerprint, same);
        EXPECT_EQ(plan.entries[0].outcome, c.first);
        EXPECT_EQ(plan.entries[1].outcome, c.second);
        // An empty firstDestination means that the case does not check it, not that the
        // destination must be empty.
        if (!c.firstDestination.empty()) {
            EXPECT_EQ(plan.entries[0].destination, c.firstDestination);
        }
        // x.wav is the one FOLDER file that cannot be read in the cases that skip, so the reason
        // must name it, whichever recording was skipped.
        for (const ImportEntry& e : plan.entries) {
            if (e.outcome == ImportOutcome::kSkipped) {
                EXPECT_TRUE(HasReason(e.reason, Why::kCannotCompare)) << English(e.reason);
                EXPECT_NE(English(e.reason).find("D:\\in\\x.wav"), std::string::npos) << English(e.reason);
            }
        }
    }
}

} // namespace
} // namespace tollex::retime
