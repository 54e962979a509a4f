// Include rules the build cannot see: the layers' include roots stop an include that points down
// the wrong way between layers, but the game's folders share one layer, so two of them can come to
// lean on each other, and the bot (in the app layer) can reach into any game component. These tests
// read the source tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;    // relative to the tree's root, e.g. "level/hp_bar.cpp"
    int line = 0;
    std::string header;  // as written, e.g. "player/player_component.h"

    std::string Where() const { return "src/" + file + ":" + std::to_string(line) + " includes " + header; }
};

std::string FirstFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// Every quoted include of the sources under `root`/`folder`.
std::vector<Include> ReadIncludes(const fs::path& root, const std::string& folder) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    if (!fs::is_directory(root / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::smatch m;
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            if (std::regex_search(line, m, quoted))
                found.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1]});
        }
    }
    return found;
}

// One message per pair of `folders` that include each other, naming one include of each direction.
std::vector<std::string> TwoWayIncludes(const fs::path& root, const std::vector<std::string>& folders) {
    const std::set<std::string> game(folders.begin(), folders.end());
    std::map<std::pair<std::string, std::string>, Include> first;  // (from, to) -> its first include
    for (const auto& from : folders)
        for (const Include& inc : ReadIncludes(root, from)) {
            const std::string to = FirstFolder(inc.header);
            if (to != from && game.count(to)) first.try_emplace({from, to}, inc);
        }
    std::vector<std::string> pairs;
    for (const auto& [key, inc] : first) {
        const auto& [from, to] = key;
        auto back = first.find({to, from});
        if (from < to && back != first.end())
            pairs.push_back(from + " <-> " + to + ": " + inc.Where() + "; " + back->second.Where());
    }
    return pairs;
}

// The game layer's folders, as the build lists them.
std::vector<std::string> GameFolders(const fs::path& srcCMake) {
    std::ifstream in(srcCMake);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::smatch m;
    if (!std::regex_search(s, m, std::regex(R"(soulgate_layer\(soulgate_game DIRS ([a-z_ ]+) LAYERS)"))) return {};
    std::vector<std::string> folders;
    std::istringstream words(m[1].str());
    for (std::string w; words >> w;) folders.push_back(w);
    return folders;
}

// The headers under `root` that declare a component: a class whose bases lead to engine::Component.
std::set<std::string> ComponentHeaders(const fs::path& root) {
    static const std::regex declared(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:\w+::)*(\w+))");
    std::map<std::string, std::string> baseOf;
    std::map<std::string, std::vector<std::string>> classesOf;  // header -> classes it declares
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string header = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, declared)) {
                baseOf[m[1]] = m[2];
                classesOf[header].push_back(m[1]);
            }
    }
    auto isComponent = [&](std::string name) {
        for (int depth = 0; depth < 32; ++depth) {
            if (name == "Component") return true;
            auto it = baseOf.find(name);
            if (it == baseOf.end()) return false;
            name = it->second;
        }
        return false;
    };
    std::set<std::string> headers;
    for (const auto& [header, classes] : classesOf)
        for (const auto& c : classes)
            if (isComponent(c)) headers.insert(header);
    return headers;
}

class Tree {
public:
    Tree() : root_(fs::temp_directory_path() / ("include_rules_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
    }
    ~Tree() { fs::remove_all(root_); }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(IncludeRules, TwoWayIncludesAreFoundAndNamedWithALineOfEachDirection) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"one way", {{"low/a.h", "#pragma once\n"}, {"high/b.cpp", "#include \"low/a.h\"\n"}}, {}},
        {"both ways",
         {{"low/a.cpp", "// x\n#include \"low/a.h\"\n#include \"high/b.h\"\n"},
          {"high/b.cpp", "#include \"low/a.h\"\n"}},
         {"high <-> low: src/high/b.cpp:1 includes low/a.h; src/low/a.cpp:3 includes high/b.h"}},
        {"a folder of its own and a lower layer",
         {{"low/a.cpp", "#include \"low/a.h\"\n#include \"framework/f.h\"\n"},
          {"framework/f.cpp", "#include \"low/a.h\"\n"}},
         {}},
        {"nested files and spaced directives",
         {{"low/deep/a.cpp", "  #  include \"high/b.h\"\n"}, {"high/b.h", "#include \"low/deep/a.h\"\n"}},
         {"high <-> low: src/high/b.h:1 includes low/deep/a.h; src/low/deep/a.cpp:1 includes high/b.h"}},
    };
    for (const Case& c : cases) {
        Tree tree;
        for (const auto& [file, text] : c.files) tree.Write(file, text);
        EXPECT_EQ(TwoWayIncludes(tree.root(), {"low", "high"}), c.expected) << c.name;
    }
}

