// The JSON library is heavy to compile and belongs to the loaders: a component header that reaches
// it, however indirectly, slows every file that includes the component. Only the headers that read
// or write fields may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Header {
    std::vector<std::string> includes;  // quoted includes, relative to src/
    bool json = false;                  // includes the JSON library itself
};

std::map<std::string, Header> ReadHeaders(const fs::path& root) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    static const std::regex library(R"(^\s*#\s*include\s+<nlohmann/json\.hpp>)");
    std::map<std::string, Header> headers;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        Header& h = headers[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, m, quoted)) h.includes.push_back(m[1]);
            if (std::regex_search(line, library)) h.json = true;
        }
    }
    return headers;
}

// The include chain from `name` to the JSON library, empty when there is none.
std::string ChainToJson(const std::map<std::string, Header>& headers, const std::string& name,
                        std::set<std::string>& seen) {
    auto it = headers.find(name);
    if (it == headers.end() || !seen.insert(name).second) return {};
    if (it->second.json) return name + " -> nlohmann/json.hpp";
    for (const auto& inc : it->second.includes) {
        std::string rest = ChainToJson(headers, inc, seen);
        if (!rest.empty()) return name + " -> " + rest;
    }
    return {};
}

TEST(HeaderIncludes, OnlyTheFieldReadersReachTheJsonLibrary) {
    const std::set<std::string> allowed = {"engine/core/field_codec.h", "engine/core/register.h",
                                           "app/level_calculate.h"};
    auto headers = ReadHeaders("src");
    ASSERT_TRUE(headers.count("engine/core/component.h")) << "run from the source tree";
    for (const auto& [name, header] : headers) {
        if (allowed.count(name)) continue;
        std::set<std::string> seen;
        EXPECT_EQ(ChainToJson(headers, name, seen), "") << name;
    }
}

}  // namespace
