#include "options.h"

#include <arpa/inet.h>
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "texts.h"

namespace {

constexpr int kHighestPort = 65535;
constexpr int kDay = 24 * 60 * 60;

struct TSetting {
    const char* name;
    int TOptions::*value;
    int lowest, highest;
};

// getopt gives a setting the value kFirstSetting + its index.
constexpr int kFirstSetting = 256;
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
    for (const TSetting& setting : kSettings)
        longOptions.push_back({setting.name, required_argument, nullptr,
                               kFirstSetting + static_cast<int>(&setting - kSettings)});
    longOptions.push_back({nullptr, 0, nullptr, 0});
    in_addr address{};
    for (int opt; (opt = getopt_long(argc, argv, "p:b:c:d:u:h", longOptions.data(), nullptr)) != -1;) {
        if (opt >= kFirstSetting) {
            const TSetting& setting = kSettings[opt - kFirstSetting];
            if (!parseNumber(optarg, setting.lowest, setting.highest, &(options->*setting.value))) {
                std::fprintf(stderr, veskd_texts::kBadSetting, setting.name, setting.lowest, setting.highest, optarg);
                return PARSED_ERROR;
            }
            continue;
        }
        switch (opt) {
            case 'p':
                if (!parseNumber(optarg, 0, kHighestPort, &options->port)) {
                    std::fprintf(stderr, veskd_texts::kBadPort, optarg);
                    return PARSED_ERROR;
                }
                break;
            case 'b':
                if (inet_pton(AF_INET, optarg, &address) != 1) {
                    std::fprintf(stderr, veskd_texts::kBadAddress, optarg);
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
        std::fprintf(stderr, veskd_texts::kExtraArgument, argv[optind]);
        return PARSED_ERROR;
    }
    if (options->port < 0) {
        std::fputs(veskd_texts::kNoPort, stderr);
        return PARSED_ERROR;
    }
    return PARSED_RUN;
}
