#include "retimer/logic/import_names.h"

#include "retimer/logic/reason_texts.h"
#include "retimer/logic/digits.h"
#include "retimer/logic/natural_order.h"
#include "retimer/logic/plan.h"
#include "retimer/logic/utf.h"

#include <unordered_map>

namespace tollex::retime {

namespace {

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameLetters(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Upper(text[i]) != upper[i])
            return false;
    return true;
}

// The names Windows keeps for devices, whatever follows the first dot, blanks before it
// included.
bool IsDeviceName(std::u16string_view stem) {
    while (!stem.empty() && stem.back() == u' ')
        stem.remove_suffix(1);
    for (std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$", u"CLOCK$"})
        if (SameLetters(stem, device))
            return true;
    // COM and LPT with a digit, or with a superscript one, two or three.
    return stem.size() == 4 && (SameLetters(stem.substr(0, 3), u"COM") || SameLetters(stem.substr(0, 3), u"LPT")) &&
           ((stem[3] >= u'0' && stem[3] <= u'9') || stem[3] == u'\u00B9' || stem[3] == u'\u00B2' ||
            stem[3] == u'\u00B3');
}

void AppendDate(std::u16string& out, const LocalDateTime& t) {
    AppendDecimal(out, t.year, 4);
    out.push_back(u'-');
    AppendDecimal(out, t.month, 2);
    out.push_back(u'-');
    AppendDecimal(out, t.day, 2);
}

} // namespace

SplitName SplitExtension(std::u16string_view name) {
    const auto dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

std::string FileNameProblem(std::u16string_view name) {
    if (name.empty())
        return Reason(Why::kNameEmpty);
    if (name.size() > 255)
        return Reason(Why::kNameTooLong);
    for (char16_t c : name) {
        if (c < 0x20)
            return Reason(Why::kNameControl);
        if (std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
            return Reason(Why::kNameCharacter, {std::string(1, static_cast<char>(c))});
    }
    // Windows drops dots and blanks at the end of a name ("x..wav" and "A .WAV" keep theirs).
    if (name.back() == u'.' || name.back() == u' ')
        return Reason(Why::kNameTrailing);
    if (IsDeviceName(name.substr(0, name.find(u'.'))))
        return Reason(Why::kNameDevice);
    return {};
}

std::string SameSystemNameText(std::u16string_view other) { return Reason(Why::kSameFileForWindows, {ToUtf8(other)}); }

void RefuseSameSystemNames(std::vector<FileFacts>& recordings) {
    // The name each path has for Windows: each part without its dots and blanks at the end, in
    // one case.
    const auto systemName = [](std::u16string_view path) {
        std::u16string name;
        name.reserve(path.size());
        std::size_t part = 0;
        for (std::size_t i = 0; i <= path.size(); ++i) {
            if (i < path.size() && path[i] != u'\\' && path[i] != u'/')
                continue;
            std::u16string_view piece = path.substr(part, i - part);
            while (!piece.empty() && (piece.back() == u'.' || piece.back() == u' '))
                piece.remove_suffix(1);
            for (const char16_t c : piece)
                name.push_back(FoldCase(c));
            if (i < path.size())
                name.push_back(u'\\');
            part = i + 1;
        }
        return name;
    };
    std::unordered_map<std::u16string, std::size_t> first;
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const auto [at, added] = first.emplace(systemName(recordings[i].path), i);
        if (added)
            continue;
        FileFacts& earlier = recordings[at->second];
        if (earlier.skip.empty())
            earlier.skip = SameSystemNameText(recordings[i].path);
        recordings[i].skip = SameSystemNameText(earlier.path);
    }
}

NamePattern::NamePattern() : pieces_{{Token::kName, {}}} {}

std::optional<NamePattern> NamePattern::Parse(std::u16string_view text, std::string& error) {
    NamePattern pattern;
    pattern.pieces_.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == u'}') {
            error = Reason(Why::kPatternLoneBrace);
            return std::nullopt;
        }
        if (text[i] != u'{') {
            const std::size_t next = text.find_first_of(u"{}", i);
            pattern.pieces_.push_back({Token::kText, std::u16string(text.substr(i, next - i))});
            i = next == std::u16string_view::npos ? text.size() : next;
            continue;
        }
        const std::size_t close = text.find(u'}', i);
        const std::u16string_view token =
            close == std::u16string_view::npos ? text.substr(i) : text.substr(i, close - i + 1);
        if (token == u"{name}")
            pattern.pieces_.push_back({Token::kName, {}});
        else if (token == u"{date}")
            pattern.pieces_.push_back({Token::kDate, {}});
        else if (token == u"{time}")
            pattern.pieces_.push_back({Token::kTime, {}});
        else if (token == u"{folder}")
            pattern.pieces_.push_back({Token::kFolder, {}});
        else {
            error = Reason(Why::kPatternToken, {ToUtf8(token)});
            return std::nullopt;
        }
        i += token.size();
    }
    if (pattern.pieces_.empty()) {
        error = Reason(Why::kPatternEmpty);
        return std::nullopt;
    }
    // What the pattern's own text makes whatever the recording's name: its characters, its
    // length without the name, a device name with any name. Each copy's name is checked on its own.
    const LocalDateTime day{2000, 1, 1, 8, 0, 0};
    const std::u16string bare = pattern.Apply(u".WAV", day);
    std::string problem = FileNameProblem(bare);
    if (problem == Reason(Why::kNameDevice) && FileNameProblem(pattern.Apply(u"REC001.WAV", day, u"A")).empty())
        problem.clear();
    if (!problem.empty()) {
        error = Joined(Reason(Why::kPatternNoFileName, {ToUtf8(bare)}), problem);
        return std::nullopt;
    }
    return pattern;
}

