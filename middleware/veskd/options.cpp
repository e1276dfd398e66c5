#include "options.h"

#include <arpa/inet.h>
#include <getopt.h>

#include <cstdio>
#include <cstdlib>

#include "texts.h"

namespace {

constexpr int kHighestPort = 65535;

bool parsePort(const char* text, int* port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text < '0' || *text > '9' || *end != '\0' || value > kHighestPort) return false;
    *port = static_cast<int>(value);
    return true;
}

}  // namespace

TParsed parseOptions(int argc, char** argv, TOptions* options) {
    static const option kLong[] = {
        {"port", required_argument, nullptr, 'p'},
        {"bind", required_argument, nullptr, 'b'},
        {"plugins", required_argument, nullptr, 'c'},
        {"data", required_argument, nullptr, 'd'},
        {"download-url", required_argument, nullptr, 'u'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    in_addr address{};
    for (int opt; (opt = getopt_long(argc, argv, "p:b:c:d:u:h", kLong, nullptr)) != -1;) {
        switch (opt) {
            case 'p':
                if (!parsePort(optarg, &options->port)) {
                    std::fprintf(stderr, VeskdTexts::kBadPort, optarg);
                    return PARSED_ERROR;
                }
                break;
            case 'b':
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
                return PARSED_ERROR;  // getopt has said what was wrong
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, VeskdTexts::kExtraArgument, argv[optind]);
        return PARSED_ERROR;
    }
    if (options->port < 0) {
        std::fputs(VeskdTexts::kNoPort, stderr);
        return PARSED_ERROR;
    }
    return PARSED_RUN;
}
