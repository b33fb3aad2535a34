/*
 * Packs reasons into one string and takes them apart again. Reason writes a code's name followed
 * by its arguments, AddReason chains such parts, and SplitReasons reverses both; ReasonCodes and
 * HasReason work on what SplitReasons returns. The two control characters below are the whole
 * format, so writer and reader must agree on them.
 */
#include "retimer/logic/reason_codes.h"

#include "retimer/logic/types.h"

namespace tollex::retime {

namespace {

// Stands between parts, not after the last one; kArgStart stands before each argument, so a part
// without arguments holds none.
constexpr char kPartEnd = '\x1e';
constexpr char kArgStart = '\x1f';

// Built from the same list as the enum, so a code's number is the index of its name here.
constexpr const char* kNames[] = {
#define TOLLEX_REASON_NAME(name, text) text,
    TOLLEX_REASONS(TOLLEX_REASON_NAME)
#undef TOLLEX_REASON_NAME
};
static_assert(std::size(kNames) == kWhyCount);

} // namespace

const char* WhyName(Why code) {
    const auto i = static_cast<std::size_t>(code);
    // A value outside the list, kCount included, is named as plain text instead of reading past
    // the table.
    return i < kWhyCount ? kNames[i] : "text";
}

// Only a whole, exact name matches. An unknown one gives nullopt, which SplitReasons takes as a
// sign of free text.
std::optional<Why> WhyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kWhyCount; ++i)
        if (name == kNames[i])
            return static_cast<Why>(i);
    return std::nullopt;
}

// Reason(kCannotRead, {"a.wav", "5"}) gives "cannot-read", \x1f, "a.wav", \x1f, "5". An empty
// argument still gets its separator, so the ones after it keep their positions.
std::string Reason(Why code, std::initializer_list<std::string_view> args) {
    std::string text = WhyName(code);
    for (const auto arg : args) {
        text.push_back(kArgStart);
        for (const char c : arg) // no argument may break the parts
            text.push_back(c == kPartEnd || c == kArgStart ? ' ' : c);
    }
    return text;
}

// The temporary string outlives the inner call, which copies its characters, so the view passed on
// stays valid long enough.
std::string Reason(Why code, unsigned error) { return Reason(code, {std::to_string(error)}); }

const char* TimeWord(unsigned mask) {
    // Compares the whole mask, not its bits: pass one time at a time, since a combination falls
    // through to "last-write".
    return mask == kCreation ? "creation" : mask == kLastAccess ? "last-access" : "last-write";
}

void AddReason(std::string& reasons, std::string_view more) {
    // Adding nothing must not leave a separator behind, or SplitReasons would find an empty part
    // there.
    if (more.empty())
        return;
    if (!reasons.empty())
        reasons.push_back(kPartEnd);
    reasons += more;
}

std::vector<ReasonPart> SplitReasons(std::string_view reasons) {
    std::vector<ReasonPart> parts;
    while (!reasons.empty()) {
        const auto end = reasons.find(kPartEnd);
        // Without a separator `end` is npos, and substr then takes all that is left.
        std::string_view part = reasons.substr(0, end);
        reasons = end == reasons.npos ? std::string_view() : reasons.substr(end + 1);
        const auto args = part.find(kArgStart);
        // The name runs up to the first argument mark, or over the whole part when there is none.
        const auto code = WhyNamed(part.substr(0, args));
        // Either way the result is kText with exactly one argument. An unknown name keeps the
        // whole part; a real "text" code keeps what follows its first mark, further marks
        // included, or an empty string without a mark.
        if (!code || *code == Why::kText) {
            // Not a code: words of an earlier version, kept as they are.
            parts.push_back(
                {Why::kText, {std::string(code ? part.substr(args == part.npos ? part.size() : args + 1) : part)}});
            continue;
        }
        ReasonPart p{*code, {}};
        std::string_view rest = args == part.npos ? std::string_view() : part.substr(args + 1);
        // The test keeps "no arguments" apart from "one empty argument": "gone" gives an empty
        // list, "gone" with a bare mark after it gives one empty string.
        if (args != part.npos)
            for (;;) {
                const auto next = rest.find(kArgStart);
                p.args.emplace_back(rest.substr(0, next));
                // Checked after the argument is stored, so the last one, which has no mark behind
                // it, is kept too.
                if (next == rest.npos)
                    break;
                rest = rest.substr(next + 1);
            }
        parts.push_back(std::move(p));
    }
    return parts;
}

// Order and repeats stay as in the reasons; a string holding only free text gives an empty result.
std::string ReasonCodes(std::string_view reasons) {
    std::string codes;
    for (const auto& part : SplitReasons(reasons)) {
        if (part.code == Why::kText)
            continue; // words without a code
        if (!codes.empty())
            codes.push_back(',');
        codes += WhyName(part.code);
    }
    return codes;
}

// Compares parsed codes rather than searching the string, so kLink is not found in
// "link-not-followed" or in a path that contains the word.
bool HasReason(std::string_view reasons, Why code) {
    for (const auto& part : SplitReasons(reasons))
        if (part.code == code)
            return true;
    return false;
}

} // namespace tollex::retime
