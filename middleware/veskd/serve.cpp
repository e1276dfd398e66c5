#include "serve.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "session.h"
#include "sordane/socket.h"
#include "texts.h"

namespace {

// Waits until one of fds is readable or timeoutMs passed (-1: without end);
// a session's end that woke it is taken, so that the next wait sleeps again.
void sleepUntil(pollfd* fds, int count, int timeoutMs) {
    if (poll(fds, static_cast<nfds_t>(count), timeoutMs) <= 0) return;
    eventfd_t ended;
    if (fds[0].revents != 0) eventfd_read(fds[0].fd, &ended);
}

}  // namespace

bool anySlotFree(MiddleWareServer& server) {
    for (const auto& slot : server.slots)
        if (slot->isFree) return true;
    return false;
}

void serveClients(MiddleWareServer& server, int stopFd) {
    Socket* listener = dynamic_cast<Socket*>(server.listener.get());
    if (!listener) return;
    // Said once for each time the descriptors run out, not at every try.
    bool outOfDescriptorsSaid = false;
    for (bool backOff = false;;) {
        // Without a free slot the listener is not watched, and a waiting
        // client stays in the backlog until a session's end frees one.
        const bool watchListener = !backOff && anySlotFree(server);
        pollfd watched[] = {
            {sessionEndedFd(), POLLIN, 0}, {stopFd, POLLIN, 0}, {watchListener ? listener->get_fd() : -1, POLLIN, 0}};
        sleepUntil(watched, 3, backOff ? kAcceptBackoffMs : -1);
        backOff = false;
        if (watched[1].revents != 0) return;
        if (watched[2].revents == 0) continue;
        backOff = !server.acceptUsrConnection();
        const bool outOfDescriptors = backOff && (errno == EMFILE || errno == ENFILE);
        if (outOfDescriptors && !outOfDescriptorsSaid) std::printf(VeskdTexts::kCannotAccept, std::strerror(errno));
        outOfDescriptorsSaid = outOfDescriptors;
    }
}

bool waitForSessions(MiddleWareServer& server, int stopFd) {
    for (;;) {
        bool busy = false;
        for (const auto& slot : server.slots) busy = busy || !slot->isFree;
        if (!busy) return true;
        pollfd watched[] = {{sessionEndedFd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
        sleepUntil(watched, 2, -1);
        if (watched[1].revents != 0) return false;
    }
}

void waitForCommands() {
    while (runningCommands() > 0) {
        pollfd ended = {sessionEndedFd(), POLLIN, 0};
        sleepUntil(&ended, 1, -1);
    }
}
