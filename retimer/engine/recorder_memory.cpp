/*
 * Finds the volume a path lies on and keeps a record for it in the user's registry: single values
 * on the recorder's key, and a subkey with one value per recording. IdentifyRecorder gives a root
 * and a name. The name picks the registry key, while the root is cut off paths when they are saved
 * and put back when they are read, so the record still fits after the drive letter changes.
 * RememberImported reads a memo, changes it and writes it back, whereas the two setters touch a
 * single value. An empty key path turns reading and writing off.
 */
#include "retimer/engine/recorder_memory.h"

#include "retimer/logic/natural_order.h"
#include "core/paths.h"
#include "retimer/engine/test_seams.h"
#include "win32/unique_handle.h"
#include "retimer/engine/wide.h"

namespace tollex::retimer {

namespace {

constexpr wchar_t kRecorders[] = L"Software\\Tollex\\Recorders";
constexpr wchar_t kTestKeys[] = L"Software\\Tollex\\Test\\";
constexpr wchar_t kRecordings[] = L"Recordings";
constexpr wchar_t kImportedAt[] = L"LastImport";
constexpr wchar_t kOffset[] = L"Offset";
constexpr wchar_t kDismissed[] = L"Dismissed";
constexpr wchar_t kClockSet[] = L"ClockSet";
// The registry's own limit for a value name, in characters without the closing null.
constexpr std::size_t kLongestValueName = 16383;

// Gives the key below HKCU that holds the recorders, or an empty text, which turns the memory off.
// A test key is taken only below the test prefix, so a mistyped variable cannot reach the user's
// real memory.
std::wstring RecordersKey() {
    const std::optional<std::wstring> test = TestSeamText(L"TOLLEX_RETIMER_TEST_RECORDERS_KEY");
    if (!test)
        return kRecorders;
    const std::wstring_view prefix = kTestKeys;
    // The length is tested first, so the comparison never reads past the end of a shorter text;
    // the bare prefix with nothing after it is refused too. Case is ignored, as the registry
    // ignores it in key names.
    if (test->size() <= prefix.size() ||
        ::CompareStringOrdinal(test->data(), static_cast<int>(prefix.size()), prefix.data(),
                               static_cast<int>(prefix.size()), TRUE) != CSTR_EQUAL)
        return L"";
    return *test;
}

// A value of another type or size counts as absent: a longer one makes the query fail, a shorter
// one fails the size test.
std::optional<std::int64_t> ReadQword(HKEY key, const wchar_t* name) {
    std::int64_t value = 0;
    DWORD type = 0, size = sizeof value;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_QWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

LONG WriteQword(HKEY key, const wchar_t* name, std::int64_t value) {
    return ::RegSetValueExW(key, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG WriteDword(HKEY key, const wchar_t* name, DWORD value) {
    return ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

win::UniqueKey Open(const std::wstring& path, REGSAM access) {
    win::UniqueKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, key.put()) != ERROR_SUCCESS)
        key.reset();
    return key;
}

// Opens the key if it exists and makes it otherwise, with the keys missing above it. Unlike Open
// it returns the error, because the writing methods pass it on.
LONG Create(HKEY parent, const std::wstring& path, win::UniqueKey& key) {
    const LONG status =
        ::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS)
        key.reset();
    return status;
}

} // namespace

std::optional<RecorderIdentity> IdentifyRecorder(const std::wstring& path) {
    // The root can be one separator longer than the path, and a null follows it: "E:" has 2
    // characters, "E:\" with its null needs 4.
    std::wstring root(path.size() + 2, L'\0');
    if (!::GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size())))
        return std::nullopt;
    root.resize(std::wcslen(root.c_str()));
    // GetVolumeInformationW wants the closing separator, and RememberedOf joins root and path
    // without adding one.
    root = paths::WithTrailingSeparator(root);
    wchar_t label[MAX_PATH + 1] = {};
    DWORD serial = 0;
    if (!::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, &serial, nullptr, nullptr, nullptr, 0))
        return std::nullopt;
    std::optional<std::u16string> name = retime::RecorderKeyName(serial, U16(label));
    if (!name)
        return std::nullopt;
    return RecorderIdentity{root, std::move(*name)};
}

