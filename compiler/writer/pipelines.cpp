// PIPELINE declarations. The names of one declaration share its states: the
// first name builds the text of every state into `pipeline_list`, and each
// name's element writes them. The state list hangs to the left with the last
// state on top; each state is stored in front as it is built, last state
// first, so the list holds the states in source order.
#include <cstring>

#include "diagnostics.h"
#include "pipe_table.h"
#include "state.h"
#include "text_buffer.h"
#include "tree.h"
#include "vesk/vesk_assert.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// Memory that runs out leaves the state incomplete; the report sets the
// error flag, so the model is not kept.
void append(const char* text) {
    VESK_ASSERT("veskc", text != nullptr);
    if (!text_append(pipeCodeBuff, pipe_code_room, text, std::strlen(text))) report_out_of_memory(TXT_NO_MEMORY_PIPE);
}

void clear_state_text() {
    pipe_code_room.length = 0;
    if (pipeCodeBuff) pipeCodeBuff[0] = '\0';
}

void append_line(const char* tag, const char* value) {
    append("<");
    append(tag);
    append(">");
    append(value);
    append("</");
    append(tag);
    append(">\n");
}

// The state texts go through the writer's buffer, as every other line does.
void write_states() { writePipe(&pipeline_list, model_text); }

void end_pipeline(Walk&, node*) {
    write_states();
    DeleteListPipe(&pipeline_list);
    model_close("STATES");
    model_close("PIPELINE");
    more_pipe_id = 0;
}

void states_unless_built(Walk& w, node*) {
    if (more_pipe_id != 1) w.then({W::visit(pipeline_last_list)});
}

void pipeline(Walk& w, node* n) {
    is_cnf = 0;
    clear_state_text();
    model_open("PIPELINE");
    pipeline_last_list = n->right;
    w.then({W::visit(n->left), W::call(states_unless_built, n), W::call(end_pipeline, n)});
}

void states_built(Walk&, node*) { more_pipe_id = 1; }

// The previous name's element closes with the states; this one opens.
void later_pipeline(Walk&, node* n) {
    write_states();
    model_close("STATES");
    model_close("PIPELINE");
    model_open("PIPELINE");
    if (is_cnf) model_line("CNF_ID", cnf_id);
    model_line("ID", n->data);
    model_open("STATES");
}

void pipeline_name(Walk& w, node* n) {
    if (n->left) {
        w.then({W::visit(n->left), W::call(later_pipeline, n)});
        return;
    }
    model_line("ID", n->data);
    model_open("STATES");
    if (more_pipe_id != 1)
        w.then({W::visit(pipeline_last_list), W::call(states_built, n)});
    else
        states_built(w, n);
}

void store_state(Walk&, node*) {
    InsertInListPipe(&pipeline_list, pipe_state, pipeCodeBuff ? pipeCodeBuff : "");
    clear_state_text();
}

void release_state_text(Walk&, node*) { text_release(pipeCodeBuff, pipe_code_room); }

void state_list(Walk& w, node* n) {
    append("<STATE>\n");
    if (n->left && n->left->type == n->type)
        w.then({W::visit(n->right), W::call(store_state, n), W::visit(n->left)});
    else
        w.then({W::visit(n->left), W::call(store_state, n), W::call(release_state_text, n)});
}

void state_name(Walk&, node* n) {
    pipe_state = n->data;
    append_line("ID", n->data);
}

void end_state(Walk&, node* n) {
    if (n->left || n->right) append("</REGISTERS>\n");
    append("</STATE>\n");
}

// Latches and registers share one REGISTERS element.
void register_names(Walk& w, node* n) {
    if (n->right) {
        if (print_reg != 1) append("<REGISTERS>\n");
        print_reg = 0;
        w.then({W::visit(n->right), W::call(end_state, n)});
    } else {
        end_state(w, n);
    }
}

void state_registers(Walk& w, node* n) {
    print_reg = 0;
    if (n->left) {
        append("<REGISTERS>\n");
        print_reg = 1;
    }
    w.then({W::visit(n->left), W::call(register_names, n)});
}

// Both name lists come out last listed first.
void latch_name(Walk& w, node* n) {
    append_line("LATCH_REGISTER", n->data);
    w.then({W::visit(n->left)});
}

void register_name(Walk& w, node* n) {
    append_line("REGISTER", n->data);
    w.then({W::visit(n->left)});
}

}  // namespace

void add_pipeline_rules(RuleTable& t) {
    t.set(PIPELINE_NODE, pipeline);
    t.set(CONFIG_PIPE_NODE, visit_both);
    t.set(PIPELINE_LIST_NODE, pipeline_name);
    t.set(PIPELINE_PARAMETR_NODE, state_list);
    t.set(PIPELINE_SPEC_NODE, visit_both);
    t.set(PIPELINE_STATES_NODE, state_name);
    t.set(PIPELINE_REGISTERS_NODE, state_registers);
    t.set(PIPE_LETCH_NODE, visit_left);
    t.set(PIPE_REG_NODE, visit_left);
    t.set(PIPELINE_REG_LETCH_NODE, latch_name);
    t.set(PIPELINE_REG_NODE, register_name);
}
