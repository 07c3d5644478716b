// The requests Windows starts a screensaver with, as mirazhul.scr turns them
// into the program's own options; any other name keeps its arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/saverargs.h"

namespace {

struct SaverCase {
    const char*              name;        // the program's own name
    std::vector<std::string> given;       // the arguments after it
    bool                     configure;
    std::vector<std::string> after;       // the arguments then, after the name
};

const SaverCase kCases[] = {
    {"mirazhul.scr", {}, true, {}},                                       // no argument: configure
    {"C:\\Windows\\System32\\MIRAZH~1.SCR", {"/S"}, false, {"--screensaver"}},
    {"mirazhul.scr", {"/s"}, false, {"--screensaver"}},
    {"mirazhul.scr", {"-s"}, false, {"--screensaver"}},
    {"mirazhul.scr", {"/p", "1234"}, false, {"--window-id=1234"}},
    {"mirazhul.scr", {"/P:655370"}, false, {"--window-id=655370"}},
    {"mirazhul.scr", {"-p", "99", "--seed=7"}, false, {"--window-id=99", "--seed=7"}},
    {"mirazhul.scr", {"/p"}, false, {"--window-id="}},                   // refused by the command line
    {"mirazhul.scr", {"/c"}, true, {}},
    {"mirazhul.scr", {"/C:4242"}, true, {}},
    {"mirazhul.scr", {"-c"}, true, {}},
    {"mirazhul.scr", {"/a"}, false, {"/a"}},                              // left for the command line
    {"mirazhul.scr", {"/sx"}, false, {"/sx"}},
    {"mirazhul.scr", {"--help"}, false, {"--help"}},
    {"mirazhul.exe", {}, false, {}},
    {"mirazhul.exe", {"/s"}, false, {"/s"}},
    {"mirazhul", {"/p", "1234"}, false, {"/p", "1234"}},
    {"scr", {"/s"}, false, {"/s"}},
};

TEST(SaverArgs, WindowsRequestsBecomeTheProgramsOptionsOnlyForAScr)
{
    for (const SaverCase& c : kCases) {
        std::vector<std::string> texts = {c.name};
        texts.insert(texts.end(), c.given.begin(), c.given.end());
        std::vector<char*> argv;
        for (std::string& t : texts) argv.push_back(&t[0]);
        argv.push_back(nullptr);
        int argc = (int)texts.size();
        char** args = argv.data();
        std::string label = std::string(c.name) + (c.given.empty() ? "" : " " + c.given[0]);
        EXPECT_EQ(takeSaverArgs(&argc, &args), c.configure) << label;
        if (c.configure) continue;
        ASSERT_GE(argc, 1) << label;
        EXPECT_STREQ(args[0], c.name) << label;
        std::vector<std::string> after(args + 1, args + argc);
        EXPECT_EQ(after, c.after) << label;
        EXPECT_EQ(args[argc], nullptr) << label;
    }
}

TEST(SaverArgs, TheConfigureNoteSaysWhereTheOptionsAreSet)
{
    std::string note = saverOptionsNote();
    for (const char* words : {"render distance", "cactus density", "bombs", "mirazhul.cfg"})
        EXPECT_NE(note.find(words), std::string::npos) << words;
}

}  // namespace
