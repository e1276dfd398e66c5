// MEMORY, RAM, BUS and CACHE declarations.
//
// Each declared name gets an element of its own with the declaration's one
// parameter list written again for every name. RAM, BUS and CACHE add a line
// for every parameter that the declaration left to its default, as the
// resource table flags them. With one name the defaults come right after the
// ID and index lines, with several names after the parameters.
#include "state.h"
#include "symtab.h"
#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

// The defaults, in the order they are written.
enum Default : unsigned {
    LATENCY = 1u << 0,
    ENDIANESS = 1u << 1,
    LINESIZE = 1u << 2,
    NUM_WAYS = 1u << 3,
    RPL_POLICY = 1u << 4,
    WA_POLICY = 1u << 5,
    WB_POLICY = 1u << 6,
};

struct DefaultLines {
    Default which;
    int mem_param::*flag;
    const char* lines;
};

const DefaultLines DEFAULT_LINES[] = {
    {LATENCY, &mem_param::impl_latency, "<LATENCY_1>1</LATENCY_1>\n<LATENCY_2>1</LATENCY_2>\n"},
    {ENDIANESS, &mem_param::impl_endianess, "<ENDIANESS>LITTLE</ENDIANESS>\n"},
    {LINESIZE, &mem_param::impl_linesize, "<LINESIZE>1</LINESIZE>\n"},
    {NUM_WAYS, &mem_param::impl_numways, "<NUM_WAYS>1</NUM_WAYS>\n"},
    {RPL_POLICY, &mem_param::impl_rplpolicy, "<RPL_POLICY>LRU</RPL_POLICY>\n"},
    {WA_POLICY, &mem_param::impl_wapolicy, "<WA_POLICY>NEVER</WA_POLICY>\n"},
    {WB_POLICY, &mem_param::impl_wbpolicy, "<WB_POLICY>NEVER</WB_POLICY>\n"},
};

struct Kind {
    int declaration, list, name;
    const char* tag;
    node** parameters;  // the parameter list of the declaration being written
    unsigned defaults;  // the defaults this kind has
};

const Kind KINDS[] = {
    {MEMORY_NODE, MEMORY_LIST_NODE, ID_MEM_NODE, "MEMORY", &memory_last_list, 0},
    {RAM_NODE, RAM_LIST_NODE, ID_RAM_NODE, "RAM", &ram_last_list, LATENCY | ENDIANESS},
    {BUS_NODE, BUS_LIST_NODE, ID_BUS_NODE, "BUS", &bus_last_list, ENDIANESS},
    {CACHE_NODE, CACHE_LIST_NODE, ID_CACHE_NODE, "CACHE", &cache_last_list,
     LATENCY | ENDIANESS | LINESIZE | NUM_WAYS | RPL_POLICY | WA_POLICY | WB_POLICY},
};

const Kind& kind_of(int type) {
    for (const Kind& k : KINDS)
        if (type == k.declaration || type == k.list || type == k.name) return k;
    return KINDS[0];  // not reached: only the types above have these rules
}

void end_declaration(Walk&, node*) { mem_id_count = 0; }

void declaration(Walk& w, node* n) {
    is_cnf = 0;
    model_open(kind_of(n->type).tag);
    w.then({W::visit(n->left), W::visit(n->right), W::call(end_declaration, n)});
}

// With one name, the name node left the parameters and the end tag to here.
void end_names(Walk& w, node* n) {
    const Kind& k = kind_of(n->type);
    bool one_name = mem_id_count == 1;
    mem_id_count = 0;
    if (one_name) w.then({W::visit(*k.parameters), W::close(k.tag)});
}

void name_list(Walk& w, node* n) {
    *kind_of(n->type).parameters = n->right;
    w.then({W::visit(n->left), W::call(end_names, n)});
}

// A name that is not in the resource table, or has no parameter record,
// gets no default lines.
void defaults(Walk&, node* n) {
    const Kind& k = kind_of(n->type);
    item_symbol* entry = k.defaults ? LookUpInST(&list, n->data) : nullptr;
    if (!entry || !entry->params) return;
    for (const DefaultLines& d : DEFAULT_LINES)
        if ((k.defaults & d.which) && entry->params->*d.flag) model_text(d.lines);
}

