// "添加到“发送到”菜单" and "从“发送到”菜单删除" in the real window: the shortcut appears in the
// user's SendTo folder (as the shell names that folder), starts the very retimer.exe that made
// it, and goes again; another file in that folder is left alone.
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "win32/unique_handle.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::ThrowawayFolder;
using test_support::Utf8;

std::wstring SendToFolder() {
    wchar_t* folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_SendTo, KF_FLAG_CREATE, nullptr, &folder)) && folder)
        path = folder;
    CoTaskMemFree(folder);
    return path;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The program a shortcut starts, read through the shell's link object.
std::wstring TargetOf(const std::wstring& shortcut) {
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH * 2] = {};
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)))
        link->GetPath(target, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
    if (file)
        file->Release();
    if (link)
        link->Release();
    return target;
}

TEST(SendToFromTheWindow, TheButtonMakesOurShortcutThenRemovesItAndNothingElse) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const std::wstring folder = SendToFolder();
    ASSERT_FALSE(folder.empty());
    const std::wstring shortcut = folder + L"\\" + retimer::batch_texts::kTitle + L".lnk";
    const std::wstring other = folder + L"\\记事本.lnk";
    DeleteFileW(shortcut.c_str()); // an earlier test's, in this prefix
    ASSERT_TRUE(test_support::MakeFile(other));

    ThrowawayFolder journals;
    {
        Session window;
        ASSERT_TRUE(window.Start(journals.Path()));
        EXPECT_EQ(window.Text(ids::kSendToButton), retimer::batch_texts::kSendToAdd);
        ASSERT_TRUE(window.Press(ids::kSendToButton));
        EXPECT_TRUE(Exists(shortcut)) << Utf8(shortcut);
        EXPECT_EQ(CompareStringOrdinal(TargetOf(shortcut).c_str(), -1, RetimerBesideTheTest().c_str(), -1, TRUE),
                  CSTR_EQUAL)
            << Utf8(TargetOf(shortcut));
        EXPECT_EQ(window.Text(ids::kSendToButton), retimer::batch_texts::kSendToRemove);
    }
    {
        // A window started later finds it there, and its button takes it away.
        Session window;
        ASSERT_TRUE(window.Start(journals.Path()));
        EXPECT_EQ(window.Text(ids::kSendToButton), retimer::batch_texts::kSendToRemove);
        ASSERT_TRUE(window.Press(ids::kSendToButton));
        EXPECT_FALSE(Exists(shortcut));
        EXPECT_EQ(window.Text(ids::kSendToButton), retimer::batch_texts::kSendToAdd);
    }
    EXPECT_TRUE(Exists(other));
    DeleteFileW(other.c_str());
    CoUninitialize();
}

} // namespace
} // namespace tollex::batch_window_test
