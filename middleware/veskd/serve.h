#ifndef VESKD_SERVE_H
#define VESKD_SERVE_H
// The accepting side of the host program. Both loops sleep until something
// happens: a client, the stop, or a session's end (sessionEndedFd).
#include "halvenor/server.h"

// How long the accepting loop waits before it tries again after an accept failed.
constexpr int kAcceptBackoffMs = 50;

// Accepts clients into the server's slots until stopFd becomes readable.
void serveClients(MiddleWareServer& server, int stopFd);

bool anySlotFree(MiddleWareServer& server);

// True once every slot is free again, that is every session has ended;
// false as soon as stopFd (-1: none) becomes readable first.
bool waitForSessions(MiddleWareServer& server, int stopFd = -1);

// Returns once no session is inside a command; the sessions must see the
// server's stop, so that the end of each command wakes it.
void waitForCommands();

#endif
