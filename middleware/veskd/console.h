#ifndef VESKD_CONSOLE_H
#define VESKD_CONSOLE_H
// Standard output and standard error of the process, made so that no write
// to them waits on whoever reads them: the descriptors 1 and 2 become pipes
// that one thread drains at once, passing each line on to where the stream
// went before when that can take it without waiting, and otherwise dropping
// the line and counting it. The count of a stream is said before its next
// line that gets through, and the totals on standard error at the end. Every
// byte but printable ASCII and the line ends is passed on as \xHH: names and
// texts from clients reach the streams through the server's messages and its
// tools, and must neither drive a terminal nor forge a line.
#include <thread>

class Console {
public:
    Console() = default;
    // Gives the streams back when finish was not called.
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Takes over the two streams; false, with nothing changed, when it cannot.
    bool start();
    // Gives the streams back once everything written so far was passed on or
    // dropped, and says the totals of dropped lines.
    void finish();

private:
    // Lines longer than this are passed on in pieces of it, each in one
    // write that a pipe takes whole or not at all.
    static constexpr int kLineBytes = 4096;

    struct TStream {
        int fd = -1;            // 1 or 2
        const char* name = "";  // as the counts name it
        int saved = -1;         // where the stream went before
        int destination = -1;   // the same place, written without waiting; negative: nowhere
        bool isSocket = false;  // written with a send that does not wait
        int pipeIn = -1;        // the read end of the stream's pipe
        char line[kLineBytes];
        int length = 0;
        long dropped = 0;  // since the last count said
        long droppedInAll = 0;
    };

    // Closes what the streams and the quit descriptor hold, and forgets it.
    void release();
    void relay();
    // Takes what the pipe holds; false once it is closed on the writing side.
    static bool drain(TStream& s);
    // Adds one byte, escaped unless it is printable, passing the line on at
    // its end or when it is full.
    static void take(TStream& s, char byte);
    static void passLine(TStream& s);
    static bool passOn(TStream& s, const char* text, size_t length);

    TStream streams[2];
    int quit = -1;
    std::thread thread;
};

#endif
