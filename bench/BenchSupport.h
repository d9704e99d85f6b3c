#pragma once

// What every benchmark program shares: a heap-allocation counter (the global operator new is
// replaced, so include this header in exactly one source of a program: every bench is one source),
// the built resource tree beside the binary, and a scratch save directory.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

namespace bench {

inline std::atomic<long> allocationCount{0};

inline void* countedAllocation(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

// The resources built beside the bench binary (build/res).
inline std::string builtResources() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string("res") : (binary.parent_path() / "res").string();
}

// A fresh directory for the bench's saves, removed when the object goes; empty path on failure.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hordefire-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        else std::fprintf(stderr, "no temporary directory\n");
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bench

void* operator new(std::size_t size) { return bench::countedAllocation(size); }
void* operator new[](std::size_t size) { return bench::countedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
