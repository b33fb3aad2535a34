// quillet: the file attribute and time editor.
#include "forms/application.h"
#include "forms/application_window.h"
#include "editor/file_api.h"
#include "editor/main_form.h"
#include "editor/registry.h"
#include "editor/start_show.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tollex;
    auto& app = forms::Application::Get();
    app.SetTitle("修改文件的属性、时间");
    // The taskbar entry reads the application title and owns the window "Datrelle".
    forms::ApplicationWindow entry;
    if (!entry.Create(app.Title()))
        return 1;
    editor::FileApi files;
    editor::RegistryApi registry;
    editor::TForm1 Form1(GetCommandLineA(), files, registry);
    if (!Form1.Create(entry.Handle()))
        return 1;
    app.SetMainForm(&Form1);
    entry.SetMainWindow(Form1.Handle());
    editor::ShowMainForm(Form1, forms::Application::StartupShowRequest());
    return app.Run();
}
