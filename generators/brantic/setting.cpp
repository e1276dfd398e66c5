/*
 * Keeps one process-wide setting, zero until brantic_setsimulator stores one.
 */
#include "brantic/setting.h"

namespace {
int g_nSetting = 0;
}

void brantic_setsimulator(int setting) { g_nSetting = setting; }

int brantic_getsimulator() { return g_nSetting; }
