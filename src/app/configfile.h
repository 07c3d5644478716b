// app/configfile.h -- what reading and writing the config file share
// (config.cpp reads it, configsave.cpp writes it back); nothing else needs it.
//
//   g_unreadableConfig   the config path that loadConfig found but was not
//                        allowed to read (its permissions), or empty; the save
//                        leaves that file alone rather than replace unknown
//                        settings with this run's
#pragma once
#include <string>            // Required for: g_unreadableConfig

extern std::string g_unreadableConfig;