RecorderMemory::RecorderMemory(std::u16string name) {
    const std::wstring base = RecordersKey();
    // An empty name must not yield a key: the values would land directly under the key shared by
    // the recorders.
    if (!base.empty() && !name.empty())
        key_ = base + L"\\" + Wide(name);
}

std::optional<retime::RecorderMemo> RecorderMemory::Read() const {
    if (key_.empty())
        return std::nullopt;
    const win::UniqueKey key = Open(key_, KEY_READ);
    if (!key)
        return std::nullopt;
    retime::RecorderMemo memo;
    // A missing import time reads as 0, while a missing offset or clock setting stays empty, so
    // those two can be told from a stored 0.
    memo.importedAt = ReadQword(key.get(), kImportedAt).value_or(0);
    memo.offset = ReadQword(key.get(), kOffset);
    memo.clockSet = ReadQword(key.get(), kClockSet);
    DWORD dismissed = 0, type = 0, size = sizeof dismissed;
    memo.dismissed = ::RegQueryValueExW(key.get(), kDismissed, nullptr, &type, reinterpret_cast<BYTE*>(&dismissed),
                                        &size) == ERROR_SUCCESS &&
                     type == REG_DWORD && dismissed != 0;
    // Without the subkey the memo is still returned, with no recordings in it.
    if (const win::UniqueKey recordings = Open(key_ + L"\\" + kRecordings, KEY_READ)) {
        std::wstring name(kLongestValueName + 1, L'\0');
        for (DWORD index = 0;; ++index) {
            // RegEnumValueW overwrites both sizes, so they are set again on each turn. The length
            // goes in as 16384, with room for the null, and comes back without it.
            DWORD length = static_cast<DWORD>(name.size());
            std::int64_t end = 0;
            DWORD valueType = 0, valueSize = sizeof end;
            const LONG status = ::RegEnumValueW(recordings.get(), index, name.data(), &length, nullptr, &valueType,
                                                reinterpret_cast<BYTE*>(&end), &valueSize);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status != ERROR_SUCCESS || valueType != REG_QWORD || valueSize != sizeof end)
                continue; // not one of ours
            const std::u16string path = U16(std::wstring_view(name.data(), length));
            if (retime::IsRememberedPath(path))
                memo.recordings.push_back({path, end});
        }
    }
    return memo;
}

LONG RecorderMemory::Write(const retime::RecorderMemo& memo) const {
    if (key_.empty())
        return ERROR_ACCESS_DENIED;
    win::UniqueKey key;
    if (const LONG status = Create(HKEY_CURRENT_USER, key_, key); status != ERROR_SUCCESS)
        return status;
    LONG status = WriteQword(key.get(), kImportedAt, memo.importedAt);
    if (status == ERROR_SUCCESS)
        status = memo.offset ? WriteQword(key.get(), kOffset, *memo.offset) : ERROR_SUCCESS;
    // An offset left from an earlier import would otherwise be read back as part of this memo. The
    // result is ignored, since there may be nothing to delete.
    if (!memo.offset)
        ::RegDeleteValueW(key.get(), kOffset);
    if (status == ERROR_SUCCESS)
        status = WriteDword(key.get(), kDismissed, memo.dismissed ? 1 : 0);
    if (status != ERROR_SUCCESS)
        return status;
    // The recordings anew: one value each, named by its path below the root.
    const LONG gone = ::RegDeleteKeyW(key.get(), kRecordings);
    // On a recorder's first write the subkey does not exist yet, which is no error. Deleting it
    // whole drops the recordings that are not in the new memo.
    if (gone != ERROR_SUCCESS && gone != ERROR_FILE_NOT_FOUND)
        return gone;
    win::UniqueKey recordings;
    if (const LONG made = Create(key.get(), kRecordings, recordings); made != ERROR_SUCCESS)
        return made;
    // A path longer than a value's name can be (a stranger's disk may hold one) is not remembered;
    // the others still are.
    LONG result = ERROR_SUCCESS;
    for (const retime::RememberedRecording& r : memo.recordings) {
        // A path of exactly 16383 characters still fits. Neither this case nor a failed write ends
        // the loop.
        if (r.path.size() > kLongestValueName) {
            result = ERROR_FILENAME_EXCED_RANGE;
            continue;
        }
        if (const LONG written = WriteQword(recordings.get(), Wide(r.path).c_str(), r.end); written != ERROR_SUCCESS)
            result = written;
    }
    return result;
}

