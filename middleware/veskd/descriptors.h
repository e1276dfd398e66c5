#ifndef VESKD_DESCRIPTORS_H
#define VESKD_DESCRIPTORS_H
// The descriptors the program was started with, set right before anything
// else is opened: nothing of its own may take the number of a standard
// stream that was closed, and nothing its parent left open may reach a tool.

// Opens /dev/null on each of 0, 1 and 2 that is closed, and makes every other
// descriptor close-on-exec. False, with errno set, when that cannot be done.
bool settleDescriptors();

#endif
