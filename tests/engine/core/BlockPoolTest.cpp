#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"

namespace puff {
namespace {

bool AlignedTo(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

// Every size, from the smallest to past the largest the pool keeps, comes back aligned, can be
// written whole, and is freed; asked-for alignments above 16 are kept too.
TEST(BlockPoolTest, BlocksOfEverySizeAreAlignedAndWritable) {
  for (std::size_t size : {0, 1, 15, 16, 17, 1000, 1024, 1025, 8192, 8193, 20000, 65536, 70000}) {
    for (std::size_t alignment : {8, 16, 64}) {
      auto* p = static_cast<unsigned char*>(BlockPool::Allocate(size, alignment));
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(AlignedTo(p, std::max<std::size_t>(alignment, 16))) << size << " " << alignment;
      for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<unsigned char>(i);
      for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(i));
      BlockPool::Free(p);
    }
  }
  BlockPool::Free(nullptr);
}

// Blocks alive at once never overlap, whichever threads take and free them.
TEST(BlockPoolTest, BlocksAliveAtOnceAreDistinctAcrossThreads) {
  constexpr int kThreads = 4, kRounds = 200, kBlocks = 64;
  std::vector<std::vector<void*>> kept(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &kept] {
      for (int round = 0; round < kRounds; ++round) {
        std::vector<void*> blocks;
        for (int i = 0; i < kBlocks; ++i) {
          auto* p = static_cast<int*>(BlockPool::Allocate(48));
          *p = t * kBlocks + i;
          blocks.push_back(p);
        }
        for (int i = 0; i < kBlocks; ++i) ASSERT_EQ(*static_cast<int*>(blocks[i]), t * kBlocks + i);
        if (round + 1 == kRounds) {
          kept[t] = blocks;
        } else {
          for (void* p : blocks) BlockPool::Free(p);
        }
      }
    });
  for (auto& thread : threads) thread.join();
  std::set<void*> distinct;
  for (const auto& blocks : kept) distinct.insert(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kBlocks));
  for (const auto& blocks : kept)
    for (void* p : blocks) BlockPool::Free(p);
}

// Blocks cut from the room a load makes ready, from the heap once that room is used up, and from
// the room of the next load never overlap: each is filled whole with its own number, and all are
// read back once every one is taken.
TEST(BlockPoolTest, BlocksFromTheRoomMadeAtLoadNeverOverlap) {
  struct Taken {
    unsigned char* block;
    std::size_t size;
  };
  std::vector<Taken> taken;
  auto take = [&](std::size_t size) {
    auto* p = static_cast<unsigned char*>(BlockPool::Allocate(size));
    std::fill(p, p + size, static_cast<unsigned char>(taken.size()));
    taken.push_back({p, size});
  };
  for (int load = 0; load < 2; ++load) {
    BlockPool::MakeReady();
    for (std::size_t size = 24; size <= 65536; size += size / 3)
      for (int i = 0; i < 5; ++i) take(size);
    for (int i = 0; i < 160; ++i) take(32768);  // more than one load's room
  }
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const Taken& t = taken[i];
    ASSERT_EQ(std::count(t.block, t.block + t.size, static_cast<unsigned char>(i)),
              static_cast<std::ptrdiff_t>(t.size))
        << "block " << i << " of " << t.size << " bytes";
  }
  for (const Taken& t : taken) BlockPool::Free(t.block);
}

#if !defined(__SANITIZE_ADDRESS__)
// What the pool is for: a freed block is handed out again for the next one of its size, so play
// that makes and drops objects stops asking the heap.
TEST(BlockPoolTest, AFreedBlockIsReusedForTheNextOfItsSize) {
  void* first = BlockPool::Allocate(200);
  BlockPool::Free(first);
  void* second = BlockPool::Allocate(193);
  EXPECT_EQ(second, first);
  BlockPool::Free(second);
}

// A thread keeps a few of the blocks it gives back for its own next ones; the others at once,
// and those it kept once it ends, are handed out on the other threads.
TEST(BlockPoolTest, BlocksAnEndedThreadGaveBackAreAllHandedOutAgain) {
  constexpr std::size_t kSize = 880;  // a size no other case here asks for
  constexpr int kBlocks = 200;        // more than a thread keeps of one size
  std::set<void*> givenBack;
  std::thread([&] {
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(BlockPool::Allocate(kSize));
    for (void* p : blocks) BlockPool::Free(p);
    givenBack.insert(blocks.begin(), blocks.end());
  }).join();
  std::set<void*> taken;
  for (int i = 0; i < kBlocks; ++i) taken.insert(BlockPool::Allocate(kSize));
  EXPECT_EQ(taken, givenBack);
  for (void* p : taken) BlockPool::Free(p);
}
#endif

}  // namespace
}  // namespace puff
