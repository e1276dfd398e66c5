// The model document: the CODE element around the tree.
#include "writer/writer.h"

#include "state.h"
#include "vesk/vesk_assert.h"
#include "writer/walk.h"

void generate_xml() {
    VESK_ASSERT("veskc", fw != nullptr);
    model_begin();
    model_open("CODE");
    xml(root);
    model_close("CODE");
    model_end();
}

void xml(node* n) {
    Walk w;
    w.run(n);
}
