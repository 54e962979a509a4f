// Writes a stress version of a scene: every instance of one template placed N times, the copies
// laid out on a square spiral around the original, 2.5 m apart: further than two skeletons' bodies
// reach, so the crowd costs what its numbers cost rather than what piling them up would.
//
//   stress_scene IN.scene.json OUT.scene.json N [templates/skeleton]
//
// The copies keep the original's overrides (its aggro group among them) and get ids of their own;
// run `soulgate level-calculate OUT` afterwards so the level layout takes them in.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

using Json = nlohmann::ordered_json;

namespace {

// The n-th point (n >= 1) of a square spiral around the origin, in steps of one.
void Spiral(int n, int& x, int& z) {
    x = z = 0;
    int dx = 1, dz = 0, run = 1, done = 0, turns = 0;
    for (int i = 0; i < n; ++i) {
        x += dx;
        z += dz;
        if (++done == run) {
            done = 0;
            int t = dx;
            dx = -dz;
            dz = t;
            if (++turns % 2 == 0) ++run;
        }
    }
}

int Multiply(Json& node, const std::string& instance, int copies, float spacing) {
    int made = 0;
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) made += Multiply(value, instance, copies, spacing);
        return made;
    }
    if (!node.is_array()) return 0;
    Json out = Json::array();
    for (auto& element : node) {
        made += Multiply(element, instance, copies, spacing);
        out.push_back(element);
        if (!element.is_object() || element.value("instance", "") != instance) continue;
        for (int n = 1; n < copies; ++n) {
            Json copy = element;
            std::string suffix = "_x" + std::to_string(n);
            if (copy.contains("id")) copy["id"] = copy["id"].get<std::string>() + suffix;
            copy["name"] = copy.value("name", "Copy") + suffix;
            Json& position = copy["transform"]["position"];
            if (!position.is_array() || position.size() != 3) position = Json::array({0, 0, 0});
            int x, z;
            Spiral(n, x, z);
            position[0] = position[0].get<float>() + spacing * static_cast<float>(x);
            position[2] = position[2].get<float>() + spacing * static_cast<float>(z);
            out.push_back(std::move(copy));
            ++made;
        }
    }
    node = std::move(out);
    return made;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: stress_scene IN.scene.json OUT.scene.json N [templates/skeleton]\n");
        return 2;
    }
    int copies = std::atoi(argv[3]);
    std::string instance = argc > 4 ? argv[4] : "templates/skeleton";
    if (copies < 1) return std::fprintf(stderr, "stress_scene: N must be at least 1\n"), 2;
    std::ifstream in(argv[1]);
    Json scene = Json::parse(in, nullptr, false, true);
    if (scene.is_discarded()) return std::fprintf(stderr, "stress_scene: cannot read %s\n", argv[1]), 1;
    int made = Multiply(scene, instance, copies, 2.5f);
    std::ofstream(argv[2]) << scene.dump(2) << "\n";
    std::fprintf(stderr, "stress_scene: %d copies of %s\n", made, instance.c_str());
    return 0;
}
