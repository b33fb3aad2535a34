#include "editor/main_form.h"

#include "batch_way_in/batch_way_in.h"
#include "forms/boxes.h"
#include "editor/logic/command_line.h"
#include "forms/controls.h"
#include "editor/logic/fat_volume.h"
#include "win32/file_time_chain.h"
#include "win32/module_path.h"
#include "editor/logic/path_checks.h"
#include "editor/logic/path_folder.h"
#include "forms/stamp_edit.h"
#include "core/stamp_text.h"
#include "editor/time_write.h"
#include "win32/unique_handle.h"
#include "editor/verb_registration.h"

#include <shellapi.h>

#include <cstdint>

namespace tollex::editor {

namespace {

using namespace tollex::forms;

// The window, as laid out at 96 dpi, in pixels.
constexpr ControlSpec kControls[] = {
    {"Label1", &kLabel, "", 16, 26, 48, 12, "文件名："},
    {"Edit_src", &kEdit, "", 65, 23, 329, 20, "", 0},
    {"cb_browse", &kButton, "", 397, 20, 41, 25, "浏览", 1},
    {"cb_ok", &kButton, "", 448, 19, 75, 25, "选择", 2},
    {"GroupBox1", &kGroupBox, "", 7, 55, 529, 293, "文件属性", 3, /*enabled=*/false},
    {"Label2", &kLabel, "GroupBox1", 8, 23, 108, 12, "已经选择的文件名："},
    {"Label3", &kLabel, "GroupBox1", 51, 54, 60, 12, "文件长度："},
    {"Label4", &kLabel, "GroupBox1", 51, 85, 60, 12, "创建时间："},
    {"Label5", &kLabel, "GroupBox1", 49, 117, 60, 12, "修改时间："},
    {"Label7", &kLabel, "GroupBox1", 50, 147, 60, 12, "访问时间："},
    {"Edit_filename", &kReadOnlyEdit, "GroupBox1", 120, 18, 401, 20, "", 0},
    {"Edit_len", &kReadOnlyEdit, "GroupBox1", 120, 50, 121, 20, "", 1},
    {"em_sj1", &kStampEdit, "GroupBox1", 120, 81, 184, 20, "", 2},
    {"em_sj2", &kStampEdit, "GroupBox1", 120, 113, 184, 20, "", 3},
    {"em_sj3", &kStampEdit, "GroupBox1", 120, 142, 184, 20, "", 4},
    {"GroupBox2", &kGroupBox, "GroupBox1", 32, 173, 329, 105, "属性", 5},
    {"cbx_readonly", &kCheckBox, "GroupBox2", 40, 24, 57, 17, "只读", 0},
    {"cbx_hide", &kCheckBox, "GroupBox2", 184, 24, 56, 17, "隐藏", 1},
    {"cbx_doc", &kCheckBox, "GroupBox2", 40, 64, 57, 17, "存档", 2},
    {"cbx_sys", &kCheckBox, "GroupBox2", 184, 64, 56, 17, "系统", 3},
    {"cb_chg", &kButton, "GroupBox1", 416, 184, 75, 25, "修改", 6},
    {"cb_exit", &kButton, "", 423, 360, 110, 25, "退出", 7},
    {"cb_about", &kButton, "", 287, 360, 110, 25, "关于", 6},
    {"cb_create", &kButton, "", 14, 360, 110, 25, "建立关联", 4},
    {"cb_delete", &kButton, "", 150, 360, 110, 25, "撤消关联", 5},
};

constexpr char kConfirmCaption[] = "请您确定";

// Attributes SetFileAttributesA can set; the others (folder, compressed...) are the system's.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x20)
            return false;
    return true;
}

bool Confirm(HWND owner, const char* text) {
    return ShowMessageBox(owner, text, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The name part of a path (after the last "\" of its own), for the dialog's name box.
std::string NamePart(const std::string& path) {
    const std::string folder = FolderPart(path);
    std::size_t start = folder.size();
    if (start < path.size() && (path[start] == '\\' || path[start] == ':'))
        ++start;
    return path.substr(start);
}

} // namespace

int Form1ControlId(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        if (kControls[i].name == name)
            return kFirstControlId + static_cast<int>(i);
    return 0;
}

TForm1::TForm1(std::string commandLine, FileApi& files, RegistryApi& registry)
    : arguments_(SplitCommandLine(commandLine)), files_(files), registry_(registry) {
    OpenDialog1.filter = "所有文件(*.*)|*.*";
    OpenDialog1.hideReadOnly = true;
    OpenDialog1.resizable = true;
    OpenDialog1.mustExist = false;
}

bool TForm1::Create(HWND owner) {
    FormSpec layout;
    layout.className = "TForm1";
    layout.caption = "Datrelle";
    layout.clientWidth = 547;
    layout.clientHeight = 389;
    layout.exStyle = WS_EX_ACCEPTFILES;
    layout.keyPreview = true;
    layout.centered = true;
    if (!Form::Create(layout, kControls, owner))
        return false;
    // No length limit of its own (the system's default is 30000 characters).
    SendMessageA(Control("Edit_src"), EM_SETLIMITTEXT, 0, 0);
    OnClick("cb_browse", [this] { cb_browseClick(); });
    OnClick("cb_ok", [this] { cb_okClick(); });
    OnChange("Edit_src", [this] { Edit_srcChange(); });
    OnClick("cb_chg", [this] { cb_chgClick(); });
    OnClick("cb_about", [this] { cb_aboutClick(); });
    OnClick("cb_exit", [this] { cb_exitClick(); });
    OnClick("cb_create", [this] { cb_createClick(); });
    OnClick("cb_delete", [this] { cb_deleteClick(); });
    batch_way_in::AddBatchCorrectorItems(Handle());
    return true;
}

void TForm1::cb_browseClick() {
    std::string start = Text("Edit_src");
    if (IsBlank(start))
        start = win::ModuleFileName();
    OpenDialog1.initialFolder = FolderPart(start);
    // The name box starts with the name chosen last; the folder comes from the text above
    // (a full path in the name box would take the dialog back to the last folder instead).
    OpenDialog1.fileName = NamePart(OpenDialog1.fileName);
    if (OpenDialog1.Execute(Handle()))
        SetText("Edit_src", OpenDialog1.fileName);
}

void TForm1::cb_okClick() {
    const std::string path = Text("Edit_src");
    if (IsBlank(path)) {
        ShowNotice("请先输入文件名！");
        Focus("Edit_src");
        return;
    }
    // Judged by its text alone, before any system call takes it: a device path never reaches
    // the system.
    const bool fileName = !HasWildcards(path) && !NamesDevice(path);
    const DWORD attributes = fileName ? files_.GetAttributes(path) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ShowNotice("输入的文件不存在！请重新输入");
        Focus("Edit_src");
        return;
    }
    WIN32_FIND_DATAA entry{};
    if (!files_.FindFirst(path, entry)) {
        ShowNotice("不能取出文件的属性！");
        Focus("Edit_src");
        return;
    }
    const std::string creation = FileTimeToStampText(entry.ftCreationTime);
    const std::string lastWrite = FileTimeToStampText(entry.ftLastWriteTime);
    const std::string lastAccess = FileTimeToStampText(entry.ftLastAccessTime);

    const std::uint64_t size =
        (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    SetText("Edit_len", std::to_string(size));

    const DWORD a = entry.dwFileAttributes;
    for (const char* box : {"cbx_readonly", "cbx_hide", "cbx_doc", "cbx_sys"})
        SetChecked(box, false);
    SetChecked("cbx_readonly", a & FILE_ATTRIBUTE_READONLY);
    SetChecked("cbx_hide", a & FILE_ATTRIBUTE_HIDDEN);
    SetChecked("cbx_doc", a & FILE_ATTRIBUTE_ARCHIVE);
    SetChecked("cbx_sys", a & FILE_ATTRIBUTE_SYSTEM);

    SetText("em_sj1", creation);
    SetText("em_sj2", lastWrite);
    SetText("em_sj3", lastAccess);
    SetText("Edit_filename", Text("Edit_src"));
    SetEnabled("GroupBox1", true);
}

void TForm1::Edit_srcChange() {
    SetEnabled("GroupBox1", false);
}

void TForm1::cb_chgClick() {
    if (!Confirm(Handle(), "是否修改文件的属性和文件时间？"))
        return;
    // Every field is read and converted, to a file time too, before any is judged.
    struct Field {
        const char* name;
        const char* message;
        FILETIME time{};
        bool ok = false;
    } fields[] = {{"em_sj1", "创建时间错误！请重新输入！"},
                  {"em_sj2", "修改时间错误！请重新输入！"},
                  {"em_sj3", "访问时间错误！请重新输入！"}};
    const std::string path = Text("Edit_filename");
    // A FAT volume (the recorder's disk) would take a year it cannot hold and keep another.
    const bool fat = IsFatFileSystemName(files_.FileSystemName(path));
    for (Field& f : fields) {
        LocalDateTime dt{};
        f.ok = StampTextToDateTime(Text(f.name), dt) && (!fat || FatVolumeHolds(dt)) &&
               DateTimeToUtcFileTime(dt, f.time);
    }
    for (const Field& f : fields)
        if (!f.ok) {
            ShowNotice(f.message);
            Focus(f.name);
            return;
        }
    DWORD chosen = 0;
    if (Checked("cbx_readonly"))
        chosen |= FILE_ATTRIBUTE_READONLY;
    if (Checked("cbx_hide"))
        chosen |= FILE_ATTRIBUTE_HIDDEN;
    if (Checked("cbx_doc"))
        chosen |= FILE_ATTRIBUTE_ARCHIVE;
    if (Checked("cbx_sys"))
        chosen |= FILE_ATTRIBUTE_SYSTEM;

    // Only the four bits of the check boxes change; the others stay as the file has them.
    const DWORD before = files_.GetAttributes(path);
    const DWORD kept =
        before == INVALID_FILE_ATTRIBUTES ? 0 : before & kSettableAttributes & ~kShownAttributes;
    // Cleared so that a read-only file can be opened for writing.
    files_.SetAttributes(path, kept);
    const HANDLE file = files_.OpenForWrite(path);
    if (file == INVALID_HANDLE_VALUE) {
        if (before != INVALID_FILE_ATTRIBUTES)
            files_.SetAttributes(path, before & kSettableAttributes);
        ShowNotice("无法打开文件！不能修改文件时间！");
        return;
    }
    const bool timesSet =
        SetTimesChecked(files_, file, {fields[0].time, fields[2].time, fields[1].time});
    files_.Close(file);
    if (!timesSet) {
        files_.SetAttributes(path, before & kSettableAttributes);
        ShowNotice("修改文件时间失败！");
        return;
    }
    if (!files_.SetAttributes(path, kept | chosen)) {
        // The clearing above may have gone through: put back what the file had (a read-only
        // file would otherwise be left writable), keeping the new times.
        if (before != INVALID_FILE_ATTRIBUTES)
            files_.SetAttributes(path, before & kSettableAttributes);
        ShowNotice("修改文件属性失败！");
    }
}

void TForm1::cb_aboutClick() {
    ShowNotice("修改文件属性和文件时间\r\n免费的绿色软件，无需安装和付费");
}

void TForm1::cb_exitClick() {
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

void TForm1::cb_createClick() {
    if (!Confirm(Handle(), "是否在文件的右键菜单中建立相应的关联项？"))
        return;
    RegisterVerb(registry_, win::ModuleFileName()); // a failed write throws: the error box shows it
    ShowNotice("请不要移动或删除本程序，一定要撤消关联后才移动、删除本程序！");
}

void TForm1::cb_deleteClick() {
    if (!Confirm(Handle(), "是否在文件的右键菜单中撤消相应的关联项？"))
        return;
    RemoveVerb(registry_);
}

void TForm1::KeyPress(char& key) {
    if (key == '\r') {
        // WM_NEXTDLGCTL does nothing outside a dialog: the form walks its sequence itself.
        FocusNext();
        key = 0;
    }
}

void TForm1::Shown() {
    if (arguments_.size() >= 2)
        PostMessageA(Handle(), WM_SELECTPARAMFILE, 0, 0);
}

void TForm1::FilesDropped(HDROP drop) {
    const auto query = shell32_.Get<decltype(&DragQueryFileW)>("DragQueryFileW");
    const auto finish = shell32_.Get<decltype(&DragFinish)>("DragFinish");
    if (!query || !finish)
        return;
    // Taken in UTF-16: a name the code page has no character for reaches the batch corrector
    // whole.
    std::vector<std::wstring> paths;
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = query(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        query(drop, i, path.data(), length + 1);
        path.resize(length);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    const auto isFolder = [](const std::wstring& path) {
        const DWORD a = GetFileAttributesW(path.c_str());
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
    };
    if (count == 1 && paths.size() == 1 && !isFolder(paths[0])) {
        SelectDroppedFile(drop);
        return;
    }
    finish(drop);
    if (!paths.empty())
        batch_way_in::StartBatchCorrector(Handle(), paths);
}

void TForm1::SelectDroppedFile(HDROP drop) {
    const auto query = shell32_.Get<decltype(&DragQueryFileA)>("DragQueryFileA");
    const auto finish = shell32_.Get<decltype(&DragFinish)>("DragFinish");
    if (!query || !finish)
        return;
    const UINT length = query(drop, 0, nullptr, 0);
    std::string path(length + 1, '\0');
    query(drop, 0, path.data(), length + 1);
    path.resize(length);
    finish(drop);
    if (path.empty())
        return;
    SetText("Edit_src", path);
    PerformClick("cb_ok");
}

LRESULT TForm1::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SELECTPARAMFILE:
        if (arguments_.size() >= 2) {
            SetText("Edit_src", arguments_[1]);
            PerformClick("cb_ok");
        }
        return 0;
    case WM_DROPFILES:
        FilesDropped(reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_SYSCOMMAND:
        if (batch_way_in::IsBatchCorrectorCommand(wp)) {
            batch_way_in::StartBatchCorrector(Handle(), {});
            return 0;
        }
        if (batch_way_in::IsImportCommand(wp)) {
            batch_way_in::StartImport(Handle());
            return 0;
        }
        return Form::WndProc(msg, wp, lp);
    default:
        return Form::WndProc(msg, wp, lp);
    }
}

} // namespace tollex::editor
