/*
 * Turns the command line into a TOptions and tells the caller whether to run, print help or stop
 * with an error that has already been printed on standard error. Short options map to plain
 * fields. The long-only limits and settings come from two tables, each appended to getopt's option
 * list with its own return value, so one loop can find its table entry by subtraction. Limits are
 * scaled to bytes or seconds and capped, and settings are kept within their bounds. A port must
 * always be given.
 */
#include "options.h"

#include <arpa/inet.h>
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "texts.h"

namespace {

constexpr int kHighestPort = 65535;
// 1 << 20, so one MiB is 1048576 bytes.
constexpr long long kMiB = 1 << 20;
// The largest amount of bytes or seconds a limit takes, far below what the
// limits' type holds.
constexpr long long kHighestLimit = 1LL << 60;

// The limits, long options only, given in seconds, bytes or MiB; getopt
// gives each the value kFirstLimit + its index.
struct TLimitOption {
    const char* name;
    long long* (*field)(TOptions*);
    long long unit;
};
constexpr TLimitOption kLimitOptions[] = {
    {"tool-cpu", [](TOptions* o) { return &o->toolLimits.cpuSeconds; }, 1},
    {"tool-memory", [](TOptions* o) { return &o->toolLimits.addressSpaceBytes; }, kMiB},
    {"tool-file-size", [](TOptions* o) { return &o->toolLimits.fileSizeBytes; }, kMiB},
    {"tool-wall", [](TOptions* o) { return &o->toolLimits.wallSeconds; }, 1},
    {"data-limit", [](TOptions* o) { return &o->dataLimitBytes; }, 1},
};
// This is above any single-byte option character, so getopt's values for long-only options cannot
// collide with 'p', 'b' and the others.
constexpr int kFirstLimit = 256;
constexpr int kLimitCount = sizeof kLimitOptions / sizeof kLimitOptions[0];

bool parseLimit(const char* text, const TLimitOption& option, TOptions* options) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // The first-digit test rejects signs and leading spaces, which strtoll would accept. The bound
    // is checked before multiplying, so the product stays at or below 2^60. For example,
    // tool-memory 2^40 passes as 2^60 bytes, while 2^40 + 1 is refused. An overflowing number
    // saturates at LLONG_MAX and is refused too.
    if (*text < '0' || *text > '9' || *end != '\0' || value > kHighestLimit / option.unit) {
        std::fprintf(stderr, VeskdTexts::kBadLimit, option.name, text);
        return false;
    }
    *option.field(options) = value * option.unit;
    return true;
}

constexpr int kDay = 24 * 60 * 60;

struct TSetting {
    const char* name;
    int TOptions::*value;
    int lowest, highest;
};

// getopt gives a setting the value kFirstSetting + its index.
constexpr int kFirstSetting = kFirstLimit + kLimitCount;
// With five limits from 256, the settings start at 261: login-idle returns 261 and message-size
// returns 264.
constexpr TSetting kSettings[] = {
    {"login-idle", &TOptions::loginIdleSeconds, 1, kDay},
    {"session-idle", &TOptions::sessionIdleSeconds, 1, kDay},
    {"message-timeout", &TOptions::messageTimeoutSeconds, 1, kDay},
    {"message-size", &TOptions::messageBytes, 4096, 1 << 30},
};

// A decimal number from lowest to highest, digits only.
bool parseNumber(const char* text, int lowest, int highest, int* into) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // On overflow strtol saturates beyond every highest bound, so such text is refused like any
    // out-of-range number.
    if (*text < '0' || *text > '9' || *end != '\0' || value < lowest || value > highest) return false;
    *into = static_cast<int>(value);
    return true;
}

}  // namespace

TParsed parseOptions(int argc, char** argv, TOptions* options) {
    std::vector<option> longOptions = {
        {"port", required_argument, nullptr, 'p'},
        {"bind", required_argument, nullptr, 'b'},
        {"plugins", required_argument, nullptr, 'c'},
        {"data", required_argument, nullptr, 'd'},
        {"download-url", required_argument, nullptr, 'u'},
        {"help", no_argument, nullptr, 'h'},
    };
    for (const TLimitOption& limit : kLimitOptions)
        longOptions.push_back({limit.name, required_argument, nullptr,
                               kFirstLimit + static_cast<int>(&limit - kLimitOptions)});
    for (const TSetting& setting : kSettings)
        longOptions.push_back({setting.name, required_argument, nullptr,
                               kFirstSetting + static_cast<int>(&setting - kSettings)});
    // getopt_long needs an all-zero entry to end the list.
    longOptions.push_back({nullptr, 0, nullptr, 0});
    in_addr address{};
    for (int opt; (opt = getopt_long(argc, argv, "p:b:c:d:u:h", longOptions.data(), nullptr)) != -1;) {
        // Settings are tested first because their values lie above every case of the switch.
        if (opt >= kFirstSetting) {
            const TSetting& setting = kSettings[opt - kFirstSetting];
            if (!parseNumber(optarg, setting.lowest, setting.highest, &(options->*setting.value))) {
                std::fprintf(stderr, VeskdTexts::kBadSetting, setting.name, setting.lowest, setting.highest, optarg);
                return PARSED_ERROR;
            }
            continue;
        }
        switch (opt) {
            case 'p':
                if (!parseNumber(optarg, 0, kHighestPort, &options->port)) {
                    std::fprintf(stderr, VeskdTexts::kBadPort, optarg);
                    return PARSED_ERROR;
                }
                break;
            case 'b':
                // The text is checked as a dotted IPv4 address only; address itself is not kept.
                if (inet_pton(AF_INET, optarg, &address) != 1) {
                    std::fprintf(stderr, VeskdTexts::kBadAddress, optarg);
                    return PARSED_ERROR;
                }
                options->bindAddress = optarg;
                break;
            case 'c':
                options->pluginFile = optarg;
                break;
            case 'd':
                options->dataDir = optarg;
                break;
            case 'u':
                options->downloadUrl = optarg;
                break;
            case 'h':
                return PARSED_HELP;
            default:
                // getopt returns '?' for an unknown option or a missing argument, and has printed
                // the reason itself.
                if (opt < kFirstLimit || opt >= kFirstLimit + kLimitCount) return PARSED_ERROR;  // getopt said why
                if (!parseLimit(optarg, kLimitOptions[opt - kFirstLimit], options)) return PARSED_ERROR;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, VeskdTexts::kExtraArgument, argv[optind]);
        return PARSED_ERROR;
    }
    // port stays at -1 unless -p or --port was given. Port 0 passes, and main prints the port the
    // listener actually got.
    if (options->port < 0) {
        std::fputs(VeskdTexts::kNoPort, stderr);
        return PARSED_ERROR;
    }
    return PARSED_RUN;
}
