// Any name pattern and source name for an import: parsing never fails badly, a refused pattern
// says why, and a pattern taken makes a valid Windows name of its own text at any start, keeps
// the source's extension, and numbers a taken name without losing it.
#include "retimer/logic/import_names.h"
#include "retimer/logic/reason_codes.h"
#include "medialength/recording_formats.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int Within(std::uint8_t byte, int low, int high) {
    return low + byte % (high - low + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tollex::retime;
    if (size < 8)
        return 0;
    // Eight bytes of the start and the number; then UTF-16: the pattern, a line end, the name.
    const tollex::LocalDateTime start{1000 + (data[0] | data[1] << 8) % 9000,
                                      Within(data[2], 1, 12),
                                      Within(data[3], 1, 31),
                                      Within(data[4], 0, 23),
                                      Within(data[5], 0, 59),
                                      Within(data[6], 0, 59)};
    const int number = data[7];
    std::u16string text((size - 8) / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[8 + 2 * i] | data[9 + 2 * i] << 8);
    const std::size_t split = text.find(u'\n');
    const std::u16string patternText = text.substr(0, split);
    const std::u16string source = split == text.npos ? u"REC001.WAV" : text.substr(split + 1);

    std::string error;
    const auto pattern = NamePattern::Parse(patternText, error);
    if (!pattern) {
        if (error.empty())
            std::abort();
        return 0;
    }
    // What Parse checked holds for every start (the tokens have the same shape whatever the
    // digits): the pattern's own text makes a valid name, but for a device name, which a
    // recording's name changes. A name too long or reserved for one recording fails that copy.
    const std::string own = FileNameProblem(pattern->Apply(u".WAV", start));
    if (!own.empty() && own != Reason(Why::kNameDevice))
        std::abort();
    const std::u16string name = pattern->Apply(source, start);
    const std::u16string_view extension = SplitExtension(source).extension;
    if (!std::u16string_view(name).ends_with(extension))
        std::abort();
    if (tollex::media::IsRecordingName(source) && !tollex::media::IsRecordingName(name))
        std::abort();
    (void)FileNameProblem(name);
    const std::u16string numbered = NumberedName(name, number);
    if (number > 1 &&
        (numbered == name || !std::u16string_view(numbered).ends_with(extension) ||
         tollex::media::IsRecordingName(numbered) != tollex::media::IsRecordingName(name)))
        std::abort();
    if (number <= 1 && numbered != name)
        std::abort();
    const std::u16string temporary = TemporaryCopyName(data[0] | data[1] << 8, number);
    if (!IsTemporaryCopyName(temporary) || tollex::media::IsRecordingName(temporary))
        std::abort();
    return 0;
}
