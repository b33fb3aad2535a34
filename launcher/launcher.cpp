#include "launcher/launcher.h"

#include "launcher/about_form.h"
#include "forms/boxes.h"
#include "win32/code_page.h"
#include "launcher/logic/launcher_texts.h"
#include "launcher/main_form.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "win32/system_error_text.h"

#include <utility>
#include <vector>

namespace tollex::launcher {
namespace {

std::string SystemWindowsFolder() {
    std::vector<char> buffer(MAX_PATH + 1);
    UINT length = GetSystemWindowsDirectoryA(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetSystemWindowsDirectoryA(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    if (length == 0 || length >= buffer.size())
        return {};
    return std::string(buffer.data(), length);
}

} // namespace

Launcher::Launcher() : Launcher(win::ModuleFileName(), SystemWindowsFolder()) {}

Launcher::Launcher(std::string programPath, std::string windowsFolder)
    : programPath_(std::move(programPath)), windowsFolder_(std::move(windowsFolder)) {}

Launcher::~Launcher() {
    about_.reset();
    main_.reset();
}

bool Launcher::Open(int showCommand) {
    main_ = std::make_unique<MainForm>(*this);
    if (!main_->Create())
        return false;
    // Painted from the message loop, like the editor's window: start-up is over once it shows.
    ShowWindow(main_->Handle(), showCommand);
    return true;
}

MainForm* Launcher::Main() const {
    return main_ && main_->Handle() ? main_.get() : nullptr;
}

AboutForm* Launcher::About() const {
    return about_ && about_->Handle() ? about_.get() : nullptr;
}

StartRequest Launcher::ClockSetterStart() const {
    return ToolStart(programPath_, kClockSetterFile);
}

StartRequest Launcher::EditorStart() const {
    return ToolStart(programPath_, kEditorFile);
}

StartRequest Launcher::AddressStart(std::string_view address) const {
    return BrowserStart(windowsFolder_, address);
}

void Launcher::StartClockSetter(HWND owner) {
    Start(owner, ClockSetterStart());
}

void Launcher::StartEditor(HWND owner) {
    Start(owner, EditorStart());
}

void Launcher::OpenAddress(HWND owner, std::string_view address) {
    Start(owner, AddressStart(address));
}

void Launcher::Start(HWND owner, const StartRequest& request) {
    // Without the folder it belongs in (the launcher's own or the Windows folder could not be
    // read), the system would look for the bare name in the current folder: never start that.
    const DWORD error = IsFullPath(request.program)
                            ? win::StartProcess({win::FromCodePage(request.program),
                                                 win::FromCodePage(request.commandLine),
                                                 static_cast<WORD>(request.showState)})
                            : ERROR_PATH_NOT_FOUND;
    if (error == 0)
        return;
    forms::ShowMessageBox(
        owner, StartFailureText(request.program, win::ToCodePage(win::SystemErrorText(error))),
        std::string(kStartFailedCaption), MB_OK | MB_ICONERROR);
}

void Launcher::ShowAbout() {
    if (AboutForm* open = About()) {
        HWND box = open->Handle();
        if (IsIconic(box))
            ShowWindow(box, SW_RESTORE);
        SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(box);
        SetActiveWindow(box);
        return;
    }
    if (!aboutOwner_ || !IsWindow(aboutOwner_.get()))
        aboutOwner_.reset(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr));
    about_ = std::make_unique<AboutForm>(*this);
    if (!about_->Create(aboutOwner_.get())) {
        about_.reset();
        return;
    }
    ShowWindow(about_->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(about_->Handle());
}

void Launcher::ConfirmExit() {
    MainForm* main = Main();
    // The question is modal to the whole program: the About box waits for it too.
    HWND about = About() ? About()->Handle() : nullptr;
    if (about)
        EnableWindow(about, FALSE);
    const int answer =
        forms::ShowMessageBox(main ? main->Handle() : nullptr, std::string(kExitQuestion),
                              std::string(kExitCaption), MB_YESNO | MB_DEFBUTTON1);
    if (about && IsWindow(about))
        EnableWindow(about, TRUE);
    if (answer != IDYES)
        return;
    if (AboutForm* open = About())
        DestroyWindow(open->Handle());
    if (MainForm* m = Main())
        DestroyWindow(m->Handle());
    PostQuitMessage(0);
}

bool Launcher::Alive(const forms::Form* form, const forms::Form& closing) const {
    return form && form != &closing && form->Handle();
}

void Launcher::FormDestroyed(const forms::Form& form) {
    if (!Alive(main_.get(), form) && !Alive(about_.get(), form))
        PostQuitMessage(0);
}

} // namespace tollex::launcher
