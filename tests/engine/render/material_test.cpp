/*
 * Checks that Material sends the names the shaders read to its own fields, keeps other names in
 * lists, and turns known keywords into variant bits. No engine or GL context is needed.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Material, TheShaderNamesReachTheFieldsTheShadersRead) {
    Material m;
    m.SetColor("_Color", Color::Red());
    m.SetColor("_EmissionColor", Color::Blue());
    m.SetFloat("_EffectAmount", 1);
    EXPECT_EQ(m.color, Color::Red());
    EXPECT_EQ(m.emission, Color::Blue());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    EXPECT_FLOAT_EQ(m.effectAmount(), 1);
}

TEST(Material, OtherNamesAreKeptForGameCodeAndSetOnce) {
    Material m;
    // Reading a missing name is allowed and does not add it: floats come back as 0 and colours as
    // white.
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0);
    EXPECT_EQ(m.GetColor("_Tint"), Color::White());
    m.SetFloat("_Glow", 0.5f);
    m.SetFloat("_Glow", 0.7f);
    m.SetColor("_Tint", Color::Green());
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.7f);
    // Setting a name again replaces its value instead of adding a second entry.
    EXPECT_EQ(m.floats.size(), 1u);
    EXPECT_EQ(m.GetColor("_Tint"), Color::Green());
}

TEST(Material, KnownKeywordsSelectTheShaderVariant) {
    Material m;
    EXPECT_EQ(m.shaderVariant(), 0u);
    m.EnableKeyword("_SPARKLE");  // kept, but no shader reads it
    EXPECT_EQ(m.shaderVariant(), 0u);
    m.EnableKeyword("UNLIT");
    m.EnableKeyword("UNLIT");
    // Enabling twice stores the keyword once, so a single disable is enough to clear it.
    EXPECT_EQ(m.keywords.size(), 2u);
    EXPECT_EQ(m.shaderVariant(), kKeywordUnlit);
    m.DisableKeyword("UNLIT");
    EXPECT_FALSE(m.IsKeywordEnabled("UNLIT"));
    EXPECT_EQ(m.shaderVariant(), 0u);
}

}  // namespace
