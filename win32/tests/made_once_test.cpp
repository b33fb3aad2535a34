// A value made once: by the first of many threads that ask together, the same object for all.
#include "win32/made_once.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tollex::win {
namespace {

std::atomic<int> g_made{0};

struct Slow {
    Slow() {
        ++g_made;
        ::Sleep(50); // the others ask while it is being made
        value = 42;
    }
    int value = 0;
};

MadeOnce<Slow> g_slow;

TEST(MadeOnce, ThreadsAskingTogetherGetOneValueMadeOnce) {
    std::vector<const Slow*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &g_slow.Get(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(g_made.load(), 1);
    for (const Slow* s : seen) {
        EXPECT_EQ(s, seen.front());
        EXPECT_EQ(s->value, 42); // none saw it half made
    }
    EXPECT_EQ(&g_slow.Get(), seen.front());
    EXPECT_EQ(g_made.load(), 1);
}

} // namespace
} // namespace tollex::win
