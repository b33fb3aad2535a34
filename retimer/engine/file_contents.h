// What a file holds, for telling copies apart: the hash of all its bytes, the print of a few,
// whether it holds the same bytes as another; and the plain reads they are made of.
#pragma once

#include "retimer/engine/import_copy.h"
#include "retimer/logic/import_plan.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tollex::retimer {

// The file's size; 0 when the system does not say.
std::uint64_t SizeOf(HANDLE file);
// Reads exactly `count` bytes (the reader asks for no more than the file holds).
bool ReadExactly(HANDLE file, char* bytes, DWORD count);

// The SHA-256 of all the file's bytes, read through `block` (of kFingerprintBytes) from the
// start whatever the handle's file pointer; nothing when they cannot be read.
inline constexpr std::size_t kFingerprintBytes = 256 * 1024;
std::optional<retime::ContentHash> FingerprintOf(HANDLE file, char* block);
std::optional<retime::ContentHash> Fingerprint(const std::wstring& path, CopyBuffers& buffers);
// The same in hex, as the journal writes it.
std::optional<std::string> HexHashOf(HANDLE file, CopyBuffers& buffers);
// The SHA-256 of the file's last kPrintBytes (all of it when smaller), read through `block` (of
// kFingerprintBytes): equal for equal files, and one read whatever their size (on a FUSE volume
// under Wine each read costs about a millisecond, whatever its size). The end, not the start:
// recordings of one recorder begin with the same header and often the same silence.
inline constexpr std::size_t kPrintBytes = 16 * 1024;
std::optional<retime::ContentHash> PrintOf(HANDLE file, char* block);
std::optional<retime::ContentHash> Print(const std::wstring& path, CopyBuffers& buffers);

// Whether `other` holds the same bytes as `recording` (and is not that very file); nothing when
// either cannot be opened or read (held open without sharing): then nobody can tell.
std::optional<bool> SameContents(const std::wstring& recording, const std::wstring& other, CopyBuffers& buffers);
// The same with the recording open (for reading, at its start).
std::optional<bool> SameContentsOf(HANDLE recording, const std::wstring& other, CopyBuffers& buffers);

} // namespace tollex::retimer
