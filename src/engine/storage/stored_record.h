#pragma once
// Records kept in the preference store: cereal's portable binary form of the record followed by
// the CRC-32 of those bytes (4 bytes, little end first), as Base64 text, under one string key.
// A record gives cereal a versioned serialize (CEREAL_CLASS_VERSION); a later build appends fields
// behind `if (version >= n)` and still reads what an earlier build wrote. Strings and bools inside
// records go through StoredText and StoredBool, so a damaged length cannot make the reader allocate
// without bound and a damaged bool byte is refused instead of loaded as neither true nor false.
// A record may offer `bool Validate(std::string& reason) const`, run after decoding.
//
// Versions written before records carried the checksum are read without one: a record type names
// its first checked version with kFirstCheckedRecordVersion. A record that claims a checked version
// must carry a matching checksum, so a damaged version field is never taken for a newer build's.
//
// A stored value that cannot be read is never lost and never crashes the game: it is copied as it
// is stored, whatever its kind, to "<key>.corrupt" (then ".corrupt.2" ... up to kKeptGenerations,
// the oldest dropped first), an error line names the key, and the caller starts a fresh record.
// A record written by a newer build is refused whole: an older build must not overwrite it.
#include "engine/storage/base64.h"
#include "engine/storage/preferences.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/cereal.hpp>

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Longer than any text a record holds; a longer stored length means the bytes are damaged.
inline constexpr size_t kMaxStoredTextBytes = 1 << 16;
// Longer than any record's stored text; a longer one is damaged and is not decoded.
inline constexpr size_t kMaxRecordTextBytes = 1 << 20;
inline constexpr int kKeptGenerations = 8;

// The first version of T whose stored form carries the checksum; earlier ones are read unchecked.
template <class T>
inline constexpr std::uint32_t kFirstCheckedRecordVersion = 0;

struct StoredText {
    std::string& value;

    template <class Archive>
    void save(Archive& ar) const {
        ar(cereal::make_size_tag(static_cast<cereal::size_type>(value.size())));
        ar(cereal::binary_data(value.data(), value.size()));
    }
    template <class Archive>
    void load(Archive& ar) {
        cereal::size_type size = 0;
        ar(cereal::make_size_tag(size));
        if (size > kMaxStoredTextBytes)
            throw cereal::Exception("a stored text claims " + std::to_string(size) + " bytes");
        value.resize(static_cast<size_t>(size));
        ar(cereal::binary_data(value.data(), value.size()));
    }
};

// One byte, 0 or 1, exactly as cereal stores a bool.
struct StoredBool {
    bool& value;

    template <class Archive>
    void save(Archive& ar) const {
        ar(static_cast<std::uint8_t>(value ? 1 : 0));
    }
    template <class Archive>
    void load(Archive& ar) {
        std::uint8_t byte = 0;
        ar(byte);
        if (byte > 1) throw cereal::Exception("a stored bool holds " + std::to_string(byte));
        value = byte == 1;
    }
};

std::uint32_t RecordChecksum(std::string_view bytes);

template <class T>
std::string EncodeRecord(const T& record) {
    std::ostringstream out;
    {
        cereal::PortableBinaryOutputArchive archive(out);
        archive(record);
    }
    std::string bytes = out.str();
    std::uint32_t sum = RecordChecksum(bytes);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((sum >> (8 * i)) & 0xff);
    return Base64Encode(bytes);
}

enum class Decoded { Ok, Damaged, Newer };

// What the stored bytes say before their fields are read: the bytes to decode (checksum removed)
// and the record version, or Damaged / Newer with a reason.
Decoded OpenRecordBytes(std::string_view text, std::uint32_t currentVersion, std::uint32_t firstChecked,
                        std::string& bytes, std::string& reason);

template <class T>
concept ValidatedRecord = requires(const T& r, std::string& reason) {
    { r.Validate(reason) } -> std::same_as<bool>;
};

// Reads `text` into `record`. On Damaged or Newer `reason` says why, and `record` may hold part of
// the fields and is to be thrown away.
template <class T>
Decoded DecodeStoredRecord(std::string_view text, T& record, std::string& reason) {
    std::string bytes;
    Decoded opened = OpenRecordBytes(text, cereal::detail::Version<T>::version, kFirstCheckedRecordVersion<T>,
                                     bytes, reason);
    if (opened != Decoded::Ok) return opened;
    std::istringstream in(std::move(bytes));
    try {
        cereal::PortableBinaryInputArchive archive(in);
        archive(record);
    } catch (const std::exception& e) {
        reason = std::string("the record cannot be read (") + e.what() + ")";
        return Decoded::Damaged;
    }
    if (in.peek() != std::char_traits<char>::eof()) {
        reason = "bytes follow the record";
        return Decoded::Damaged;
    }
    if constexpr (ValidatedRecord<T>) {
        std::string why;
        if (!record.Validate(why)) {
            reason = "a field is out of range (" + why + ")";
            return Decoded::Damaged;
        }
    }
    return Decoded::Ok;
}

template <class T>
bool DecodeRecord(std::string_view text, T& record, std::string& reason) {
    return DecodeStoredRecord(text, record, reason) == Decoded::Ok;
}

// Missing: nothing stored. Unreadable: the value was kept aside; start fresh. Refused: the value
// must not be overwritten by this build (written by a newer one, or it could not be kept aside).
enum class RecordRead { Missing, Loaded, Unreadable, Refused };

// Copies the unreadable value under `key` to the next "<key>.corrupt" generation with the error
// line. False when it could not be copied.
bool KeepUnreadableRecord(Preferences& prefs, std::string_view key, const std::string& reason);

// False when the store did not take it (read-only, locked or failing).
template <class T>
bool SaveRecord(Preferences& prefs, std::string_view key, const T& record) {
    return prefs.SetString(key, EncodeRecord(record));
}

RecordRead RefuseRecord(Preferences& prefs, std::string_view key, Decoded decoded, const std::string& reason,
                        std::string* refusal);

// Reads the record under `key` into `fresh`, a newly constructed record. On Unreadable or Refused
// `fresh` must be discarded; on Refused `refusal` (when given) says why.
template <class T>
RecordRead ReadRecord(Preferences& prefs, std::string_view key, T& fresh, std::string* refusal = nullptr) {
    if (!prefs.HasKey(key)) return RecordRead::Missing;
    std::string text = prefs.GetString(key);
    std::string reason;
    Decoded decoded = DecodeStoredRecord(text, fresh, reason);
    if (decoded == Decoded::Ok) return RecordRead::Loaded;
    return RefuseRecord(prefs, key, decoded, reason, refusal);
}

// The stored record under `key`, or a newly constructed one when none is stored or it is
// unreadable or refused. A caller that saves must check `refusal`: when it is set on return, the
// stored value is not to be overwritten.
template <class T>
std::unique_ptr<T> LoadRecord(Preferences& prefs, std::string_view key, std::string* refusal = nullptr) {
    auto record = std::make_unique<T>();
    RecordRead read = ReadRecord(prefs, key, *record, refusal);
    if (read == RecordRead::Unreadable || read == RecordRead::Refused) record = std::make_unique<T>();
    return record;
}

}  // namespace engine
