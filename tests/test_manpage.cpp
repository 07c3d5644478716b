// The manual page: it renders without a warning, its NAME line is found by
// the tools that index manual pages, and it lists every option the program
// accepts and every key it acts on. The options and keys are read from the
// program's own sources -- every option is a string literal beginning with
// "-", every key a GLFW_KEY_ name -- so one added to the code without a line
// in the page fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "e2e.h"

namespace {

const std::string kSource = MIRAZHUL_SOURCE_DIR;
const std::string kPage = kSource + "/data/mirazhul.6";

// Every match of group 1 of pattern in the .cpp files under src/.
std::set<std::string> foundInSources(const std::string& pattern)
{
    std::set<std::string> found;
    std::regex re(pattern);
    for (const auto& e : std::filesystem::recursive_directory_iterator(kSource + "/src")) {
        if (e.path().extension() != ".cpp") continue;
        std::string text = readFile(e.path().string());
        for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m)
            found.insert((*m)[1]);
    }
    return found;
}

// The page's words for a GLFW key name: its parts in title case, joined
// (PAGE_UP is "PageUp", ESCAPE "Escape", F3 "F3"), punctuation as itself.
std::string keyWord(const std::string& glfwName)
{
    static const std::map<std::string, std::string> punctuation = {
        {"COMMA", ","}, {"PERIOD", "."}, {"MINUS", "-"}, {"EQUAL", "="}, {"SLASH", "/"},
        {"LEFT_BRACKET", "["}, {"RIGHT_BRACKET", "]"}, {"SEMICOLON", ";"},
        {"APOSTROPHE", "'"}, {"BACKSLASH", "\\"}, {"GRAVE_ACCENT", "`"},
    };
    auto p = punctuation.find(glfwName);
    if (p != punctuation.end()) return p->second;
    std::string word;
    bool start = true;
    for (char c : glfwName) {
        if (c == '_') { start = true; continue; }
        word += start ? c : (char)tolower((unsigned char)c);
        start = false;
    }
    return word;
}

// The words of the tag lines (the line after each .TP) of one section of
// the page, with roff's escapes and quotes taken out.
std::vector<std::string> tagWords(const std::string& section)
{
    std::istringstream page(readFile(kPage));
    std::vector<std::string> words;
    std::string line, current;
    bool tagNext = false;
    while (std::getline(page, line)) {
        if (line.rfind(".SH ", 0) == 0) { current = line.substr(4); continue; }
        if (current != section) continue;
        if (line == ".TP") { tagNext = true; continue; }
        if (!tagNext) continue;
        tagNext = false;
        line = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ )"), "");
        line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
        line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
        line = std::regex_replace(line, std::regex("\""), " ");
        std::istringstream ws(line);
        for (std::string w; ws >> w;) words.push_back(w);
    }
    return words;
}

}  // namespace

TEST(ManualPage, RendersWithoutWarningsAndIndexesItsName)
{
    std::string out;
    EXPECT_EQ(shellStatus("MANWIDTH=80 man --warnings -l " + kPage + " 2>&1 >/dev/null", &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(shellStatus("lexgrog " + kPage, &out), 0);
    EXPECT_EQ(out, kPage + ": \"mirazhul - fly over an endless wire-mesh desert\"\n");

    std::string page = readFile(kPage);
    EXPECT_NE(page.find(".TH MIRAZHUL 6 "), std::string::npos);
    EXPECT_NE(page.find("\"mirazhul " MIRAZHUL_VERSION "\""), std::string::npos);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                                "ENVIRONMENT", "EXIT STATUS", "SIGNALS"})
        EXPECT_NE(page.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << section;
}

TEST(ManualPage, ListsEveryOptionTheProgramAccepts)
{
    std::set<std::string> listed;
    for (std::string w : tagWords("OPTIONS")) {
        w = w.substr(0, w.find_first_of("=[,"));
        if (!w.empty() && w[0] == '-') listed.insert(w);
    }
    std::set<std::string> options = foundInSources(R"re("(--?[a-z][a-z0-9-]*))re");
    EXPECT_GE(options.size(), 15u);   // help, -h, version, fullscreen and the values
    for (const std::string& o : options)
        EXPECT_TRUE(listed.count(o)) << o << " is accepted but the manual page has no entry for it";
}

TEST(ManualPage, ListsEveryKeyTheProgramActsOn)
{
    std::vector<std::string> words = tagWords("KEYS");
    std::set<std::string> listed(words.begin(), words.end());
    std::set<std::string> keys = foundInSources(R"(GLFW_KEY_([A-Z0-9_]+))");
    keys.erase("UNKNOWN");
    keys.erase("LAST");
    EXPECT_GE(keys.size(), 35u);   // the flight keys and the commands
    for (const std::string& k : keys)
        EXPECT_TRUE(listed.count(keyWord(k)))
            << "GLFW_KEY_" << k << " acts, but the manual page has no \"" << keyWord(k) << "\" key";
}
