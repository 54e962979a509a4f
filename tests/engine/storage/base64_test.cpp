#include "engine/storage/base64.h"

#include <gtest/gtest.h>

using engine::Base64Decode;
using engine::Base64Encode;

TEST(Base64, KnownVectorsRoundTrip) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        auto back = Base64Decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, bytes);
    }
}

TEST(Base64, DamagedTextIsRejected) {
    const char* cases[] = {
        "Zg=",       // length not a multiple of four
        "Zm9v!A==",  // character outside the alphabet
        "Zg==Zm9v",  // padding before the end
        "Z===",      // too much padding
        "Zh==",      // bits under the padding are not zero
        "Zm9vYm=y",  // padding inside the last group
        "Zm 9",      // whitespace
        "Zm9\n",
    };
    for (const char* text : cases) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}
