#include "session.h"

#include <atomic>

#include "halvenor/commands.h"
#include "halvenor/tool_commands.h"

namespace {

std::atomic<int> sessionContainerSize{kDefaultSessionContainerSize};

}  // namespace

void setSessionContainerSize(int bytes) { sessionContainerSize = bytes; }

bool dispatchCommand(ClientSocket* slot, TShContainer* reply) {
    if (getToolAction(slot->cmd) != TOOL_NONE && !slot->getClient_ID())
        return createPMLErrorCmd(reply, PMLE_USER_NOT_REGISTERED);
    return createPMLErrorCmd(reply, PMLE_CMD_UNKNOWN);
}

void endSession(MiddleWareServer* server, ClientSocket* slot) {
    if (const char* id = slot->getClient_ID()) server->users->unRegUser(id);
    slot->releaseClient_ID();
    slot->connection->unaccept();
}

void* runSession(void* args) {
    const TSessionArgs* session = static_cast<TSessionArgs*>(args);
    ClientSocket* slot = session->client;
    // Received parameters point into the receive container, so replies go into another.
    TShContainer received, reply;
    const int size = sessionContainerSize;
    allocShContainer(&received, size);
    allocShContainer(&reply, size);
    if (isShContainerReady(&received) && isShContainerReady(&reply)) {
        while (slot->recvCmd(&received) != 0)
            if (!dispatchCommand(slot, &reply) || !slot->sendCmd(&reply)) break;
    }
    endSession(session->server, slot);
    releaseShContainer(&received);
    releaseShContainer(&reply);
    slot->isFree = true;
    return nullptr;
}