TEST(IncludeRules, NoTwoGameFoldersIncludeEachOther) {
    const auto folders = GameFolders("src/CMakeLists.txt");
    ASSERT_GE(folders.size(), 5u) << "run from the source tree; the game layer's DIRS not found";
    for (const auto& pair : TwoWayIncludes("src", folders)) ADD_FAILURE() << pair;
}

// The game folders from the bottom up (docs/architecture.md, Layers); folders on one step include
// none of each other. A folder includes only folders on lower steps, so no cycle of any length
// forms; a new game folder takes its step here.
const std::vector<std::vector<std::string>> kGameOrder = {
    {"feedback"}, {"player"}, {"level"}, {"progression"}, {"world"},
    {"look", "meta", "settings", "testers"}, {"run", "view"},
};

TEST(IncludeRules, GameFoldersIncludeOnlyTheFoldersBelowThem) {
    const auto folders = GameFolders("src/CMakeLists.txt");
    ASSERT_GE(folders.size(), 5u) << "run from the source tree";
    std::map<std::string, size_t> step;
    for (size_t i = 0; i < kGameOrder.size(); ++i)
        for (const auto& f : kGameOrder[i]) step[f] = i;
    for (const auto& from : folders) {
        auto own = step.find(from);
        if (own == step.end()) {
            ADD_FAILURE() << from << " has no step in the order of the game folders";
            continue;
        }
        for (const Include& inc : ReadIncludes("src", from)) {
            auto to = step.find(FirstFolder(inc.header));
            if (to != step.end() && to->first != from && to->second >= own->second)
                ADD_FAILURE() << inc.Where() << ": " << to->first << " is not below " << from;
        }
    }
}

TEST(IncludeRules, ComponentHeadersFollowTheirBases) {
    Tree tree;
    tree.Write("engine/core/component.h", "class Component : public Object {};\n");
    tree.Write("framework/system.h", "template <class T>\nclass GameSystem : public engine::Component {};\n");
    tree.Write("game/a.h", "class A final : public GameSystem<A> {};\n");
    tree.Write("game/data.h", "struct Data : public Base {};\nclass Record final : public engine::Object {};\n");
    EXPECT_EQ(ComponentHeaders(tree.root()),
              (std::set<std::string>{"engine/core/component.h", "framework/system.h", "game/a.h"}));
}

// The bot reads the game through one view (framework/game_view.h, plain data) and acts through the
// pointer: no file of its folder includes a component header of the game, and of the framework it
// includes only the view (the run's records are objects, not components, and as far out of reach).
TEST(IncludeRules, TheBotIncludesNoComponentOfTheGame) {
    const auto folders = GameFolders("src/CMakeLists.txt");
    ASSERT_GE(folders.size(), 5u) << "run from the source tree";
    const std::set<std::string> game(folders.begin(), folders.end());
    const std::set<std::string> components = ComponentHeaders("src");
    ASSERT_TRUE(components.count("framework/bootstrap.h")) << "component headers not recognised";
    for (const Include& inc : ReadIncludes("src", "app/autoplay")) {
        const std::string folder = FirstFolder(inc.header);
        const bool component = components.count(inc.header) && game.count(folder);
        if (component || (folder == "framework" && inc.header != "framework/game_view.h")) ADD_FAILURE() << inc.Where();
    }
}

}  // namespace
