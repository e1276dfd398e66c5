#ifndef BRANTIC_ASSEMBLY_LANGUAGE_H
#define BRANTIC_ASSEMBLY_LANGUAGE_H
// The part of the generated assembly language that is the same for every
// processor: its directives and punctuation.
namespace brantic {

struct CFixedWord {
    const char* m_pWord;   // as the source writes it
    const char* m_pToken;  // the token name in the generated sources
};

constexpr CFixedWord kDirectives[] = {
    {".text", "D_TEXT"},     {".data", "D_DATA"},   {".bss", "D_BSS"},   {".global", "D_GLOBAL"},
    {".extern", "D_EXTERN"}, {".local", "D_LOCAL"}, {".word", "D_WORD"}, {".space", "D_SPACE"},
};

// Punctuation of labels and section addresses; an assembler word of the same
// text is the same token.
constexpr CFixedWord kPunctuation[] = {{":", "P_COLON"}, {"@", "P_AT"}};

// Characters that no assembler word may hold: ';' starts a comment.
constexpr char kCommentStart = ';';

}  // namespace brantic

#endif
