// Reasons as codes with their arguments: how the engine and the logic say why, for the front
// ends to put into words (reason_texts.h). A reason travels in a std::string: its parts, each a
// code and its arguments, joined by control characters no path or number holds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retime {

// Each code with its stable name (the report's `code` column, journals): never rename one.
// clang-format 14 does not keep a list of codes in a macro stable.
// clang-format off
#define TOLLEX_REASONS(X)                                                                              \
    X(kGone, "gone")                                                                                   \
    X(kHeldOpen, "held-open")                                                                          \
    X(kCannotRead, "cannot-read")                                                                      \
    X(kCannotOpen, "cannot-open")                                                                      \
    X(kCannotDelete, "cannot-delete")                                                                  \
    X(kCannotRemove, "cannot-remove")                                                                  \
    X(kFolderNow, "folder-now")                                                                        \
    X(kFolderOrLinkNow, "folder-or-link-now")                                                          \
    X(kLinkNotFollowed, "link-not-followed")                                                           \
    X(kLink, "link")                                                                                   \
    X(kRecorderOwn, "recorder-own")                                                           \
    X(kReadOnlyStays, "read-only-stays")                                                               \
    X(kChangedSinceListed, "changed-since-listed")                                                     \
    X(kTimesNotSet, "times-not-set")                                                                   \
    X(kTimesNotReadBack, "times-not-read-back")                                                        \
    X(kOldTimesBack, "old-times-back")                                                                 \
    X(kOldTimesNotBack, "old-times-not-back")                                                          \
    X(kNoCreationTime, "no-creation-time")                                                             \
    X(kReadOnlyNotBack, "read-only-not-back")                                                          \
    X(kReadOnlyBack, "read-only-back")                                                                 \
    X(kReadOnlyToPutBack, "read-only-to-put-back")                                                     \
    X(kNotKept, "not-kept")                                                                            \
    X(kClocksSkip, "clocks-skip")                                                                      \
    X(kLengthNotRead, "length-not-read")                                                               \
    X(kLengthNotReadYet, "length-not-read-yet")                                                               \
    X(kLengthNotReadStart, "length-not-read-start")                                                    \
    X(kLengthUnopened, "length-unopened")                                                              \
    X(kNotRecording, "not-recording")                                                                  \
    X(kDamagedHeaders, "damaged-headers")                                                              \
    X(kLengthReadError, "length-read-error")                                                           \
    X(kOutsideFileTimes, "outside-file-times")                                                         \
    X(kOutsideVolume, "outside-volume")                                                                \
    X(kReferenceNotCorrected, "reference-not-corrected")                                               \
    X(kCorrectedByStoppedRun, "corrected-by-stopped-run")                                              \
    X(kAccessMoved, "access-moved")                                                                    \
    X(kGoneSinceRun, "gone-since-run")                                                                 \
    X(kTimesFromBefore, "times-from-before")                                                           \
    X(kChangedSinceRun, "changed-since-run")                                                           \
    X(kDestinationFull, "destination-full")                                                            \
    X(kRecorderGone, "recorder-gone")                                                                  \
    X(kRecordingUnreadable, "recording-unreadable")                                                    \
    X(kFolderNotMade, "folder-not-made")                                                               \
    X(kTemporaryNotMade, "temporary-not-made")                                                         \
    X(kCopyNotWritten, "copy-not-written")                                                             \
    X(kCopyNotOpenedBack, "copy-not-opened-back")                                                      \
    X(kCopyNotReadBack, "copy-not-read-back")                                                          \
    X(kCopyDiffers, "copy-differs")                                                                    \
    X(kCopyTimesUnreadAfterRename, "copy-times-unread-after-rename")                                   \
    X(kCopyTimesUnsetAfterRename, "copy-times-unset-after-rename")                                     \
    X(kCopyTimesMovedByRename, "copy-times-moved-by-rename")                                           \
    X(kCopyNotFlushed, "copy-not-flushed")                                                             \
    X(kCopyWrongSize, "copy-wrong-size")                                                               \
    X(kCopyTimesNotSet, "copy-times-not-set")                                                          \
    X(kCopyTimesNotRead, "copy-times-not-read")                                                        \
    X(kNameTaken, "name-taken")                                                                        \
    X(kCopyNotNamed, "copy-not-named")                                                                 \
    X(kNotRemoved, "not-removed")                                                                      \
    X(kCopyUnreadableToCompare, "copy-unreadable-to-compare")                                          \
    X(kCopyChanged, "copy-changed")                                                                    \
    X(kDestinationGone, "destination-gone")                                                            \
    X(kSameRecordingNotCopied, "same-recording-not-copied")                                            \
    X(kSameRecording, "same-recording")                                                                \
    X(kSameFileForWindows, "same-file-for-windows")                                                    \
    X(kTooDeep, "too-deep")                                                                            \
    X(kCannotCompare, "cannot-compare")                                                                \
    X(kBadCopyName, "bad-copy-name")                                                                   \
    X(kCopyToRetime, "copy-to-retime")                                                                 \
    X(kCopyRetimed, "copy-retimed")                                                                    \
    X(kCopyWasAt, "copy-was-at")                                                                       \
    X(kCopyNotOurs, "copy-not-ours")                                                                   \
    X(kCopyChangedSinceMade, "copy-changed-since-made")                                                \
    X(kCopyNotRetimed, "copy-not-retimed")                                                             \
    X(kEarlierCopyChanged, "earlier-copy-changed")                                                     \
    X(kMoveNotRecorded, "move-not-recorded")                                                           \
    X(kOldPlaceTaken, "old-place-taken")                                                               \
    X(kCannotMoveBack, "cannot-move-back")                                                             \
    X(kKept, "kept")                                                                                   \
    X(kKeptLinkOut, "kept-link-out")                                                                   \
    X(kKeptItCannotOpen, "kept-cannot-open")                                                           \
    X(kKeptSourcePath, "kept-source-path")                                                             \
    X(kOnlyCopyRemoved, "only-copy-removed")                                                           \
    X(kOnlyCopyMoved, "only-copy-moved")                                                               \
    X(kOnlyCopyUnreadable, "only-copy-unreadable")                                                     \
    X(kOnlyCopyOtherBytes, "only-copy-other-bytes")                                                    \
    X(kNotMadeEnded, "not-made-ended")                                                                 \
    X(kNotMade, "not-made")                                                                            \
    X(kGoneSinceImport, "gone-since-import")                                                           \
    X(kChangedSinceImport, "changed-since-import")                                                     \
    X(kReadOnlySinceImport, "read-only-since-import")                                                  \
    X(kNoHash, "no-hash")                                                                              \
    X(kKeptUnreadable, "kept-unreadable")                                                              \
    X(kKeptOtherBytes, "kept-other-bytes")                                                             \
    X(kJournalFolderNotAsWritten, "journal-folder-not-as-written")                                    \
    X(kJournalCopyNotAsWritten, "journal-copy-not-as-written")                                        \
    X(kJournalCopyLinkOut, "journal-copy-link-out")                                                   \
    X(kJournalFolderNotPlain, "journal-folder-not-plain")                                             \
    X(kJournalCopyOutside, "journal-copy-outside")                                                    \
    X(kJournalTemporaryOutside, "journal-temporary-outside")                                          \
    X(kNameEmpty, "name-empty")                                                                        \
    X(kNameTooLong, "name-too-long")                                                                  \
    X(kNameControl, "name-control")                                                                   \
    X(kNameCharacter, "name-character")                                                               \
    X(kNameTrailing, "name-trailing")                                                                 \
    X(kNameDevice, "name-device")                                                                     \
    X(kJournalNoFolder, "journal-no-folder")                                                   \
    X(kJournalNotWritten, "journal-not-written")                                               \
    X(kJournalFolderNotMade, "journal-folder-not-made")                                        \
    X(kJournalNotCreated, "journal-not-created")                                               \
    X(kJournalTooManyRuns, "journal-too-many-runs")                                            \
    X(kJournalUnreadable, "journal-unreadable")                                                \
    X(kJournalTooLarge, "journal-too-large")                                                   \
    X(kBadImportTo, "bad-import-to")                                                           \
    X(kFolderInSource, "folder-in-source")                                                     \
    X(kSourceInFolder, "source-in-folder")                                                     \
    X(kNotFolderOrRecording, "not-folder-or-recording")                                        \
    X(kNoSuchPath, "no-such-path")                                                             \
    X(kPatternLoneBrace, "pattern-lone-brace")                                                 \
    X(kPatternToken, "pattern-token")                                                          \
    X(kPatternEmpty, "pattern-empty")                                                          \
    X(kPatternNoFileName, "pattern-no-file-name")                                              \
    X(kBadArgument, "bad-argument")                                                            \
    X(kReferenceNotListed, "reference-not-listed")                                             \
    X(kReferenceTwice, "reference-twice")                                                      \
    X(kJournalLineDamaged, "journal-line-damaged")                                             \
    X(kJournalLineNotHeader, "journal-line-not-header")                                        \
    X(kJournalLineBadFile, "journal-line-bad-file")                                            \
    X(kJournalLineBadCopy, "journal-line-bad-copy")                                            \
    X(kJournalLineBadMove, "journal-line-bad-move")                                            \
    X(kJournalLineBadName, "journal-line-bad-name")                                            \
    X(kJournalLineBadOutcome, "journal-line-bad-outcome")                                      \
    X(kJournalLineSecondEntry, "journal-line-second-entry")                                    \
    X(kJournalLineUnknown, "journal-line-unknown")                                             \
    X(kJournalNoHeader, "journal-no-header")                                                   \
    X(kText, "text")

