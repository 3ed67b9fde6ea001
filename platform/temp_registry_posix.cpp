#include "platform/temp_registry_posix.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace ovalith::platform {
namespace {

// A slot is free (0), being filled (1) or holds a path to remove (2). The
// handler only reads slots in state 2, whose path no longer changes, and calls
// nothing but unlink, sigaction and raise, all async-signal-safe.
constexpr int kSlots = 64;
struct Slot {
    std::atomic<int> state{0};
    char path[PATH_MAX] = {};
};
Slot g_slots[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction g_previous[2];
std::once_flag g_installed;

void RemoveAll() {
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
    }
}

void OnSignal(int sig, siginfo_t* info, void* context) {
    RemoveAll();
    const int which = sig == SIGINT ? 0 : 1;
    const struct sigaction& before = g_previous[which];
    if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr) {
        before.sa_sigaction(sig, info, context);
        return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(sig);
        return;
    }
    // The default action: end the process by this very signal, so the parent
    // sees how it ended.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(sig, &fallback, nullptr);
    ::raise(sig);
}

void Install() {
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0) continue;
        // A signal the caller ignores (nohup) stays ignored.
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
        g_previous[i] = current;
        struct sigaction ours {};
        ours.sa_sigaction = &OnSignal;
        ours.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&ours.sa_mask);
        ::sigaction(kSignals[i], &ours, nullptr);
    }
}

}  // namespace

int RememberTemporary(const char* path) {
    std::call_once(g_installed, &Install);
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (!g_slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::strcpy(g_slots[i].path, path);
        g_slots[i].state.store(2, std::memory_order_release);
        return i;
    }
    return -1;
}

void ForgetTemporary(int slot) {
    if (slot >= 0 && slot < kSlots) g_slots[slot].state.store(0, std::memory_order_release);
}

}  // namespace ovalith::platform