std::u16string NamePattern::Apply(std::u16string_view sourceName, const LocalDateTime& start,
                                  std::u16string_view folder) const {
    const SplitName source = SplitExtension(sourceName);
    std::u16string name;
    for (const Piece& piece : pieces_) {
        switch (piece.token) {
        case Token::kText:
            name += piece.text;
            break;
        case Token::kName:
            name += source.stem;
            break;
        case Token::kFolder:
            // One name: the levels of a deeper folder joined by '-'.
            for (const char16_t c : folder)
                name.push_back(c == u'\\' || c == u'/' ? u'-' : c);
            break;
        case Token::kDate:
            AppendDate(name, start);
            break;
        case Token::kTime:
            AppendDecimal(name, start.hour, 2);
            name.push_back(u'.');
            AppendDecimal(name, start.minute, 2);
            name.push_back(u'.');
            AppendDecimal(name, start.second, 2);
            break;
        }
    }
    return name += source.extension;
}

std::u16string DayFolderName(const LocalDateTime& day) {
    std::u16string name;
    AppendDate(name, day);
    return name;
}

std::u16string NumberedName(std::u16string_view name, int n) {
    if (n <= 1)
        return std::u16string(name);
    const SplitName parts = SplitExtension(name);
    std::u16string numbered(parts.stem);
    numbered += u" (";
    AppendDecimal(numbered, n);
    numbered += u")";
    return numbered += parts.extension;
}

namespace {

constexpr std::u16string_view kTemporaryStart = u"~tollex-import-";
constexpr std::u16string_view kTemporaryEnd = u".tmp";

} // namespace

std::u16string TemporaryCopyName(std::uint32_t run, std::size_t index) {
    std::u16string name(kTemporaryStart);
    AppendDecimal(name, run);
    name.push_back(u'-');
    AppendDecimal(name, static_cast<std::int64_t>(index));
    return name += kTemporaryEnd;
}

bool IsTemporaryCopyName(std::u16string_view name) {
    if (name.size() <= kTemporaryStart.size() + kTemporaryEnd.size())
        return false;
    return SameLetters(name.substr(0, kTemporaryStart.size()), u"~TOLLEX-IMPORT-") &&
           SameLetters(name.substr(name.size() - kTemporaryEnd.size()), u".TMP");
}

} // namespace tollex::retime
