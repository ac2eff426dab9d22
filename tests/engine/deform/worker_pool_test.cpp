// The threads that share large meshes: every index once, job after job.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/deform/worker_pool.h"

namespace wb::test {
namespace {

struct PoolCase {
    int helpers;
    std::size_t count;
    std::size_t grain;
};

TEST(WorkerPool, EveryIndexRunsExactlyOnce) {
    const PoolCase cases[] = {{0, 1000, 64}, {3, 1000, 64},   {3, 10, 64},
                              {3, 10007, 1}, {2, 4096, 1024}, {1, 0, 8}};
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.helpers << " helpers, " << c.count << " by " << c.grain);
        WorkerPool pool(c.helpers);
        EXPECT_EQ(pool.helpers(), c.helpers);
        // Several jobs on the same pool: helpers must take each one once.
        for (int job = 0; job < 20; ++job) {
            std::vector<std::atomic<int>> hits(c.count);
            std::atomic<std::size_t> chunks = 0;
            pool.ForEach(c.count, c.grain, [&](std::size_t begin, std::size_t end) {
                EXPECT_LT(begin, end);
                if (c.helpers > 0) {
                    EXPECT_LE(end - begin, c.grain);
                }
                for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
                chunks.fetch_add(1);
            });
            for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(hits[i].load(), 1) << "index " << i;
            // Without helpers the caller takes the whole range at once.
            const std::size_t expected = c.count == 0     ? 0
                                         : c.helpers == 0 ? 1
                                                          : (c.count + c.grain - 1) / c.grain;
            EXPECT_EQ(chunks.load(), expected);
        }
    }
}

TEST(WorkerPool, DefaultHelpersStayFew) {
    EXPECT_GE(WorkerPool::DefaultHelpers(), 0);
    EXPECT_LE(WorkerPool::DefaultHelpers(), 3);
}

}  // namespace
}  // namespace wb::test
