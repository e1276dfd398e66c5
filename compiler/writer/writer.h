#ifndef VESKC_WRITER_H
#define VESKC_WRITER_H
// The XML processor model writer.

struct node;

// Writes the whole model of the tree in root to fw: "<CODE>\n", the tree,
// "</CODE>\n". Write errors stay in fw's error flag for the driver.
void generate_xml();

// Writes the model text of the subtree n (nothing for null).
void xml(node* n);

#endif
