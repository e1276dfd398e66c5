#ifndef VESKC_WRITER_WALK_H
#define VESKC_WRITER_WALK_H
// The walk of the model writer. Lists hang to the left, one level per element,
// so a description with many thousands of elements would overflow the call
// stack if the writer recursed: instead every node rule does its leading part
// at once and schedules the rest (children to visit, tags and lines, its own
// continuations) on an explicit stack of steps, which runs them in order.
#include <initializer_list>
#include <vector>

struct node;
class Walk;

// A node rule, or a continuation of one: runs when its step comes up.
using Rule = void (*)(Walk& w, node* n);

class Walk {
public:
    struct Step {
        enum Kind { VISIT, OPEN, CLOSE, LINE, TEXT, CALL } kind;
        node* n;            // VISIT, CALL
        const char* tag;    // OPEN, CLOSE, LINE: the element name
        const char* value;  // LINE, TEXT
        Rule call;          // CALL
    };

    static Step visit(node* n) { return {Step::VISIT, n, nullptr, nullptr, nullptr}; }
    static Step open(const char* tag) { return {Step::OPEN, nullptr, tag, nullptr, nullptr}; }
    static Step close(const char* tag) { return {Step::CLOSE, nullptr, tag, nullptr, nullptr}; }
    static Step line(const char* tag, const char* value) { return {Step::LINE, nullptr, tag, value, nullptr}; }
    static Step text(const char* text) { return {Step::TEXT, nullptr, nullptr, text, nullptr}; }
    static Step call(Rule fn, node* n) { return {Step::CALL, n, nullptr, nullptr, fn}; }

    // Runs the steps in the given order before anything scheduled earlier.
    // A rule calls it at most once, after its leading output.
    void then(std::initializer_list<Step> steps);

    // Writes the model text of the subtree n.
    void run(node* n);

private:
    std::vector<Step> pending_;
};

// The rules of the many nodes that only pass their children on.
void visit_left(Walk& w, node* n);  // the left child
void visit_both(Walk& w, node* n);  // the left child, then the right child

// Output to the model file fw. Write errors stay in the stream's error flag,
// which the driver checks when it closes the file.
void model_text(const char* text);
void model_open(const char* tag);                     // "<tag>\n"
void model_close(const char* tag);                    // "</tag>\n"
void model_line(const char* tag, const char* value);  // "<tag>value</tag>\n"
// The same for a value taken from the description as written (a quoted
// name, a text), which may hold '<', '>' or '&': those go out as entities.
void model_line_escaped(const char* tag, const char* value);

#endif
