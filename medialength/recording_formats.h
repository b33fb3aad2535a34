// Which files are recordings: the extensions of the formats the length readers know. Every
// caller asks here: the listings, the open dialog's filter, the help text.
#pragma once

#include <string>
#include <string_view>

namespace tollex::media {

// The extensions, lower case, with their dot. A new format is added here and in its reader.
inline constexpr std::string_view kRecordingExtensions[] = {".wav", ".mp3", ".wma", ".amr"};

// A name ending in one of the extensions, in any case ("REC001.WAV", "a.Mp3"); not "a.wav.txt",
// "wav" or "a.wav ".
bool IsRecordingName(std::u16string_view name);
bool IsRecordingName(std::wstring_view name);

// "*.wav;*.mp3;*.wma;*.amr": an open dialog's filter.
std::wstring RecordingFilter();

// "*.wav, *.mp3, *.wma, *.amr": the list a help text shows.
std::string RecordingList();

} // namespace tollex::media
