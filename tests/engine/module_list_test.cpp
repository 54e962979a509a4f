#include "engine/core/engine.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> gSeen;

class Named : public EngineModule {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    void OnFixedStep(float) override { gSeen.push_back(name_ + ".fixed"); }
    void OnTweens() override { gSeen.push_back(name_ + ".tweens"); }

private:
    std::string name_;
};
class Late final : public Named {
public:
    Late() : Named("late") {}
};
class Other final : public Named {
public:
    Other() : Named("other") {}
};

// Adds a module from inside a walk, as a first `Of` from a contact callback does.
class Adder final : public EngineModule {
public:
    explicit Adder(Engine& e) : engine_(e) {}
    void OnFixedStep(float) override {
        gSeen.push_back("adder.fixed");
        if (!engine_.GetModule<Late>()) engine_.AddModule(std::make_unique<Late>());
    }
    void OnTweens() override { gSeen.push_back("adder.tweens"); }

private:
    Engine& engine_;
};

TEST(ModuleList, ModuleAddedDuringAWalkJoinsAfterIt) {
    gSeen.clear();
    Engine engine(testing_support::FixtureSettings());
    // A module after the adder: the walk must still reach it once the list has grown.
    engine.AddModule(std::make_unique<Adder>(engine));
    engine.AddModule(std::make_unique<Other>());
    engine.Frame(0.02);
    // Found at once, walked from the next walk on: the tweens of the same frame already see it.
    EXPECT_NE(engine.GetModule<Late>(), nullptr);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"adder.fixed", "other.fixed", "adder.tweens", "other.tweens",
                                               "late.tweens"}));
    gSeen.clear();
    engine.Frame(0.02);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"adder.fixed", "other.fixed", "late.fixed", "adder.tweens",
                                               "other.tweens", "late.tweens"}));
}

}  // namespace
