// Turns taken by threads that start in any order are taken in the order of their numbers.
#include "retimer/engine/worker.h"

#include <gtest/gtest.h>

#include <vector>

namespace tollex::retimer {
namespace {

TEST(TakingTurns, ThreadsStartedInReverseTakeTheirTurnsInOrder) {
    constexpr std::size_t kThreads = 8;
    TakingTurns turns;
    std::vector<std::size_t> taken;
    std::vector<Worker> workers(kThreads);
    for (std::size_t n = kThreads; n-- > 0;) {
        ASSERT_TRUE(workers[n].Start([&, n] {
            turns.Await(n);
            taken.push_back(n); // only the thread whose turn it is writes
            ::Sleep(1);
            turns.Pass();
        }));
        ::Sleep(2); // the later turns are waiting before the earlier ones begin
    }
    for (Worker& w : workers)
        w.Join();
    const std::vector<std::size_t> inOrder = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(taken, inOrder);
}

} // namespace
} // namespace tollex::retimer
