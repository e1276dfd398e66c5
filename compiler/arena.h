#ifndef VESKC_ARENA_H
#define VESKC_ARENA_H
// Storage handed out in small pieces from a few large blocks and released
// all at once: the records that live as long as a compilation (the syntax
// tree, the resource table) cost neither a heap header each nor a free each.
// Blocks start small and double, so that a table of a few entries that is
// filled and emptied again and again costs little.
//
// In builds with the address sanitizer every piece keeps a poisoned gap
// after it and forgotten pieces are poisoned, so that reads past a piece or
// of a freed record are still caught; released blocks go back to the heap,
// where the sanitizer sees any later use.
#include <cstddef>

struct arena_block;

struct arena {
    arena_block* blocks;  // the newest first; null while nothing was handed out
    char* next;           // the free room of the newest block
    char* end;
    size_t block_size;  // the size of the newest block: blocks double up to a limit
};

// size bytes aligned to align (a power of two), or null when memory runs
// out. Pieces are not zeroed.
void* arena_alloc(arena& a, size_t size, size_t align);
// A NUL-terminated copy of n bytes, or null when memory runs out.
char* arena_copy(arena& a, const char* bytes, size_t n);
// Marks a piece as no longer in use (only the sanitizer sees it).
void arena_forget(void* piece, size_t size);
// Frees every block; the arena is empty afterwards.
void arena_release(arena& a);

// Memory to free with std::free, or null. From 2 MiB on it is made of huge
// pages where the system has them: a large tree or index then costs a page
// fault per 2 MiB instead of one per 4 KiB, and far fewer misses of the
// address translation cache, which otherwise are a good part of a compile.
void* large_alloc(size_t size);

// A record of type T from the arena (not constructed), or null.
template <class T>
T* arena_new(arena& a) {
    return static_cast<T*>(arena_alloc(a, sizeof(T), alignof(T)));
}

#endif
