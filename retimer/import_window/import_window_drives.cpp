// The import window's source list: the drives as a worker counts them, and the folders chosen.
#include "retimer/import_window/import_window.h"

#include "retimer/import_window/import_window_messages.h"
#include "retimer/ui/com_ptr.h"
#include "win32/control_views.h"
#include "retimer/import_window/drives.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/import_window/model/import_view.h"
#include "retimer/engine/long_path.h"
#include "retimer/ui/shell_dialog.h"

#include <algorithm>

namespace tollex::retimer::import_window {

void ImportWindow::FillDrives(bool refresh) {
    refreshAfterCount_ = refreshAfterCount_ || refresh;
    if (counting_) {
        recount_ = true;
        return;
    }
    countFolders_ = browsed_;
    counting_ = true;
    ::SetPropW(Handle(), kCountingProperty, reinterpret_cast<HANDLE>(1));
    const auto count = [this] { counted_ = DrivesAndFolders(countFolders_); };
    const bool started = countWorker_.Start([this, count] {
        count();
        ::PostMessageW(Handle(), kDrivesCounted, 0, 0);
    });
    if (!started) { // without a thread, here
        count();
        ::PostMessageW(Handle(), kDrivesCounted, 0, 0);
    }
}

void ImportWindow::OnDrivesCounted() {
    if (!counting_)
        return;
    countWorker_.Join();
    counting_ = false;
    if (recount_) {
        // Counted before the drives or the folders changed again: counted once more.
        recount_ = false;
        FillDrives();
        return;
    }
    const std::wstring before = Source();
    ShowDrives(counted_);
    ::RemovePropW(Handle(), kCountingProperty);
    const std::wstring source = Source();
    const bool refresh = refreshAfterCount_ || source != before;
    refreshAfterCount_ = false;
    if (refresh && !quiet_ && !running_ && source != shownSource_) {
        // The entry's recordings as counted, until its plan is made; its plan lists them again
        // and makes every check of its own.
        const std::wstring folder = Folder();
        for (Drive& d : counted_)
            if (d.root == source && !folder.empty() && !d.listed.empty())
                ShowListing(std::move(d.listed), source, folder);
    }
    counted_.clear();
    if (refresh)
        Refresh();
}

void ImportWindow::ShowDrives(const std::vector<Drive>& drives) {
    const std::wstring shown = choose_.empty() ? Source() : choose_;
    choose_.clear();
    HWND combo = Control(kDriveCombo);
    // A folder chosen by "浏览…" stays in the list; the drives are asked again.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    sources_.clear();
    for (const Drive& d : drives) {
        ::SendMessageW(combo, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(DriveText(d.root, d.label, d.recordings).c_str()));
        sources_.push_back(d.root);
    }
    if (sources_.empty()) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(import_texts::kNoDrive.get()));
        ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    } else {
        const auto at = std::find(sources_.begin(), sources_.end(), shown);
        ::SendMessageW(combo, CB_SETCURSEL, at == sources_.end() ? 0 : at - sources_.begin(), 0);
    }
    quiet_ = wasQuiet;
}

std::wstring ImportWindow::Source() const {
    const LRESULT pick = Handle() ? ::SendMessageW(Control(kDriveCombo), CB_GETCURSEL, 0, 0) : -1;
    return pick >= 0 && static_cast<std::size_t>(pick) < sources_.size() ? sources_[static_cast<std::size_t>(pick)]
                                                                         : std::wstring();
}

std::wstring ImportWindow::Folder() const {
    std::wstring folder = win::ControlView(Control(kFolderEdit)).Text();
    while (!folder.empty() && (folder.back() == L' ' || folder.back() == L'\\'))
        folder.pop_back();
    if (folder.empty())
        return folder;
    return FullPath(folder).value_or(folder);
}

void ImportWindow::BrowseSource() {
    ui::ComApartment com;
    const std::vector<std::wstring> picked = ui::AskForFolder(Handle());
    if (picked.empty())
        return;
    if (std::find(browsed_.begin(), browsed_.end(), picked[0]) == browsed_.end())
        browsed_.push_back(picked[0]);
    // Chosen, and planned, once the list with it is counted.
    choose_ = picked[0];
    FillDrives(true);
}

void ImportWindow::BrowseFolder() {
    ui::ComApartment com;
    const std::vector<std::wstring> picked = ui::AskForFolder(Handle());
    if (!picked.empty())
        ::SetWindowTextW(Control(kFolderEdit), picked[0].c_str()); // EN_CHANGE plans again
}

} // namespace tollex::retimer::import_window
