#ifndef VESKC_CAPTURE_H
#define VESKC_CAPTURE_H
// Life of the capture buffer, for the scanner's own set-up and clean-up; the
// capture itself is used through scanner.h.

// Replaces the capture buffer with an empty one that holds an input of
// input_size bytes without growing (a small one when the size is 0), and
// closes the capture.
void capture_reset(long input_size);
// Frees the capture buffer and closes the capture.
void capture_release();

#endif
