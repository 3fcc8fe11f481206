#pragma once

// How an import command takes its memory from the system. A command runs once and exits, and a
// fresh page costs it a fault, a zeroed page and the kernel's bookkeeping: on this kind of work
// that rivals the import itself, so the command asks for large pages and keeps what it frees.

#include <string>

namespace cleavora::cli {

// Readies the heap for importing the file at `input`, for as long as it lives: the import's data
// structures (less than the file on a release) come from one stretch of heap, twice the file in
// size, that the kernel is asked to back with 2 MiB pages, one fault each instead of one per
// 4 KiB. The heap is never trimmed, so that the stretch stays and what the command frees serves
// its later allocations. Only advice: what does not fit, or where the C library or the kernel
// cannot follow it, takes memory as before.
class ImportHeap {
public:
    explicit ImportHeap(const std::string& input);
    ~ImportHeap();
    ImportHeap(const ImportHeap&) = delete;
    ImportHeap& operator=(const ImportHeap&) = delete;

private:
    // The heap's top below the stretch's first 2 MiB boundary, held so that the import's blocks
    // start at the boundary; never touched, so it takes no memory.
    void* belowBoundary_ = nullptr;
};

} // namespace cleavora::cli
