// The player record decoder over any stored text. The first byte picks how the rest is used: as
// the stored text itself, or as the record's bytes with a right checksum added (so the fuzzer
// reaches the fields instead of stopping at the checksum). A record that decodes must survive
// writing and reading again unchanged.
#include "engine/storage/stored_record.h"
#include "framework/player_data.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text = rest;
    if (data[0] & 1) {
        std::uint32_t sum = engine::RecordChecksum(rest);
        for (int i = 0; i < 4; ++i) rest += static_cast<char>((sum >> (8 * i)) & 0xff);
        text = engine::Base64Encode(rest);
    }
    Vornel::PlayerData record;
    std::string reason;
    if (!engine::DecodeRecord(text, record, reason)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::string again = engine::EncodeRecord(record);
    Vornel::PlayerData back;
    if (!engine::DecodeRecord(again, back, reason) || engine::EncodeRecord(back) != again) std::abort();
    return 0;
}
