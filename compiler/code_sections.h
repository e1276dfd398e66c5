#ifndef VESKC_CODE_SECTIONS_H
#define VESKC_CODE_SECTIONS_H
// The code elements of an operation body: the completion of each code
// section, the context flags of operation-level SWITCH and IF that the
// completion checks read, and the checks inside CODING and ASSEMBLER
// sections. The grammar calls these as it reduces.

// The kinds of code section, each completed at its closing ';'.
enum section_kind {
    SECTION_CODINGROOT,
    SECTION_ACTIVATION,
    SECTION_CODING,
    SECTION_ASSEMBLER,
    SECTION_BEHAVIOR,
    SECTION_EXPRESSION,
};

// A section of the kind is complete: the operation has one; a second of the
// kind at operation level (77), in one CASE or DEFAULT (98) or in one IF
// branch (99) is reported; CODING and ASSEMBLER are counted and their
// attribute tables emptied.
void section_complete(section_kind kind);

// The context of operation-level SWITCH and IF: flags, not a stack, so the
// end of a nested structure ends the outer one's context of its kind too.
void switch_name_read();           // SWITCH (name)
void case_label_read();            // CASE label, before its statement
void case_end();                   // the end of a CASE statement
void default_end();                // the end of the DEFAULT statement
void switch_end();                 // the whole SWITCH
void if_operand_read();            // an identifier or constant of an IF condition
void if_branch_before_else_end();  // the end of the statement before an ELSE
void if_end();                     // the whole IF

// The end of an operation body: the contexts and VHDL names start again.
void code_body_end();
// The end of an operation: the kinds of section it had and their counts
// are cleared for the next one.
void operation_sections_clear();

// Which section an attribute is bound in: the type of its table entry.
constexpr int ATTRIBUTE_IN_CODING = 'c';
constexpr int ATTRIBUTE_IN_ASSEMBLER = 's';

// A lone name in CODING or ASSEMBLER: an instance or alias of the operation,
// or a declared operation (83, 73); marked used.
void operation_reference(const char* name);
// The name bound before '=' in front of an element, or after '=' behind it:
// once on each side in one section (72).
void left_attribute(const char* name, int section);
void right_attribute(const char* name, int section);

#endif
