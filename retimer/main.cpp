// retimer: the batch corrector of recording times, from its command line.
#include "retimer/logic/arguments.h"
#include "retimer/batch_window/batch_window.h"
#include "retimer/cli/clock_timing.h"
#include "retimer/cli/console.h"
#include "retimer/import_window/import_window.h"
#include "retimer/cli/run.h"
#include "retimer/logic/cli_texts.h"
#include "retimer/engine/user_language.h"
#include "retimer/logic/utf.h"
#include "retimer/engine/wide.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tollex;
    retimer::StartCommandTiming();
    auto args = retime::SplitWindowsCommandLine(retimer::U16(::GetCommandLineW()));
    args.erase(args.begin());
    // The language first: every word after it follows.
    std::u16string badLanguage;
    retimer::ChooseLanguage(retime::TakeLanguageArgument(args, badLanguage));
    if (!badLanguage.empty()) {
        retimer::Console console;
        console.Error(retime::Say(retime::Said::kBadLanguage, {retime::ToUtf8(badLanguage)}) + "\n");
        console.ShowBoxIfNoConsole();
        return retimer::kBadArguments;
    }
    // --import alone: the import window.
    if (args.size() == 1 && args[0] == u"--import")
        return retimer::import_window::RunImportWindow({});
    const retime::ParsedArguments parsed = retime::ParseArguments(args);
    retimer::Console console;
    int code = 2;
    if (!parsed.ok) {
        console.Error("retimer: " + parsed.error + "\n\n" + retime::UsageText());
    } else if (parsed.arguments.help) {
        console.Out(retime::UsageText());
        code = 0;
    } else if (parsed.arguments.usage || parsed.arguments.window) {
        const retime::Arguments& a = parsed.arguments;
        retimer::batch_window::WindowOptions options;
        for (const auto& path : a.paths)
            options.paths.push_back(retimer::Wide(path));
        options.recurse = a.recurse;
        options.journalFolder = a.journalDir ? retimer::Wide(*a.journalDir) : std::wstring();
        return retimer::batch_window::RunBatchWindow(std::move(options));
    } else if (parsed.arguments.checkClock) {
        code = retimer::RunCheckClock(parsed.arguments, console);
    } else if (parsed.arguments.undo) {
        code = retimer::RunUndo(parsed.arguments, console);
    } else if (parsed.arguments.import) {
        code = retimer::RunImportCommand(parsed.arguments, console);
    } else {
        code = retimer::RunCorrection(parsed.arguments, console);
    }
    console.Flush();
    retimer::WriteCommandTiming();
    console.ShowBoxIfNoConsole();
    return code;
}
