#ifndef SORDANE_CONTAINER_H
#define SORDANE_CONTAINER_H
// The message container in which every command document travels: one heap
// buffer whose first four bytes take the length prefix when it is sent,
// followed by the document text and its terminator. The record belongs to
// whoever declares it; the library never allocates or frees the record.
#include <cstdint>

#include "vesk/sordane_export.h"

struct TShContainer {
    char* raw;         // capacity bytes, or null when the buffer could not be had
    char* text;        // raw + 4: the document, terminated by a zero byte
    int32_t length;    // payload length: text bytes without the terminator
    int32_t capacity;  // size of raw in bytes
};

// The length prefix and the terminator: what a container holds besides its text.
constexpr int32_t kShContainerOverhead = 5;

// Zeroes the record and gives it a zero-filled buffer of size bytes. A size
// below kShContainerOverhead, or a buffer that cannot be allocated, leaves the
// record zeroed (no buffer, capacity 0): such a container is never written to.
SORDANE_EXPORT void allocShContainer(TShContainer* c, int size);
// Frees the buffer; the record must be set up anew before it is used again.
SORDANE_EXPORT void releaseShContainer(TShContainer* c);

// True when c has its buffer: only then may anything be written into it.
SORDANE_EXPORT bool isShContainerReady(const TShContainer* c);
// The most text bytes c can hold (capacity - 5); 0 for a container that is not ready.
SORDANE_EXPORT int32_t getShContainerRoom(const TShContainer* c);

#endif
