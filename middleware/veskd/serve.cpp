#include "serve.h"

#include <poll.h>

#include <chrono>
#include <thread>

#include "sordane/socket.h"

bool anySlotFree(MiddleWareServer& server) {
    for (const auto& slot : server.slots)
        if (slot->isFree) return true;
    return false;
}

void serveClients(MiddleWareServer& server, int stopFd) {
    Socket* listener = dynamic_cast<Socket*>(server.listener.get());
    if (!listener) return;
    for (bool backOff = false;;) {
        // Without a free slot, or after a failed accept, only the stop is
        // watched, for one back-off; a waiting client stays in the backlog.
        const bool watchListener = !backOff && anySlotFree(server);
        pollfd watched[] = {{stopFd, POLLIN, 0}, {watchListener ? listener->get_fd() : -1, POLLIN, 0}};
        const int ready = poll(watched, 2, watchListener ? -1 : kBusyBackoffMs);
        backOff = false;
        if (ready > 0 && watched[0].revents != 0) return;
        if (ready > 0 && watched[1].revents != 0) backOff = !server.acceptUsrConnection();
    }
}

void waitForSessions(MiddleWareServer& server) {
    for (;;) {
        bool busy = false;
        for (const auto& slot : server.slots) busy = busy || !slot->isFree;
        if (!busy) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kBusyBackoffMs));
    }
}