// The numbers follow the order of the list: kGone is 0, each next code is one more, and kCount,
// after the last, is their count. Adding or moving an entry shifts the numbers behind it, so it is
// the name, not the number, that may be stored or sent outside the process. WhyName and WhyNamed
// cast between number and index and rely on there being no gaps; giving an entry a value of its
// own would break both.
enum class Why : std::uint16_t {
// Takes the first half of each entry, the identifier; reason_codes.cpp takes the second half, the
// name, from the same list. An entry added to the list therefore reaches the enum and the name
// table together, and neither needs an edit by hand. The macro is undefined right after use so
// that it does not leak into files that include this header.
#define TOLLEX_REASON_ENUM(name, text) name,
    // The entries expand to "kGone, kHeldOpen, ..." with a comma after the last one too, which is
    // why kCount can follow directly.
    TOLLEX_REASONS(TOLLEX_REASON_ENUM)
#undef TOLLEX_REASON_ENUM
        kCount
};
// clang-format on

inline constexpr std::size_t kWhyCount = static_cast<std::size_t>(Why::kCount);

// The stable name of a code.
const char* WhyName(Why code);
// The reverse of WhyName, by a walk through the name table. It gives nullopt for a name not in the
// list, so a caller has to decide what unknown text means; SplitReasons keeps it as kText. The
// name "text" itself is in the list and gives kText, so nullopt and kText are different answers.
std::optional<Why> WhyNamed(std::string_view name);

