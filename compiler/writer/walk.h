#ifndef VESKC_WRITER_WALK_H
#define VESKC_WRITER_WALK_H
// The walk of the model writer. Lists hang to the left, one level per element,
// so a description with many thousands of elements would overflow the call
// stack if the writer recursed: instead every node rule does its leading part
// at once and schedules the rest (children to visit, tags and lines, its own
// continuations) on an explicit stack of steps, which runs them in order.
#include <initializer_list>
#include <vector>

#include "writer/output.h"

struct node;
class Walk;

// A node rule, or a continuation of one: runs when its step comes up.
using Rule = void (*)(Walk& w, node* n);

class Walk {
public:
    // Three words: a description's lists leave one pending step per element
    // on the stack, so its size is the writer's memory beside the tree.
    struct Step {
        enum Kind { VISIT, OPEN, CLOSE, LINE, TEXT, CALL } kind;
        union {
            node* n;          // VISIT, CALL
            const char* tag;  // OPEN, CLOSE, LINE: the element name
        };
        union {
            const char* value;  // LINE, TEXT
            Rule call;          // CALL
        };
    };

    static Step visit(node* n) { return {Step::VISIT, {n}, {nullptr}}; }
    static Step open(const char* tag) { return named(Step::OPEN, tag, nullptr); }
    static Step close(const char* tag) { return named(Step::CLOSE, tag, nullptr); }
    static Step line(const char* tag, const char* value) { return named(Step::LINE, tag, value); }
    static Step text(const char* text) { return {Step::TEXT, {nullptr}, {text}}; }
    static Step call(Rule fn, node* n) {
        Step s{Step::CALL, {n}, {nullptr}};
        s.call = fn;
        return s;
    }

    // Runs the steps in the given order before anything scheduled earlier.
    // A rule calls it at most once, after its leading output.
    void then(std::initializer_list<Step> steps);

    // Writes the model text of the subtree n.
    void run(node* n);

private:
    static Step named(Step::Kind kind, const char* tag, const char* value) {
        Step s{kind, {nullptr}, {value}};
        s.tag = tag;
        return s;
    }

    std::vector<Step> pending_;
};

// The rules of the many nodes that only pass their children on.
void visit_left(Walk& w, node* n);  // the left child
void visit_both(Walk& w, node* n);  // the left child, then the right child

#endif
