#include "platform/OutOfMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <new>
#include <thread>

#include "platform/Platform.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace Mossden::OutOfMemory {

namespace {

constexpr std::size_t NAME_CAPACITY = 200;
constexpr std::size_t LINE_CAPACITY = 320;
// Freed when operator new first fails: room for the line, the dialog's
// fork and whatever the C library needs to write them.
constexpr std::size_t RESERVE_BYTES = 8u << 20;
// How near its limit the address space counts as used up. A failed request
// may be large (a texture, a thread's stack, the driver's code buffers), so
// the last such request may have left this much unused.
constexpr unsigned long long LIMIT_MARGIN_BYTES = 96ull << 20;

char loading[NAME_CAPACITY] = {};
const char* volatile activity = "starting up";
void* reserve = nullptr;
std::atomic<bool> claimed{false};

// The line in `out` with its newline; returns its length. Bytes of the name
// that would not print are shown as '?'.
std::size_t compose(char* out) {
    const char* parts[3] = {"Out of memory while ", loading[0] ? "loading " : activity, loading};
    std::size_t n = 0;
    for (const char* part : parts) {
        for (const char* c = part; *c && n < LINE_CAPACITY - 2; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            out[n++] = byte < 0x20 || byte == 0x7f ? '?' : *c;
        }
    }
    out[n++] = '\n';
    out[n] = '\0';
    return n;
}

void onFailedNew() {
    // Another thread already reports: let it end the process.
    if (claimed.load()) exitOutOfMemory();
    std::free(reserve);
    reserve = nullptr;
    exitOutOfMemory();
}

}  // namespace

void install() {
    reserve = std::malloc(RESERVE_BYTES);
    std::set_new_handler(onFailedNew);
}

void setLoading(const std::string& name) {
    const std::size_t n = name.size() < NAME_CAPACITY - 1 ? name.size() : NAME_CAPACITY - 1;
    // The terminator first: a handler reading meanwhile sees a shorter name,
    // never one without an end.
    loading[n] = '\0';
    std::memcpy(loading, name.data(), n);
}

void setActivity(const char* text) { activity = text; }

bool atLimit() {
#ifndef _WIN32
    // Pages of address space in use: the first field of /proc/self/statm.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return false;
    unsigned long long pages = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) pages = pages * 10 + static_cast<unsigned>(*c - '0');
    const unsigned long long used = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
        if (used + LIMIT_MARGIN_BYTES >= limit.rlim_cur) return true;
    }
#endif
    return false;
}

void exitOutOfMemory() {
    if (claimed.exchange(true)) {
        // The first caller exits; this thread only waits for it.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    char text[LINE_CAPACITY];
    const std::size_t n = compose(text);
#ifndef _WIN32
    for (std::size_t done = 0; done < n;) {
        const ssize_t wrote = ::write(STDOUT_FILENO, text + done, n - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    text[n - 1] = '\0';
    Platform::showFatalDialog("Out of memory", text);
#endif
    std::_Exit(1);
}

std::string line() {
    char text[LINE_CAPACITY];
    const std::size_t n = compose(text);
    return std::string(text, n - 1);
}

}  // namespace Mossden::OutOfMemory
