#ifndef HALVENOR_READERS_H
#define HALVENOR_READERS_H
// Sending a produced file back, and what became of it.
#include "sordane/container.h"

enum TDelivery {
    DELIVERED,  // the one-file reply holds it
    NO_OUTPUT,  // missing, empty or unreadable: the no-output error
    NOT_SENT,   // too large for the reply: the system error, and the file must stay
};

// read_file, telling apart why the file was not sent.
TDelivery deliverFile(TShContainer* reply, const char* name, const char* path);

#endif
