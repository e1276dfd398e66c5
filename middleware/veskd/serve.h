#ifndef VESKD_SERVE_H
#define VESKD_SERVE_H
// The accepting side of the host program.
#include "halvenor/server.h"

// How long the accepting loop waits before it looks again while every slot is
// busy, or after an accept failed.
constexpr int kBusyBackoffMs = 50;

// Accepts clients into the server's slots until stopFd becomes readable.
void serveClients(MiddleWareServer& server, int stopFd);

bool anySlotFree(MiddleWareServer& server);

// Returns once every slot is free again, that is every session has ended.
void waitForSessions(MiddleWareServer& server);

#endif
