// Injection by field type over tests/fixtures/framework/scenes/injection.scene.json.
#include "framework/player_game_data.h"
#include "framework/ui_manager.h"
#include "framework_fixture.h"

using namespace fw_test;

namespace {

// Reads a registered field the way an editor view would.
template <class T>
T* RegisteredRef(engine::Component& c, const char* field) {
    // FindField also reports which class declares the field, and the address is computed from that
    // class's part of the object. The cast to Ref<T> is unchecked, so T must be the field's real
    // type. An unknown field and an empty reference both give null.
    const engine::TypeInfo* declaring = nullptr;
    const engine::FieldInfo* f = c.Type()->FindField(field, &declaring);
    return f ? static_cast<engine::Ref<T>*>(f->address(declaring->fromObject(&c)))->Get() : nullptr;
}

class InjectionTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The base set-up clears the call log before the scene's start-up can write to it.
        // Injection happens in the single frame, so the tests begin with the fields already
        // filled. A fatal failure here keeps the test body from running.
        FrameworkTest::SetUp();
        Load("injection");
        Frames(1);
        ASSERT_TRUE(Boot().startupError().empty()) << Boot().startupError();
    }
};

}  // namespace

TEST_F(InjectionTest, EverySystemFieldReceivesTheObjectOfItsType) {
    auto* probe = On<InjectProbe>("probe");
    EXPECT_EQ(probe->Player(), Boot().PlayerData());
    EXPECT_EQ(probe->Game(), Boot().GameData());
    EXPECT_EQ(probe->Config(), Boot().config.Get());
    EXPECT_EQ(probe->Abilities(), Boot().abilities.Get());
    EXPECT_EQ(probe->Parametres(), Boot().parameters.Get());
    EXPECT_EQ(probe->Exp(), Boot().experienceConfig.Get());
    EXPECT_EQ(probe->Difficulty(), Boot().difficulty.Get());
}

TEST_F(InjectionTest, TheLastFittingObjectOfTheListWins) {
    // The scene's Bootstrap holds one ABConfig; additionalInjections lists a second after it.
    auto* probe = On<InjectProbe>("probe");
    ASSERT_NE(probe->Ab(), nullptr);
    // Both assets have the same type, so only the identity and the authored value show which one
    // was stored.
    EXPECT_NE(probe->Ab(), Boot().ab.Get());
    EXPECT_EQ(probe->Ab()->moneyCoeff, 3);
}

TEST_F(InjectionTest, APrivateFieldOfABaseClassIsNotInjected) {
    auto* secret = On<SecretDerived>("secret");
    EXPECT_EQ(secret->OwnSecret(), Boot().GameData());
    // The field has the type that was just injected into OwnSecret, so null here comes from where
    // it is declared and not from a missing record.
    EXPECT_EQ(secret->BaseSecret(), nullptr);
    auto* records = On<Vornel::PlayerGameData>("records");
    EXPECT_EQ(RegisteredRef<Vornel::PlayerData>(*records, "PlayerData"), Boot().PlayerData());
    EXPECT_EQ(RegisteredRef<Vornel::GameData>(*records, "GameData"), Boot().GameData());
}

TEST_F(InjectionTest, ASystemOnAnInactiveObjectKeepsEveryFieldEmpty) {
    auto* sleeping = On<InjectProbe>("sleeping");
    // The lookup covers inactive objects, so the nulls below mean that the injection passed over
    // the system, not that the object is absent.
    ASSERT_NE(sleeping, nullptr);
    EXPECT_EQ(sleeping->Player(), nullptr);
    EXPECT_EQ(sleeping->Config(), nullptr);
    EXPECT_EQ(sleeping->Game(), nullptr);
    EXPECT_EQ(sleeping->Ab(), nullptr);
    EXPECT_EQ(sleeping->Abilities(), nullptr);
    EXPECT_EQ(sleeping->Parametres(), nullptr);
    EXPECT_EQ(sleeping->Exp(), nullptr);
    EXPECT_EQ(sleeping->Difficulty(), nullptr);
}

TEST_F(InjectionTest, ARegisteredScreenReachesTheSystemThatAsksForItsClass) {
    auto* screen = On<TestScreen>("testScreen");
    EXPECT_EQ(On<ScreenSystem>("withScreen")->Screen(), screen);
    // Exactly one call: the start-up subscribes the screen once, even though a system also
    // receives it by injection.
    EXPECT_EQ(screen->subscribed, 1);
    EXPECT_EQ(Vornel::UIManager::GetUIScreen<TestScreen>(), screen);
}

TEST_F(InjectionTest, PlayerGameDataSavesThroughTheBootstrap) {
    int saves = 0;
    Boot().EventSave += [&] { ++saves; };
    On<Vornel::PlayerGameData>("records")->Save();
    EXPECT_EQ(saves, 1);
    // The event alone would not prove that anything was written; the key in the preferences does.
    EXPECT_TRUE(engine->preferences().HasKey("saveKey"));
}
