/*
 * Turns a Windows command line into a checked set of arguments. SplitWindowsCommandLine cuts the
 * raw line into strings, the program first; ParseArguments takes only those after the program,
 * since it would read the program's name as a path. It works in two stages: a loop checks each
 * argument by itself and notes what was given, then the checks after it decide which mode the
 * whole asks for and refuse options that do not go together. Errors come back as text in the
 * result, so callers must look at its ok before using the arguments.
 */
#include "retimer/logic/arguments.h"

#include "retimer/logic/cli_texts.h"
#include "medialength/recording_formats.h"

#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"

namespace tollex::retime {

namespace {

// Whether `path` has a '*' or '?' outside a long path's \\?\ prefix.
bool HasWildcard(std::u16string_view path) {
    // The prefix itself holds a '?', which would make every long path look like a pattern:
    // \\?\C:\A.WAV is tested as C:\A.WAV and passes, \\?\C:\*.WAV is still caught.
    if (path.starts_with(u"\\\\?\\"))
        path.remove_prefix(4);
    return path.find_first_of(u"*?") != std::u16string_view::npos;
}

// An option cut at its '='. Both parts are views into the argument's own string and must not
// outlive it.
struct Option {
    std::u16string_view name;
    // Null when there is no '=', empty when nothing follows it; --undo and --undo= are told apart
    // by this.
    std::optional<std::u16string_view> value;
};

// Cuts at the first '=', so later ones belong to the value: --report=a=b.txt gives the value
// a=b.txt.
Option SplitOption(std::u16string_view arg) {
    const auto eq = arg.find(u'=');
    if (eq == arg.npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

// The option that chose the correction's source, as the message about a second, different one
// names it. The empty string for no source never reaches a message, because the first source is
// always accepted.
const char* SourceOption(OffsetSource source) {
    switch (source) {
    case OffsetSource::kShift:
        return "--shift";
    case OffsetSource::kReference:
        return "--reference";
    case OffsetSource::kRecorderNow:
        return "--recorder-now";
    case OffsetSource::kNone:
        break;
    }
    return "";
}

} // namespace

std::string UsageText() { return Say(Said::kUsage, {media::RecordingList()}); }

ParsedArguments ParseArguments(const std::vector<std::u16string>& args) {
    ParsedArguments result;
    Arguments& a = result.arguments;
    // Ends the parse with a message about one argument. What was read before it stays in the
    // returned arguments, so a failed result may be half filled.
    auto bad = [&](std::u16string_view arg, const std::string& why) {
        result.ok = false;
        result.error = Say(Said::kBadArgument, {ToUtf8(arg), why});
        return result;
    };
    if (args.empty()) {
        a.usage = true;
        result.ok = true;
        return result;
    }
    // Help is recognised only as the sole argument; together with others, --help is reported as
    // unknown.
    if (args.size() == 1 && args[0] == u"--help") {
        a.help = true;
        result.ok = true;
        return result;
    }
    // These remember that an option was given, which its stored value cannot show:
    // --shift=00:00:00 and no --shift at all may leave the same number.
    bool optionsEnd = false, shiftGiven = false, recorderGiven = false, timesGiven = false;
    // The first import option given without --import-to, for the message.
    std::optional<std::u16string> importOption;
    // Import options are gathered here, since they may come before --import-to; they reach the
    // result only once the loop has found a folder to import to.
    ImportOptions import;
    std::optional<std::u16string> importTo;
    bool foldersGiven = false, nameGiven = false;
    // Set by real options but not by "--", so a lone "--" still leads to the usage text.
    bool anyOption = false;
    for (const std::u16string& arg : args) {
        // After "--" everything is a path, so a file whose name begins with '-' can be given. An
        // empty argument does not begin with '-' and lands here too, where it is refused.
        if (optionsEnd || !arg.starts_with(u"-")) {
            if (arg.empty())
                return bad(arg, Say(Said::kArgEmptyPath));
            if (HasWildcard(arg))
                return bad(arg, Say(Said::kArgWildcardPaths));
            a.paths.push_back(arg);
            continue;
        }
        if (arg == u"--") {
            optionsEnd = true;
            continue;
        }
        anyOption = true;
        const Option option = SplitOption(arg);
        const std::u16string_view name = option.name;
        const std::optional<std::u16string_view>& value = option.value;
        // True when there is a value that is not empty; callers refuse the option when it is
        // false.
        auto needValue = [&]() { return value.has_value() && !value->empty(); };
        // Claims the correction's source for one option. The same source may claim it again, which
        // lets --reference be repeated; a different one is refused, as only one way of finding the
        // offset can hold.
        auto source = [&](OffsetSource s) -> bool {
            if (a.correction.source != OffsetSource::kNone && a.correction.source != s)
                return false;
            a.correction.source = s;
            return true;
        };
        const std::string alreadyOther = Say(Said::kArgOneWay, {SourceOption(a.correction.source)});
        if (name == u"--shift") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsValue, {"--shift=[+|-][D.]HH:MM:SS"}));
            // Needed beside source(), which would accept a second --shift.
            if (shiftGiven)
                return bad(arg, Say(Said::kArgTwice, {"--shift"}));
            if (!source(OffsetSource::kShift))
                return bad(arg, alreadyOther);
            const auto shift = ParseShift(*value);
            if (!shift)
                return bad(arg, Say(Said::kArgNotOffset));
            a.correction.shift = *shift;
            shiftGiven = true;
        } else if (name == u"--reference") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsValue, {"--reference=FILE@YYYY-MM-DD HH:MM:SS"}));
            if (!source(OffsetSource::kReference))
                return bad(arg, alreadyOther);
            const auto at = value->rfind(u'@');
            if (at == std::u16string_view::npos || at == 0)
                return bad(arg, Say(Said::kArgNeedsReference));
            const auto when = ParseStamp(value->substr(at + 1));
            if (!when)
                return bad(arg, Say(Said::kArgNotDateTime));
            const std::u16string file(value->substr(0, at));
            if (HasWildcard(file))
                return bad(arg, Say(Said::kArgWildcardFile));
            // References add up in the order given, so this option has no check for being given
            // twice.
            a.correction.references.push_back({file, *when});
        } else if (name == u"--recorder-now") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsValue, {"--recorder-now=YYYY-MM-DD HH:MM:SS"}));
            if (recorderGiven)
                return bad(arg, Say(Said::kArgTwice, {"--recorder-now"}));
            if (!source(OffsetSource::kRecorderNow))
                return bad(arg, alreadyOther);
            const auto when = ParseStamp(*value);
            if (!when)
                return bad(arg, Say(Said::kArgNotDateTime));
            a.correction.recorderShows = *when;
            recorderGiven = true;
        } else if (name == u"--start-from-length" && !value) {
            // Options that are plain switches match only without a value; --start-from-length=1
            // falls through to the unknown option at the end of the chain.
            a.correction.startFromLength = true;
        } else if (name == u"--times") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsTimes));
            if (timesGiven)
                return bad(arg, Say(Said::kArgTwice, {"--times"}));
            // Letters may come in any order and repeat without harm: "cw" and "wcc" give the same
            // mask. As the value is not empty and a foreign letter ends the parse, the mask cannot
            // stay 0.
            unsigned mask = 0;
            for (char16_t c : *value) {
                if (c == u'c')
                    mask |= kCreation;
                else if (c == u'w')
                    mask |= kLastWrite;
                else if (c == u'a')
                    mask |= kLastAccess;
                else
                    return bad(arg, Say(Said::kArgTimesLetters));
            }
            a.correction.times = mask;
            timesGiven = true;
        } else if (name == u"--recurse" && !value) {
            a.recurse = true;
        } else if (name == u"--dry-run" && !value) {
            a.dryRun = true;
        } else if (name == u"--report") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsReportFile));
            // No check for a repeat here: the last file given wins.
            a.report = std::u16string(*value);
        } else if (name == u"--undo") {
            // A bare --undo is fine, but --undo= is refused, so an empty journal name below can
            // only mean that none was named.
            if (value && value->empty())
                return bad(arg, Say(Said::kArgUndoValue));
            a.undo = true;
            a.undoJournal = value ? std::u16string(*value) : std::u16string();
        } else if (name == u"--import-to") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsFolder, {"--import-to=FOLDER"}));
            if (importTo)
                return bad(arg, Say(Said::kArgTwice, {"--import-to"}));
            importTo = std::u16string(*value);
        } else if (name == u"--folders") {
            if (foldersGiven)
                return bad(arg, Say(Said::kArgTwice, {"--folders"}));
            // A missing value compares unequal to both words, so a bare --folders ends in the same
            // message as a wrong word.
            if (value == u"day")
                import.folders = FolderScheme::kDay;
            else if (value == u"none")
                import.folders = FolderScheme::kNone;
            else
                return bad(arg, Say(Said::kArgDayOrNone));
            foldersGiven = true;
            // Keeps the first such option as typed; later ones leave it alone.
            importOption = importOption.value_or(arg);
        } else if (name == u"--name") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsPattern));
            if (nameGiven)
                return bad(arg, Say(Said::kArgTwice, {"--name"}));
            std::string error;
            // The parser explains a failure as a reason code, which has to go through ReasonText
            // before it can stand in a message.
            const auto pattern = NamePattern::Parse(*value, error);
            if (!pattern)
                return bad(arg, ReasonText(error));
            import.name = *pattern;
            nameGiven = true;
            importOption = importOption.value_or(arg);
        } else if (name == u"--remove-from-recorder" && !value) {
            if (import.removeFromRecorder)
                return bad(arg, Say(Said::kArgTwice, {"--remove-from-recorder"}));
            import.removeFromRecorder = true;
            importOption = importOption.value_or(arg);
        } else if (name == u"--check-clock" && !value) {
            a.checkClock = true;
        } else if (name == u"--journal-dir") {
            if (!needValue())
                return bad(arg, Say(Said::kArgNeedsFolder, {"--journal-dir=DIR"}));
            a.journalDir = std::u16string(*value);
        } else {
            return bad(arg, Say(Said::kArgUnknown));
        }
    }
    // The clock check is settled before the other modes and returns by itself, so none of the
    // rules below apply to it. Together with --undo, the message is therefore about --check-clock.
    if (a.checkClock) {
        if (a.undo || a.correction.source != OffsetSource::kNone || a.correction.startFromLength || timesGiven ||
            a.recurse || a.dryRun || importTo || importOption)
            return bad(u"--check-clock", Say(Said::kArgCheckClockOnly));
        // Taking the last argument is valid here and below, because an empty list returned at the
        // top.
        if (a.paths.empty())
            return bad(args.back(), Say(Said::kArgNoSourceToCheck));
        result.ok = true;
        return result;
    }
    // An undo takes its files from a journal, so paths, corrections and import options are
    // refused. --dry-run, --report and --journal-dir may go with it.
    if (a.undo) {
        if (a.correction.source != OffsetSource::kNone || a.correction.startFromLength || timesGiven || a.recurse)
            return bad(u"--undo", Say(Said::kArgUndoNoCorrections));
        if (importTo || importOption)
            return bad(u"--undo", Say(Said::kArgUndoNoImport));
        if (!a.paths.empty())
            return bad(a.paths.front(), Say(Said::kArgUndoNoPath));
    } else if (importOption && !importTo) {
        // Names the option as the user typed it, such as --folders=day, and not just that
        // --import-to is absent.
        return bad(*importOption, Say(Said::kArgImportOptionAlone));
    } else if (importTo) {
        // Without a correction the copies get the recordings' own times; SOURCEs are always
        // searched with their subfolders.
        if (a.paths.empty())
            return bad(args.back(), Say(Said::kArgNoSourceToImport));
        import.folder = *importTo;
        // The folder must be filled in before this line, as the options are moved from here.
        a.import = std::move(import);
        a.recurse = true;
    } else {
        // No correction at all leaves three outcomes: nothing given shows the usage, paths alone
        // open the window, and options that only make sense for a run are an error. So E:\RECORD
        // opens the window, while E:\RECORD --dry-run is refused.
        if (a.correction.source == OffsetSource::kNone && !a.correction.startFromLength) {
            if (a.paths.empty() && !anyOption) {
                a.usage = true;
                result.ok = true;
                return result;
            }
            // PATHs with no correction (at most --recurse and --journal-dir): the window lists them.
            if (!timesGiven && !a.dryRun && !a.report) {
                a.window = true;
                result.ok = true;
                return result;
            }
            return bad(args.front(), Say(Said::kArgNoCorrection));
        }
        // Reached with a correction but nothing to apply it to, as with --start-from-length alone.
        if (a.paths.empty())
            return bad(args.back(), Say(Said::kArgNoPath));
    }
    result.ok = true;
    return result;
}

