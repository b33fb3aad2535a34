#include "forms/open_dialog.h"

#include <algorithm>

namespace tollex::forms {

namespace {

OpenDialog::Runner& CurrentRunner() {
    static OpenDialog::Runner runner;
    return runner;
}

// Room for a path of any length Windows can hand back (32767 characters, two bytes each).
constexpr std::size_t kPathRoom = 65536;

} // namespace

void OpenDialog::SetRunner(Runner runner) {
    CurrentRunner() = std::move(runner);
}

std::string FilterForDialog(const std::string& filter) {
    std::string out = filter;
    std::replace(out.begin(), out.end(), '|', '\0');
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

bool OpenDialog::Execute(HWND owner) {
    std::string buffer(kPathRoom, '\0');
    std::copy_n(fileName.begin(), std::min(fileName.size(), kPathRoom - 1), buffer.begin());
    const std::string dialogFilter = FilterForDialog(filter);

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : dialogFilter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (hideReadOnly)
        ofn.Flags |= OFN_HIDEREADONLY;
    if (resizable)
        ofn.Flags |= OFN_ENABLESIZING;
    if (mustExist)
        ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

    BOOL ok = FALSE;
    if (CurrentRunner()) {
        ok = CurrentRunner()(ofn);
    } else if (const auto show = comdlg32_.Get<decltype(&GetOpenFileNameA)>("GetOpenFileNameA")) {
        ok = show(&ofn);
    }
    if (!ok)
        return false;
    fileName.assign(buffer.c_str());
    return true;
}

} // namespace tollex::forms
