// The length reader with a fake reader: every job's result comes once, under its id, the owner
// told once until it takes them; a stop in the middle starts no further job.
#include "retimer/batch_window/length_reader.h"
#include "win32/unique_handle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <map>

namespace tollex::retimer::batch_window {
namespace {

bool WaitUntil(const std::function<bool()>& done, DWORD timeout = 10000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeout)
            return false;
        ::Sleep(1);
    }
    return true;
}

TEST(LengthReader, EachJobsResultComesOnceAndTheOwnerIsToldUntilItTakesThem) {
    std::atomic<int> told{0}, read{0};
    LengthReader reader(
        [&](const std::wstring& path) {
            ++read;
            return retime::Length{true, static_cast<retime::Ticks>(path.size()), ""};
        },
        [&] {
            ++told;
            return true;
        });
    EXPECT_FALSE(reader.Pending());
    std::vector<LengthReader::Job> jobs;
    for (std::uint32_t id = 1; id <= 50; ++id)
        jobs.push_back({id, std::wstring(id, L'x')});
    reader.Add(std::move(jobs));
    reader.Add({{51, L"51"}, {52, L"fifty-two"}}); // while the first are read
    std::map<std::uint32_t, retime::Ticks> got;
    ASSERT_TRUE(WaitUntil([&] {
        if (told > 0) {
            const int before = told;
            for (auto& r : reader.Take())
                EXPECT_TRUE(got.emplace(r.id, r.length.ticks).second) << "twice: " << r.id;
            EXPECT_LE(told - before, 1);
        }
        return got.size() == 52;
    }));
    EXPECT_EQ(read, 52);
    EXPECT_EQ(got[7], 7);
    EXPECT_EQ(got[52], 9);
    EXPECT_TRUE(WaitUntil([&] { return !reader.Pending(); }));
    EXPECT_LE(told, 52);
}

TEST(LengthReader, AStopInTheMiddleStartsNoFurtherJob) {
    win::UniqueKernelHandle release(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> read{0};
    LengthReader reader(
        [&](const std::wstring&) {
            ++read;
            ::WaitForSingleObject(release.get(), 10000);
            return retime::Length{};
        },
        [] { return true; });
    reader.Add({{1, L"a"}, {2, L"b"}, {3, L"c"}});
    ASSERT_TRUE(WaitUntil([&] { return read == 1; }));
    EXPECT_TRUE(reader.Pending());
    // Stopped while the first is read: Stop() waits for it, and the read is then let finish.
    Worker stopper;
    ASSERT_TRUE(stopper.Start([&] { reader.Stop(); }));
    ::Sleep(50);
    ::SetEvent(release.get());
    stopper.Join();
    EXPECT_LE(read, 2);
    const int after = read;
    reader.Add({{4, L"d"}});
    ::Sleep(50);
    EXPECT_EQ(read, after);
}

// While a run writes files no length is read: Pause() returns once the read in hand is done,
// and the other jobs wait for Resume().
TEST(LengthReader, PausedItReadsNothingUntilResumed) {
    win::UniqueKernelHandle release(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> reading{0}, read{0};
    LengthReader reader(
        [&](const std::wstring&) {
            ++reading;
            ::WaitForSingleObject(release.get(), 10000);
            ++read;
            return retime::Length{};
        },
        [] { return true; });
    reader.Add({{1, L"a"}, {2, L"b"}, {3, L"c"}});
    ASSERT_TRUE(WaitUntil([&] { return reading == 1; }));
    ::SetEvent(release.get());
    reader.Pause();
    EXPECT_EQ(reading, read) << "a length was being read after Pause()";
    const int before = read;
    reader.Add({{4, L"d"}});
    ::Sleep(50);
    EXPECT_EQ(read, before);
    EXPECT_TRUE(reader.Pending());
    reader.Resume();
    EXPECT_TRUE(WaitUntil([&] { return read == 4; }));
    std::size_t results = 0;
    EXPECT_TRUE(WaitUntil([&] {
        results += reader.Take().size();
        return results == 4 && !reader.Pending();
    }));
}

} // namespace
} // namespace tollex::retimer::batch_window
