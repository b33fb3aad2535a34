// Which listed files on the recorder are recordings, decided by the file actually opened: a
// file whose final path is not its own listed place (a link, a junction, any reparse point,
// even one to another file of the recorder) is none, and neither is a file of the recorder's
// own (hidden and system, or in a hidden and system folder: its prompt sounds and settings).
#pragma once

#include <windows.h>

#include "retimer/logic/file_identity.h"
#include "retimer/logic/reason_codes.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tollex::retimer {

// The reasons for leaving such a file alone (made once, in recorder_files.cpp, not in every
// file that includes this one).
extern const std::string kLinkReason;
extern const std::string kRecorderOwnReason;

// The final paths the files listed under some SOURCEs must have once opened: the SOURCE
// folder's own final path (the folder opened as such) and the listed path below it. A drive
// link or subst drive makes the typed text differ while the file is the same, so the text is
// never compared with the text typed.
class RecorderPaths {
public:
    RecorderPaths() = default;
    // Full paths, without \\?\; a SOURCE that is a file stands for its folder.
    explicit RecorderPaths(const std::vector<std::wstring>& fullSources);
    // Whether `file`, opened from the listed full path `listed`, is that very file. False when
    // either final path cannot be read.
    bool IsListedFile(HANDLE file, const std::wstring& listed) const;
    // The SOURCE folder `listed` lies in (the longest), or nothing.
    std::optional<std::wstring> SourceOf(const std::wstring& listed) const;

private:
    struct Root {
        std::wstring listed; // as the listing writes it
        std::wstring final;  // its final path, without a '\' at the end; empty when unread
        std::wstring object; // the same by the system's object name (ObjectNameOf)
    };
    const Root* RootOf(const std::wstring& listed) const;
    std::vector<Root> roots_;
};

// Hidden and system both: the recorder's own, never a recording.
inline bool IsRecorderOwn(DWORD attributes) {
    constexpr DWORD kBoth = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & kBoth) == kBoth;
}

// Whether a folder between `source` and the listed file `listed` (below it) is the recorder's
// own. `cache` keeps each folder's answer for the next files.
class RecorderOwnFolders {
public:
    bool Holds(const std::wstring& source, const std::wstring& listed);

private:
    std::unordered_map<std::wstring, bool> cache_; // by the folder's full path
};

// The final path of an open file or folder (\\?\ form); nothing when it cannot be read.
std::optional<std::wstring> FinalPathOf(HANDLE file);
// The system's own name of what a handle opened (\??\C:\... under Wine, \Device\...\ on
// Windows), of any length: Wine's GetFinalPathNameByHandleW fails past MAX_PATH (measured:
// ERROR_MORE_DATA whatever the buffer). Nothing when it cannot be read.
std::optional<std::wstring> ObjectNameOf(HANDLE file);
// The volume serial and file number of an open file or folder; nothing when they cannot be read
// (GetLastError says why).
std::optional<retime::FileId> FileIdOf(HANDLE file);

} // namespace tollex::retimer
