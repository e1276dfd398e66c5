#ifndef SORDANE_TEXTS_H
#define SORDANE_TEXTS_H
// Every text the transport library prints, in one place.

namespace SordaneTexts {

constexpr const char* kUnresolvedHost = "Couldn't resolve host";
constexpr const char* kSendError = "send error\n";
constexpr const char* kRecvErrorFormat = "status == -1   errno == %d  in Socket::recv\n";
constexpr const char* kWrongCountFormat = "Socket::recv(): received wrong count of byte, recsize = \n%d";
constexpr const char* kSimLineFormat = "Name: %10.10s\tIP: %5s\tport: %s\n";

}  // namespace SordaneTexts

#endif
