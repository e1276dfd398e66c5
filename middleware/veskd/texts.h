/*
 * Holds veskd's usage text, the printf-style formats of its messages and the reason phrases that
 * fill the last %s of kBadDataDir. Full messages end in a newline, so each prints as one line. The
 * reason phrases have no newline because kBadDataDir supplies it. Callers pass arguments in the
 * order of each format's conversions.
 */
#ifndef VESKD_TEXTS_H
#define VESKD_TEXTS_H
// Every text the host program prints, in one place.

namespace VeskdTexts {

// The --tool-file-size default of 16 MiB (16 × 1048576 = 16777216 bytes) equals the --message-size
// default, so a tool's file fits in the largest message.
constexpr const char* kUsage =
    "Usage: veskd -p PORT [-b ADDRESS] [-c PLUGINFILE] [-d DATADIR] [-u URL]\n"
    "  -p, --port PORT         TCP port to listen on, 1 to 65535 (0: the system chooses)\n"
    "  -b, --bind ADDRESS      IPv4 address to listen on (default 127.0.0.1; 0.0.0.0: every address,\n"
    "                          open to anyone who can reach it: there is no authentication)\n"
    "  -c, --plugins FILE      plugin configuration file naming the tools (none: no tool is served)\n"
    "  -d, --data DIR          directory of the users' directories, made (mode 0700) when missing\n"
    "                          (default: vesk-data)\n"
    "  -u, --download-url URL  where clients of an outdated version are sent for the newest one\n"
    "      --login-idle SECONDS       close a connection not logged in this long after it was made (default 10)\n"
    "      --session-idle SECONDS     close a logged-in session idle this long between messages (default 900)\n"
    "      --message-timeout SECONDS  time a message may take to arrive whole once begun (default 300)\n"
    "      --message-size BYTES       largest message a session takes or sends (default 16777216)\n"
    "      --data-limit BYTES         most the data directory may take on the disk (default 1073741824, 0: none)\n"
    "  -h, --help              this text\n"
    "Tool limits, each of every tool run (0: none):\n"
    "  --tool-cpu SECONDS      CPU time (default 60)\n"
    "  --tool-memory MIB       address space (default 2048)\n"
    "  --tool-file-size MIB    size of a file it writes (default 16, the largest reply)\n"
    "  --tool-wall SECONDS     time until every process it started is killed (default 120)\n";
constexpr const char* kUsageHint = "Try 'veskd --help'.\n";

constexpr const char* kNoPort = "veskd: the port is missing\n";
// The %s is the argument exactly as given, so a refused value is shown unchanged.
constexpr const char* kBadPort = "veskd: the port must be a number from 0 to 65535: '%s'\n";
// The first %s is the option name without dashes, which the format adds; the second is the refused
// text.
constexpr const char* kBadLimit = "veskd: --%s takes a whole number from 0 on: '%s'\n";
constexpr const char* kBadAddress = "veskd: not a numeric IPv4 address: '%s'\n";
constexpr const char* kExtraArgument = "veskd: unexpected argument '%s'\n";
constexpr const char* kNoPluginFile = "veskd: cannot read the plugin file '%s'\n";
constexpr const char* kRefusedPluginFile = "veskd: the plugin file '%s' is refused\n";
// The first %s is the directory path; the second is either the system's error text or one of the
// reason phrases that follow.
constexpr const char* kBadDataDir = "veskd: cannot use the data directory '%s': %s\n";
// Why a data directory is refused, besides the system's own reasons.
constexpr const char* kDataDirNotOwn = "veskd did not make it, and it is not an empty directory of veskd's user";
constexpr const char* kDataDirOpen = "group or others can write it";
// The two adjacent literals join into one string, so the reason prints without a break.
constexpr const char* kDataDirRenamable =
    "another user could rename it: a directory above it belongs to a user other than root and veskd's, or others "
    "can write it and its sticky bit is not set";
constexpr const char* kDataDirInUse = "another veskd serves it";
// The %s is the address text and the %d is the port number, followed by the system's reason.
constexpr const char* kNoListener = "veskd: cannot listen on %s port %d: %s\n";
constexpr const char* kNoDescriptors = "veskd: cannot set up its standard streams and descriptors: %s\n";
constexpr const char* kNoSignals = "veskd: cannot watch for the stop signals: %s\n";
constexpr const char* kListening = "veskd: listening on %s port %d\n";
constexpr const char* kStopping = "veskd: stopping once the running sessions end\n";
constexpr const char* kStoppingNow = "veskd: stopping now: the running tools are killed\n";
constexpr const char* kNoConsole = "veskd: cannot take over standard output and standard error: %s\n";
constexpr const char* kCannotAccept = "veskd: cannot take a client: %s\n";
constexpr const char* kNoWakeUp = "veskd: cannot make the descriptors that wake the server: %s\n";
// The arguments are the option name without dashes, the lowest and highest accepted values, and
// the refused text.
constexpr const char* kBadSetting = "veskd: --%s must be a number from %d to %d: '%s'\n";

// The lines of a stream that could not take them: the count since the last
// one said, before the next line that gets through, and the total at the end.
constexpr const char* kDroppedHere = "veskd: %ld lines of %s dropped here\n";
// The %ld is a long count, and the %s takes kStandardOutput or kStandardError.
constexpr const char* kDroppedInAll = "veskd: %ld lines of %s dropped in all\n";
// These names fill the %s of kDroppedHere and kDroppedInAll.
constexpr const char* kStandardOutput = "standard output";
constexpr const char* kStandardError = "standard error";

}  // namespace VeskdTexts

#endif
