#include <gtest/gtest.h>

#include "engine/core/FixedQueue.h"

namespace {
TEST(FixedQueueTest, KeepsOrderAcrossTheWrapAndDropsTheOldestWhenFull) {
  FixedQueue<int, 3> q;
  EXPECT_TRUE(q.empty());
  for (int round = 0; round < 5; ++round) {  // head and tail go round the storage
    q.push_back(round);
    q.push_back(round + 10);
    EXPECT_EQ(q.front(), round);
    q.pop_front();
    EXPECT_EQ(q.front(), round + 10);
    q.pop_front();
    EXPECT_TRUE(q.empty());
  }
  for (int v : {1, 2, 3, 4}) q.push_back(v);
  EXPECT_EQ(q.size(), 3u);
  EXPECT_EQ(q.front(), 2) << "the oldest value made room";
  q.clear();
  q.pop_front();  // popping an empty queue changes nothing
  EXPECT_TRUE(q.empty());
}
}  // namespace
