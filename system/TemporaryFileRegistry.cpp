// SPDX-License-Identifier: MIT
#include <geoconv/system/TemporaryFileRegistry.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// Holds a fixed table whose slots go from kFree through kBusy to kLive in Add and back to kFree in
// Remove, both under the mutex. RemoveAll relies on the slot states alone and acts only on live
// ones.
constexpr int kSlots = 64;
constexpr std::size_t kMaxName = 4096;  // PATH_MAX of Linux, terminator included

enum SlotState : int { kFree = 0, kBusy = 1, kLive = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    int dirFd = AT_FDCWD;
    char name[kMaxName] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the states without a lock");

// The table and the mutex that orders Add and Remove between threads.
Slot g_slots[kSlots];
std::mutex g_mutex;

}  // namespace

int CTemporaryFileRegistry::Add(int dirFd, const char* name) noexcept
{
    if (name == nullptr) return -1;
    const std::size_t length = std::strlen(name);
    // The terminator needs a place too, so the longest accepted name has 4095 bytes.
    if (length == 0 || length >= kMaxName) return -1;
    const std::lock_guard<std::mutex> lock(g_mutex);
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = g_slots[i];
        if (slot.state.load(std::memory_order_relaxed) != kFree) continue;
        slot.state.store(kBusy, std::memory_order_relaxed);
        slot.dirFd = dirFd;
        std::memcpy(slot.name, name, length + 1);
        // Pairs with the acquire load in RemoveAll: whoever reads kLive also sees the folder and
        // name written before it.
        slot.state.store(kLive, std::memory_order_release);
        return i;
    }
    return -1;
}

void CTemporaryFileRegistry::Remove(int slot) noexcept
{
    if (slot < 0 || slot >= kSlots) return;
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_slots[slot].state.store(kFree, std::memory_order_release);
}

void CTemporaryFileRegistry::RemoveAll() noexcept
{
    // The state stays kLive, so a second call just finds the file missing and unlinkat fails
    // harmlessly.
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == kLive) ::unlinkat(slot.dirFd, slot.name, 0);
}