// One reason of one part. An argument is a path (UTF-8), a number, a time as FormatLocal
// writes it, or a time's name (TimeWord).
std::string Reason(Why code, std::initializer_list<std::string_view> args = {});
// Writes the error as a decimal argument, the first and only one: Reason(kCannotOpen, 32) carries
// "32". A reason that needs a path as well as an error takes the list form, with the number
// already turned into text. The words for the number are looked up only when the reason is shown,
// so the stored string does not depend on the language of the system that wrote it.
std::string Reason(Why code, unsigned error);
// A time's name as an argument: "creation", "last-write", "last-access".
const char* TimeWord(unsigned mask);

// `more` added after the parts already in `reasons`.
void AddReason(std::string& reasons, std::string_view more);
// AddReason as an expression, for building a reason inside a return or an argument. `reasons` is
// taken by value, so the caller's string stays unchanged, and a temporary can be moved in without
// a copy. Joined("", x) is just x, and Joined(x, "") is just x, because AddReason puts a separator
// only between two texts that are not empty. Either side may already hold several parts, and their
// order is kept.
inline std::string Joined(std::string reasons, std::string_view more) {
    AddReason(reasons, more);
    // A parameter returned by name is moved out, so the text is not copied a second time.
    return reasons;
}

// One part taken out of a reason string. It owns copies of its arguments, so it stays valid after
// the string it came from is gone. The arguments stand in the order Reason was given them, and the
// wording refers to them by that position: args[0] is place 1, args[1] is place 2. Changing the
// order where a reason is made therefore changes what its text says in each language.
struct ReasonPart {
    // The default matches what unrecognised words become, so a part nobody filled in is read as
    // free text and not as the first code of the list.
    Why code = Why::kText;
    std::vector<std::string> args; // kText: the text as found (a journal of an earlier version)
};
// Takes a string made by Reason, AddReason or Joined back to its parts, in order; an empty string
// gives an empty list. It does not fail: a part whose name is unknown comes back as kText with its
// words as the single argument. Control characters that Reason replaced by spaces in an argument
// stay spaces, so for those the trip there and back is not exact.
std::vector<ReasonPart> SplitReasons(std::string_view reasons);
// The codes' names, joined by ','.
std::string ReasonCodes(std::string_view reasons);
// True if at least one part has this code; the arguments play no role. Words without a known code
// count as kText, so asking for kText also finds free text. The string is split anew on each call,
// so when several codes are to be tested it is cheaper to call SplitReasons once and look through
// the result.
bool HasReason(std::string_view reasons, Why code);

} // namespace tollex::retime