// Makes the key if need be, so a recorder without an import can be dismissed; Read then gives a
// memo with import time 0 and no recordings.
LONG RecorderMemory::SetDismissed(bool dismissed) const {
    if (key_.empty())
        return ERROR_ACCESS_DENIED;
    win::UniqueKey key;
    if (const LONG status = Create(HKEY_CURRENT_USER, key_, key); status != ERROR_SUCCESS)
        return status;
    return WriteDword(key.get(), kDismissed, dismissed ? 1 : 0);
}

LONG RecorderMemory::SetClockSet(retime::Ticks at) const {
    if (key_.empty())
        return ERROR_ACCESS_DENIED;
    win::UniqueKey key;
    if (const LONG status = Create(HKEY_CURRENT_USER, key_, key); status != ERROR_SUCCESS)
        return status;
    return WriteQword(key.get(), kClockSet, at);
}

std::vector<RecorderIdentity> RecordersOf(const std::vector<std::wstring>& sources) {
    std::vector<RecorderIdentity> recorders;
    for (const std::wstring& source : sources) {
        std::optional<RecorderIdentity> identity = IdentifyRecorder(source);
        if (!identity)
            continue;
        bool known = false;
        // Name and root must both match. Two volumes with the same serial and label share a name
        // but have different roots, so both are kept, while two folders of one volume give one
        // entry.
        for (const RecorderIdentity& r : recorders)
            known = known || (r.name == identity->name && retime::SamePath(U16(r.root), U16(identity->root)));
        if (!known)
            recorders.push_back(std::move(*identity));
    }
    return recorders;
}

std::vector<retime::RememberedRecording> RememberedOf(const std::vector<RecorderIdentity>& recorders) {
    std::vector<retime::RememberedRecording> remembered;
    for (const RecorderIdentity& r : recorders)
        if (const std::optional<retime::RecorderMemo> memo = RecorderMemory(r.name).Read())
            for (const retime::RememberedRecording& m : memo->recordings)
                remembered.push_back({U16(r.root) + m.path, m.end});
    return remembered;
}

void RememberImported(const std::vector<RecorderIdentity>& recorders,
                      const std::vector<retime::RememberedRecording>& imported, retime::Ticks at,
                      std::optional<retime::Ticks> offset) {
    for (const RecorderIdentity& r : recorders) {
        std::vector<retime::RememberedRecording> below;
        // Recordings from other volumes have no path below this root and are passed over here.
        for (const retime::RememberedRecording& i : imported)
            if (auto path = retime::PathBelowRoot(U16(r.root), i.path))
                below.push_back({std::move(*path), i.end});
        // A recorder that gave nothing to this import keeps its memory as it was, with its earlier
        // import time.
        if (below.empty())
            continue;
        const RecorderMemory memory(r.name);
        // Starts from what is stored, or from an empty memo on the first import, because Write
        // replaces the whole list of recordings.
        retime::RecorderMemo memo = memory.Read().value_or(retime::RecorderMemo{});
        retime::RememberImport(memo, below, at, offset);
        memory.Write(memo);
    }
}

} // namespace tollex::retimer
