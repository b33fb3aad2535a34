// tollex: the suite's launcher. Its window explains how to set the recorder's clock and how
// to correct the times of saved recordings, and starts the tool for each.
#include "forms/application.h"
#include "launcher/launcher.h"
#include "launcher/logic/launcher_texts.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    auto& app = tollex::forms::Application::Get();
    app.SetTitle(std::string(tollex::launcher::kMainCaption));
    tollex::launcher::Launcher launcher;
    if (!launcher.Open(showCommand))
        return 1;
    return app.Run();
}
