// quillet: the file attribute and time editor.
#include "application.h"
#include "file_api.h"
#include "main_form.h"
#include "registry.h"
#include "start_show.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tollex;
    auto& app = forms::Application::Get();
    app.SetTitle("修改文件的属性、时间");
    editor::FileApi files;
    editor::RegistryApi registry;
    editor::TForm1 Form1(GetCommandLineA(), files, registry);
    if (!Form1.Create())
        return 1;
    app.SetMainForm(&Form1);
    editor::ShowMainForm(Form1, forms::Application::StartupShowRequest());
    return app.Run();
}
