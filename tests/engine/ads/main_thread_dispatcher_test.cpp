/*
 * Tests how ad events cross from the network's worker thread to the main thread. A post puts an
 * action in the queue, and the queue runs it when it is drained, which the dispatcher does during
 * a frame while its object is active. The first tests use the whole world and count frames; the
 * last two drive a bare queue, so they decide themselves when it drains.
 */
#include <atomic>
#include <thread>

#include "tests/engine/ads/ads_fixture.h"

namespace wb {
namespace {

using test::AdsTest;

TEST_F(AdsTest, EventsComeFromTheWorkerAndTheDispatcherRunsThemInTheMainThreadsFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Written by the worker and read here, hence atomic. The two plain variables below are written
    // only by the posted action, which runs on the main thread.
    std::atomic<std::thread::id> raisedOn{};
    std::thread::id ranOn{};
    std::int64_t ranInFrame = -1;
    InterstitialAd ad(network, "i");
    // Set without Bind, so this handler runs on the thread that raises the event and has to post
    // the rest itself.
    ad.SetOnLoaded([&] {
        raisedOn = std::this_thread::get_id();
        dispatcher.Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = frame();
        });
    });
    ad.LoadAd();
    Run(3);
    // Outside the frame: the worker raises the event, the game has not seen it yet.
    network->Advance(0.25);
    // Without this wait the checks below could run before the worker has raised the event.
    network->WaitIdle();
    EXPECT_NE(raisedOn.load(), mainThread);
    EXPECT_NE(raisedOn.load(), std::thread::id{});
    EXPECT_EQ(dispatcher.queue()->pending(), 1u);
    EXPECT_EQ(ranInFrame, -1);
    Run(1);
    EXPECT_EQ(ranOn, mainThread);
    // Three frames ran before the event and the action ran in the next one, frame 4.
    EXPECT_EQ(ranInFrame, 4);
    EXPECT_EQ(dispatcher.queue()->pending(), 0u);
}

TEST_F(AdsTest, BoundHandlersCopyTheirArgumentsAcrossThreads) {
    std::vector<std::string> messages;
    RewardedAd ad(network, "r");
    ad.SetOnFailedToShow(dispatcher.Bind([&](const AdError& e) { messages.push_back(e.message); }));
    ad.Show();  // not loaded
    Run(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "the ad has not loaded");
}

TEST_F(AdsTest, AnInactiveDispatcherHoldsItsQueueAndADestroyedOneDropsIt) {
    int ran = 0;
    host.SetActive(false);
    dispatcher.Post([&] { ++ran; });
    Run(2);
    EXPECT_EQ(ran, 0);
    host.SetActive(true);
    Run(1);
    EXPECT_EQ(ran, 1);

    // Sharing ownership keeps the queue alive after its dispatcher is destroyed, as a worker's
    // copy would.
    const std::shared_ptr<MainThreadQueue> queue = dispatcher.queue();
    queue->Post([&] { ++ran; });
    world.Destroy(host);
    Run(1);  // destroyed at the end of this frame, after its update ran
    EXPECT_EQ(ran, 2);
    queue->Post([&] { ++ran; });  // a worker still holding the queue
    Run(2);
    EXPECT_EQ(ran, 2);
    // The late post is dropped, not stored: it neither ran nor counts as pending.
    EXPECT_EQ(queue->pending(), 0u);
}

TEST(MainThreadQueueTest, ActionsRunInOrderAndPostsFromADrainWaitForTheNext) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    queue.Post(nullptr);  // ignored
    // Drain returns how many actions it ran: two here, as the null post does not count and the
    // nested one waits.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAllArriveOnceInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    MainThreadQueue queue;
    std::vector<std::vector<int>> received(kThreads);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // The index is captured by value, as the loop moves on before the action runs. The
            // actions run inside Drain on the main thread, so the vectors need no lock.
            for (int i = 0; i < kPosts; ++i) queue.Post([&received, t, i] { received[t].push_back(i); });
            ++finished;
        });
    }
    // The main thread drains while the others post.
    while (finished < kThreads) queue.Drain();
    for (auto& th : threads) th.join();
    // Picks up posts that arrived after the loop's last drain but before its thread counted itself
    // finished.
    queue.Drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(received[t][i], i);
    }
}

}  // namespace
}  // namespace wb
