// The command line's words: one table per language, {1}, {2}... standing for the arguments.
// The report keeps its English column names and outcome values for scripts; these are for the
// console and its box.
#pragma once

#include "retimer/logic/reason_texts.h"

#include <initializer_list>
#include <span>
#include <string>

namespace tollex::retime {

// clang-format 14 does not keep a list of codes in a macro stable.
// clang-format off
#define TOLLEX_CLI_TEXTS(X)                                                                            \
    X(kBadLanguage)           /* the argument */                                                      \
    X(kWouldChange) X(kNotReached) X(kUnchanged) X(kDone) X(kRefused) X(kSkipped) X(kFailed)         \
    X(kCreationChange) X(kLastWriteChange) X(kLastAccessChange) /* old, new */                        \
    X(kNoFileChanged)         /* why */                                                               \
    X(kCorrectionSummary)     /* files, done, unchanged, refused, skipped, failed */                  \
    X(kCorrectionSummaryDry)  /* files, would change, unchanged, refused, skipped, failed */          \
    X(kTimesShown)            /* the offset now */                                                    \
    X(kJournalIs)             /* path */                                                              \
    X(kReferenceNotAFile)     /* the path given */                                                    \
    X(kReportNotWritten)      /* path, error */                                                       \
    X(kReportNamesFile) X(kReportInsideFolder) /* path */                                             \
    X(kReportRefused)         /* the value given, why */                                              \
    X(kNoJournalIn)           /* folder */                                                            \
    X(kUndoUnreadable)        /* the value given, why */                                              \
    X(kNotAJournal)           /* path, the first problem */                                           \
    X(kJournalLineUnused)     /* path, the problem */                                                 \
    X(kUndoing) X(kUndoingUnfinished) /* path */                                                      \
    X(kWouldImport) X(kAlreadyImported) X(kImported)                                                  \
    X(kBegan)                 /* start, the copy's creation, its last write */                        \
    X(kWouldRemove) X(kKeptOnRecorder) X(kRemovedFromRecorder) X(kKeptReadOnly)                      \
    X(kImportToNotAName) X(kImportToAFile) /* the folder given */                                     \
    X(kNoRecordingCopied)     /* why */                                                               \
    X(kStrangeTemporary)      /* path */                                                              \
    X(kFolderNotRead)         /* path, why */                                                         \
    X(kImportStopped)         /* why */                                                               \
    X(kImportCancelled)                                                                               \
    X(kImportSummary)         /* recordings, folder, imported, already, skipped, failed */            \
    X(kImportSummaryDry)      /* recordings, folder, would import, already, skipped, failed */        \
    X(kImportNotReached)      /* n */                                                                 \
    X(kImportRetimed) X(kImportRetimedDry) /* copies already imported given the new times */           \
    X(kRemovalSummary)        /* removed, kept read-only, kept otherwise */                           \
    X(kRemovalSummaryDry)     /* would be removed, kept read-only */                                  \
    X(kUndoingImport) X(kUndoingImportUnfinished) /* path */                                          \
    X(kImportNotUndone)       /* path, why */                                                         \
    X(kCopyRemoved) X(kCopyWouldRemove) X(kCopyFailed) X(kCopyKept) X(kCopyUnchanged)                 \
    X(kCopyMovedBack) X(kCopyWouldMoveBack) X(kCopyNotMovedBack)                                      \
    X(kUndoImportMoved)       /* copies moved back */                                                 \
    X(kUndoImportSummary)     /* copies, removed, kept, needing nothing */                            \
    X(kUndoImportSummaryDry)  /* copies, would be removed, kept, needing nothing */               \
    X(kClockStretch)          /* number, folder, first, last, count, first start, last end */     \
    X(kClockPlausible) X(kClockDefaultDates) X(kClockFutureDates)                                     \
    X(kClockRight) X(kClockWrong) X(kClockUndecided)                                                  \
    X(kClockRanBack)          /* gap, name, the name before */                                        \
    X(kClockDates)            /* the dates, how they ran back */                                      \
    X(kClockVerdict)          /* the dates, the verdict */                                            \
    X(kClockSummary)          /* recordings, stretches, with a finding */                             \
    X(kClockNotChecked)       /* files not checked */                                                 \
    X(kClockSkipped)          /* path, the listing's reason */                                        \
    X(kArgNeedsValue) X(kArgTwice) X(kArgNeedsFolder) X(kArgOneWay) X(kBadArgument) \
    X(kArgEmptyPath) X(kArgWildcardPaths) X(kArgNotOffset) X(kArgNeedsReference) \
    X(kArgNotDateTime) X(kArgWildcardFile) X(kArgNeedsTimes) X(kArgTimesLetters) \
    X(kArgNeedsReportFile) X(kArgUndoValue) X(kArgDayOrNone) X(kArgNeedsPattern) \
    X(kArgUnknown) X(kArgCheckClockOnly) X(kArgNoSourceToCheck) X(kArgUndoNoCorrections) \
    X(kArgUndoNoImport) X(kArgUndoNoPath) X(kArgImportOptionAlone) X(kArgNoSourceToImport) \
    X(kArgNoCorrection) X(kArgNoPath) \
    X(kUsage)                 /* --help, and after a bad argument */

enum class Said : unsigned short {
#define TOLLEX_CLI_ENUM(name) name,
    TOLLEX_CLI_TEXTS(TOLLEX_CLI_ENUM)
#undef TOLLEX_CLI_ENUM
        kCount
};
// clang-format on
inline constexpr std::size_t kSaidCount = static_cast<std::size_t>(Said::kCount);

struct SaidWords {
    Said said;
    const char* text;
};
std::span<const SaidWords> CliTable(Language language);
const char* SaidName(Said said);

std::string Say(Said said, Language language, std::initializer_list<std::string> arguments = {});
// `said`'s words in the program's language.
std::string Say(Said said, std::initializer_list<std::string> arguments = {});

} // namespace tollex::retime
