#ifndef VESKC_OPTABLE_H
#define VESKC_OPTABLE_H
// The operation table: groups and operations, the instances and aliases of one
// operation, and the attribute names of one CODING or ASSEMBLER section.
//
// A singly linked list with new entries in front; lookups return the newest
// entry of a name, and the "every entry of the name" operations reach
// duplicates too. Built with the table kit (table_kit.h).
class NameIndex;

struct item_operation {
    char* name;         // own copy
    char* instance_id;  // instances and aliases: what they stand for (own copy), else null
    int type;           // 'g' group, 'o' operation, 0 instance or alias, 'c'/'s' attribute
    int use;            // 1 once the name was used
    int expression;     // section flags, set for operations only
    int coding;
    int assembler;
    int codingroot;
    int activation;
    item_operation* next;
    item_operation* same_name;  // the next older entry of the same name (table_kit.h)
};

struct list_operation {
    item_operation* first;
    NameIndex* index;  // made on the first insertion, freed by DeleteListOperation
};

// Section letters: 'e' expression, 'c' coding, 'a' assembler, 'r' codingroot,
// 't' activation.

void InitListOperation(list_operation* t);  // empty, frees nothing (fresh tables)
// New entry in front with copies of name and instance name (or null).
void InsertInListOperation(list_operation* t, const char* name, int type, const char* instance);
// Sets the flag of the letter in every entry of the name; other letters change nothing.
void SetSectionInListOperation(list_operation* t, const char* name, int section);
void SetUseInListOperation(list_operation* t, const char* name);             // every entry of the name
item_operation* LookUpInListOperation(list_operation* t, const char* name);  // newest, or null
int LookUpTypeOperation(list_operation* t, const char* name);                // type, or 0 when absent
// instance_id of the newest entry (the table's own text), or null.
char* LookUpInstanceIdOperation(list_operation* t, const char* name);
// The flag of the letter in the newest entry of the name; -1 when there is no
// entry of the name or the letter is unknown.
int LookUpSectionOperation(list_operation* t, const char* name, int section);
void DeleteListOperation(list_operation* t);  // frees every entry with its texts
// The "is not used" warnings, newest first, when warn is 1; `operation` names
// the operation whose instances and aliases are reported.
void ControlUseInOperationList(list_operation* t, int warn, const char* operation);

#endif