void later_name(Walk& w, node* n) {
    const Kind& k = kind_of(n->type);
    model_open(k.tag);
    if (is_cnf) model_line("CNF_ID", cnf_id);
    model_line("SIZE_OF_BITS", last_nont);
    model_line("ID", n->data);
    w.then({W::visit(n->right), W::visit(*k.parameters), W::call(defaults, n), W::close(k.tag)});
}

void first_name_rest(Walk& w, node* n) {
    const Kind& k = kind_of(n->type);
    if (mem_id_count != 1)
        w.then({W::visit(*k.parameters), W::call(defaults, n), W::close(k.tag)});
    else
        defaults(w, n);
}

// The first name keeps its index on the left; a later one on the right.
void name(Walk& w, node* n) {
    mem_id_count += 1;
    if (n->left && n->left->type == n->type) {
        w.then({W::visit(n->left), W::call(later_name, n)});
        return;
    }
    model_line("ID", n->data);
    w.then({W::visit(n->left), W::call(first_name_rest, n)});
}

void flags(Walk& w, node* n) {
    model_open("FLAGS");
    w.then({W::visit(n->left), W::close("FLAGS")});
}

void flag(Walk& w, node* n) { w.then({W::visit(n->left), W::line("FLAG", n->data)}); }

// The parameters that are one line each, with the node's text as value.
struct ParameterLine {
    int type;
    const char* tag;
};

const ParameterLine PARAMETER_LINES[] = {
    {MEM_PARAM_SIZE_NODE, "COUNT_OF_BLOCKS"}, {MEM_BLOCK_SIZE_NODE, "BLOCK_SIZE"},
    {BLOCK_SIZE_NODE, "BLOCK_SIZE"},          {CACHE_BLOCK_SIZE_NODE, "BLOCK_SIZE"},
    {SUBBLOCK_SIZE_NODE, "SUBBLOCK_SIZE"},    {MEM_SUBBLOCK_SIZE_NODE, "SUBBLOCK_SIZE"},
    {LATENCY_SIZE1_NODE, "LATENCY_1"},        {LATENCY_SIZE2_NODE, "LATENCY_2"},
    {MEM_PARAM_ENDIANESS_NODE, "ENDIANESS"},  {MEM_PARAM_LINESIZE_NODE, "LINESIZE"},
    {MEM_PARAM_NUM_WAYS_NODE, "NUM_WAYS"},    {MEM_PARAM_WA_POLICY_NODE, "WA_POLICY"},
    {MEM_PARAM_CONNECT_NODE, "CONNECT"},      {MEM_PARAM_WRITEBUFSIZE_NODE, "WRITEBUFSIZE"},
    {MEM_PARAM_WB_POLICY_NODE, "WB_POLICY"},  {MEM_PARAM_RPL_POLICY_NODE, "RPL_POLICY"},
};

void parameter_line(Walk&, node* n) {
    for (const ParameterLine& p : PARAMETER_LINES)
        if (p.type == n->type) model_line(p.tag, n->data);
}

}  // namespace

void add_memory_rules(RuleTable& t) {
    for (const Kind& k : KINDS) {
        t.set(k.declaration, declaration);
        t.set(k.list, name_list);
        t.set(k.name, name);
    }
    for (int type : {MEM_PARAM_NODE, RAM_PARAM_NODE, BUS_PARAM_NODE, CACHE_PARAM_NODE}) t.set(type, visit_both);
    t.set(MEM_PARAM_BLOCKSIZE_NODE, visit_both);
    t.set(MEM_PARAM_LATENCY_NODE, visit_both);
    t.set(MEM_PARAM_FLAGS_NODE, flags);
    t.set(FLAGS_NODE, flag);
    for (const ParameterLine& p : PARAMETER_LINES) t.set(p.type, parameter_line);
}
