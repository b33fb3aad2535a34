// The window's start on its two workers, with jobs that the test holds back: what is done
// before the window is there is taken at once, what comes later is posted to it, nothing once
// it is gone, and a slow job does not keep the window waiting longer than its bound.
#include "retimer/batch_window/start_up.h"

#include "win32/unique_handle.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tollex::retimer::batch_window {
namespace {

constexpr UINT kListed = WM_APP + 40, kChecked = WM_APP + 41;

FileTable OneFile(const wchar_t* path) {
    retime::FileFacts facts;
    facts.path = std::u16string(path, path + std::wcslen(path));
    FileTable table;
    table.Add({facts});
    return table;
}

// A window to be told, and a job's gate.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.reset(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        ASSERT_TRUE(window_);
        ASSERT_TRUE(gate_);
    }
    // Whether `message` is waiting for the window, within `timeout`; taken if so.
    bool Told(UINT message, DWORD timeout) {
        const DWORD start = ::GetTickCount();
        MSG msg;
        while (!::PeekMessageW(&msg, window_.get(), message, message, PM_REMOVE)) {
            if (::GetTickCount() - start > timeout)
                return false;
            ::Sleep(5);
        }
        return true;
    }
    void Wait() const { ::WaitForSingleObject(gate_.get(), 10000); }

    win::UniqueWindow window_;
    win::UniqueKernelHandle gate_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST_F(StartUpTest, WhatIsDoneBeforeTheWindowIsThereIsTakenAtOnce) {
    StartUp start;
    start.StartListing([] { return OneFile(L"C:\\录音\\REC1.WAV"); });
    start.StartSendToCheck([] { return true; });
    ASSERT_TRUE(start.Listing());
    ASSERT_TRUE(start.Checking());
    start.WaitBeforeShowing();
    start.Notify(window_.get(), kListed, kChecked);
    const auto listed = start.TakeListed();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->Rows().size(), 1u);
    EXPECT_EQ(listed->Rows()[0].facts.path, u"C:\\录音\\REC1.WAV");
    EXPECT_FALSE(start.TakeListed()); // taken once
    EXPECT_EQ(start.SendToThere(), true);
    EXPECT_FALSE(Told(kListed, 0));
    EXPECT_FALSE(Told(kChecked, 0));
    // Their workers are over, but they were there: the window is not to do their jobs again.
    EXPECT_TRUE(start.Listing());
    EXPECT_TRUE(start.Checking());
}

TEST_F(StartUpTest, ASlowStartIsToldToTheWindowOnceItIsDone) {
    StartUp start;
    start.StartListing([this] {
        Wait();
        return OneFile(L"C:\\录音\\REC2.WAV");
    });
    start.StartSendToCheck([this] {
        Wait();
        return false;
    });
    const DWORD before = ::GetTickCount();
    start.WaitBeforeShowing();
    const DWORD waited = ::GetTickCount() - before;
    // 250 ms for the files, then 1 s for the shortcut, with room for a busy machine.
    EXPECT_GE(waited, 1200u);
    EXPECT_LT(waited, 5000u);
    start.Notify(window_.get(), kListed, kChecked);
    EXPECT_FALSE(start.TakeListed());
    EXPECT_FALSE(start.SendToThere());
    ::SetEvent(gate_.get());
    ASSERT_TRUE(Told(kListed, 10000));
    ASSERT_TRUE(Told(kChecked, 10000));
    const auto listed = start.TakeListed();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->Rows().size(), 1u);
    EXPECT_EQ(start.SendToThere(), false);
}

TEST_F(StartUpTest, NothingIsPostedOnceTheWindowIsGoing) {
    {
        StartUp start;
        start.StartListing([this] {
            Wait();
            return OneFile(L"C:\\录音\\REC3.WAV");
        });
        start.Notify(window_.get(), kListed, kChecked);
        start.Notify(nullptr, 0, 0);
        ::SetEvent(gate_.get());
    } // joined
    EXPECT_FALSE(Told(kListed, 0));
}

} // namespace
} // namespace tollex::retimer::batch_window
