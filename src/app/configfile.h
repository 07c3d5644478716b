// app/configfile.h -- what reading and writing the config file share
// (config.cpp reads it, configsave.cpp writes it back); nothing else needs it.
//
//   kFloatKeys           the ten float settings by the names the file gives
//                        them, in the order the file is written
//   g_unreadableConfig   the config path that loadConfig found but was not
//                        allowed to read (its permissions), or empty; the save
//                        leaves that file alone rather than replace unknown
//                        settings with this run's
#pragma once
#include <string>            // Required for: g_unreadableConfig

// One float setting as the file names it.
struct FloatKey {
    const char* key;
    float*      field;
};

const int kFloatKeyCount = 10;
extern const FloatKey kFloatKeys[kFloatKeyCount];

extern std::string g_unreadableConfig;
