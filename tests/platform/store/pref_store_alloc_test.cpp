// Screens read store keys every frame, so a read must not allocate. Counts this thread's allocations by
// replacing the global operator new for this test program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"

namespace {
thread_local long t_allocations = 0;
}

void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace rd {
namespace {

TEST(PrefStoreAllocations, ReadIntAllocatesNothingForHeldOrMissingKeys) {
    PrefStore store(PrefStoreOptions{});
    for (std::string_view key : keys::All) store.WriteInt(key, 1);
    const std::string_view longMissing = "a key far longer than any short-string buffer could hold";

    const long before = t_allocations;
    int32_t sum = 0;
    for (std::string_view key : keys::All) sum += store.ReadInt(key);
    sum += store.ReadInt(longMissing) + store.ReadInt("");
    EXPECT_EQ(t_allocations - before, 0);
    EXPECT_EQ(sum, static_cast<int32_t>(keys::All.size()));
}

} // namespace
} // namespace rd
