#ifndef VESK_WORD_LENGTH_H
#define VESK_WORD_LENGTH_H
// The widest memory word of a processor that the generated tools handle: the
// generator refuses wider memories, so no object file of theirs has longer words.
namespace vesk {

constexpr int kMaxWordLength = 1024;

}  // namespace vesk

#endif
