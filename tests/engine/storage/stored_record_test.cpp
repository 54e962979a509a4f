/*
 * Records are turned into checksummed Base64 text and back, both directly and through Preferences.
 * Two structs play one record before and after it gained a field, and the stored version decides
 * which fields are read. Decoding reports failure by returning false with a reason, whereas
 * LoadRecord hands back a default record and keeps the bad text under a second key.
 */
#include "engine/storage/stored_record.h"

#include "engine/storage/storage_support.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDataDir;

namespace {

// The same record as two builds see it: the later one added `added`.
struct RecordV1 {
    int a = 0;
    std::string s;
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t /*version*/) {
        ar(a, StoredText{s});
    }
};
struct RecordV2 {
    int a = 0;
    std::string s;
    float added = 5;
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t version) {
        ar(a, StoredText{s});
        // On reading, version is the one stored with the data. A version 1 record holds no such
        // field, so asking for it would read past the end; added keeps its default of 5.
        if (version >= 2) ar(added);
    }
};

}  // namespace

// Must stand outside the unnamed namespace, as the macro specialises a cereal template.
CEREAL_CLASS_VERSION(RecordV1, 1);
CEREAL_CLASS_VERSION(RecordV2, 2);

TEST(StoredRecord, ALaterBuildReadsWhatAnEarlierOneWrote) {
    RecordV1 old{42, "sword"};
    RecordV2 now;
    std::string reason;
    ASSERT_TRUE(DecodeRecord(EncodeRecord(old), now, reason)) << reason;
    EXPECT_EQ(now.a, 42);
    EXPECT_EQ(now.s, "sword");
    EXPECT_EQ(now.added, 5);

    // 9 differs from the default 5, so it can only come from the stored text.
    RecordV2 written{1, "axe", 9};
    RecordV2 back;
    ASSERT_TRUE(DecodeRecord(EncodeRecord(written), back, reason)) << reason;
    EXPECT_EQ(back.added, 9);
}

TEST(StoredRecord, DamagedTextIsRefusedWithAReason) {
    RecordV1 r{7, "hammer"};
    std::string good = EncodeRecord(r);
    // With a right checksum, so that the text's length is what refuses it.
    std::string hugeBytes("\x01\x01\0\0\0\x07\0\0\0\xff\xff\xff\xff\xff\xff\xff\x7f", 18);
    std::uint32_t sum = RecordChecksum(hugeBytes);
    // The checksum follows the data lowest byte first: 0x11223344 would be appended as 44 33 22
    // 11.
    for (int i = 0; i < 4; ++i) hugeBytes += static_cast<char>((sum >> (8 * i)) & 0xff);
    std::string huge = Base64Encode(hugeBytes);
    // Cutting four characters removes one whole Base64 group, so the text still decodes and the
    // checksum has to catch the loss.
    const std::pair<std::string, const char*> cases[] = {
        {"%%%%", "Base64"},
        {good.substr(0, good.size() - 4), "checksum"},  // cut short
        {"", "cannot be read"},
        {huge, "claims"},  // a text length no record has
    };
    for (const auto& [text, why] : cases) {
        RecordV1 out;
        std::string reason;
        EXPECT_FALSE(DecodeRecord(text, out, reason)) << text;
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
    }
}

TEST(StoredRecord, AnUnreadableStoredValueIsKeptAsideAndAFreshRecordReturned) {
    TempDataDir dir;
    Preferences prefs(dir.path());
    prefs.SetString("rec", "not base64 at all!");
    LogCapture log;
    std::unique_ptr<RecordV1> r = LoadRecord<RecordV1>(prefs, "rec");
    EXPECT_EQ(r->a, 0);
    EXPECT_EQ(prefs.GetString("rec.corrupt"), "not base64 at all!");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"rec\""), std::string::npos);

    // The key is usable again after a bad value, and a key never written simply gives a default
    // record.
    SaveRecord(prefs, "rec", RecordV1{3, "x"});
    EXPECT_EQ(LoadRecord<RecordV1>(prefs, "rec")->a, 3);
    EXPECT_EQ(LoadRecord<RecordV1>(prefs, "never")->a, 0);
}
