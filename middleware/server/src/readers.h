#ifndef HALVENOR_READERS_H
#define HALVENOR_READERS_H
// Sending produced files back, and what became of them. Each reply takes
// the texts read (null: none), and frees them.
#include "halvenor/vocabulary.h"
#include "sordane/container.h"

enum TDelivery {
    DELIVERED,  // the one-file reply holds it
    NO_OUTPUT,  // missing, empty or unreadable: the no-output error
    NOT_SENT,   // too large for the reply: the system error
};

// read_file's reply, telling apart why the file was not sent; missing is the
// error when there is no text.
TDelivery deliverText(TShContainer* reply, const char* name, char* text, _TPMLError missing = PMLE_NO_OUTPUT);
// read_2files's reply.
bool deliverTexts(TShContainer* reply, const char* name1, const char* name2, char* first, char* second,
                  _TPMLError missing = PMLE_NO_OUTPUT);

#endif
