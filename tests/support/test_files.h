// Files for the tests, by wide path and through the \\?\ form, so that any name and any path
// length works: made, copied, read while another process writes them, removed with everything
// in them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::test_support {

// The \\?\ form of a full path (unchanged when it has it).
std::wstring Long(const std::wstring& path);

bool MakeFolder(const std::wstring& path);
bool MakeFile(const std::wstring& path, const std::string& content = "voice memo");
bool CopyInto(const std::wstring& from, const std::wstring& to);
DWORD Attributes(const std::wstring& path); // INVALID_FILE_ATTRIBUTES when absent
bool SetAttributes(const std::wstring& path, DWORD attributes);
bool Exists(const std::wstring& path);
bool Remove(const std::wstring& path);
// Removes `path` with everything in it, read-only files too.
void RemoveTree(const std::wstring& path);
// Every file path below `folder`, sorted.
std::vector<std::wstring> FilesBelow(const std::wstring& folder);

// The whole content of a file that another process may be writing (shared read, write, delete).
std::optional<std::string> ReadShared(const std::wstring& path);
// The same, empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);
// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string> Lines(const std::string& text);
// A file's lines (none when there is no file).
std::vector<std::string> ReadLines(const std::wstring& path);

// Makes `path` a file that fills its volume, then gives `leave` bytes of it back, so that about
// that much is left for writing there; false when the volume did not fill.
bool FillVolume(const std::wstring& path, std::uint32_t leave);

} // namespace tollex::test_support