// Splits a raw command line by the quoting rules Windows programs commonly follow. The first
// element is the program and is there even for an empty line, so callers can always drop one
// element before parsing.
std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view line) {
    // A view may run past the string's terminator; whatever follows the first null is not part of
    // the line.
    if (const auto nul = line.find(u'\0'); nul != line.npos)
        line = line.substr(0, nul);
    std::vector<std::u16string> out;
    std::size_t i = 0;
    // Reads the character without a bounds check, so each caller tests the index against the size
    // first.
    auto blank = [&](std::size_t k) { return line[k] == u' ' || line[k] == u'\t'; };
    // The program: up to the next blank, or inside quotes up to the closing one; no escapes.
    {
        // The program has a simpler rule than the arguments because backslashes are plain
        // characters in it: "C:\Tools\" ends at its second quote, where an argument would take \"
        // as a quotation mark.
        std::u16string program;
        if (i < line.size() && line[i] == u'"') {
            ++i;
            while (i < line.size() && line[i] != u'"')
                program.push_back(line[i++]);
            // Steps over the closing quote; without one, the program has taken the rest of the
            // line.
            if (i < line.size())
                ++i;
        } else {
            while (i < line.size() && !blank(i))
                program.push_back(line[i++]);
        }
        out.push_back(std::move(program));
    }
    for (;;) {
        while (i < line.size() && blank(i))
            ++i;
        // The only way out. Testing after the blanks are skipped keeps trailing blanks from adding
        // an empty argument.
        if (i >= line.size())
            return out;
        std::u16string arg;
        bool quoted = false;
        // A blank ends the argument only outside quotes. Each round moves on by at least one
        // character, so the loop ends.
        while (i < line.size() && (quoted || !blank(i))) {
            // Backslashes are counted first, because their meaning depends on whether a quote
            // follows the run.
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == u'\\')
                ++slashes, ++i;
            if (i < line.size() && line[i] == u'"') {
                // Before a quote each pair stands for one backslash, and an odd one left over
                // makes the quote literal: \\" gives one backslash and a working quote, \\\" gives
                // one backslash and a quotation mark.
                arg.append(slashes / 2, u'\\');
                if (slashes % 2) {
                    arg.push_back(u'"');
                    ++i;
                } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                    arg.push_back(u'"'); // "" inside quotes is a quotation mark
                    // Passes both quotes and stays inside the quoted part: "a""b c" is the single
                    // argument a"b c.
                    i += 2;
                } else {
                    // A working quote only switches the mode and is not copied, so quotes may
                    // start or end in the middle of an argument.
                    quoted = !quoted;
                    ++i;
                }
            } else {
                // Without a quote after them backslashes are ordinary, so C:\A\B.WAV comes through
                // unchanged.
                arg.append(slashes, u'\\');
                // Tested again since the run of backslashes may have reached the end of the line
                // or a blank that ends the argument.
                if (i < line.size() && (quoted || !blank(i)))
                    arg.push_back(line[i++]);
            }
        }
        // Also stores an empty argument: "" switches quoting on and off and adds nothing, and
        // ParseArguments then refuses it as an empty path.
        out.push_back(std::move(arg));
    }
}

} // namespace tollex::retime
