#pragma once
// Records kept in the preference store: cereal's portable binary form of the record, as Base64
// text, under one string key. A record gives cereal a versioned serialize (CEREAL_CLASS_VERSION);
// a later build appends fields behind `if (version >= n)` and still reads what an earlier build
// wrote. Strings inside records go through StoredText, so a damaged length cannot make the reader
// allocate without bound.
//
// A stored value that is not Base64 or that the record cannot be read from is never lost and never
// crashes the game: its text is kept under "<key>.corrupt", an error line names the key, and the
// caller starts with a fresh record.
#include "engine/storage/base64.h"
#include "engine/storage/preferences.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/cereal.hpp>

#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Longer than any text a record holds; a longer stored length means the bytes are damaged.
inline constexpr size_t kMaxStoredTextBytes = 1 << 16;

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

template <class T>
std::string EncodeRecord(const T& record) {
    std::ostringstream bytes;
    {
        cereal::PortableBinaryOutputArchive archive(bytes);
        archive(record);
    }
    return Base64Encode(bytes.str());
}

// Reads `text` into `record`. False with a reason when it is not Base64 or not a readable record;
// `record` may then hold part of the fields and is to be thrown away.
template <class T>
bool DecodeRecord(std::string_view text, T& record, std::string& reason) {
    std::optional<std::string> bytes = Base64Decode(text);
    if (!bytes) {
        reason = "not valid Base64";
        return false;
    }
    std::istringstream in(std::move(*bytes));
    try {
        cereal::PortableBinaryInputArchive archive(in);
        archive(record);
    } catch (const std::exception& e) {
        reason = std::string("the record cannot be read (") + e.what() + ")";
        return false;
    }
    return true;
}

enum class RecordRead { Missing, Loaded, Unreadable };

// Keeps an unreadable stored text under "<key>.corrupt" and writes the error line.
void KeepUnreadableRecord(Preferences& prefs, std::string_view key, const std::string& text,
                          const std::string& reason);

template <class T>
void SaveRecord(Preferences& prefs, std::string_view key, const T& record) {
    prefs.SetString(key, EncodeRecord(record));
}

// Reads the record under `key` into `fresh`, a newly constructed record. On Unreadable the text has
// been kept aside and `fresh` must be discarded.
template <class T>
RecordRead ReadRecord(Preferences& prefs, std::string_view key, T& fresh) {
    if (!prefs.HasKey(key)) return RecordRead::Missing;
    std::string text = prefs.GetString(key);
    std::string reason;
    if (DecodeRecord(text, fresh, reason)) return RecordRead::Loaded;
    KeepUnreadableRecord(prefs, key, text, reason);
    return RecordRead::Unreadable;
}

// The stored record under `key`, or a newly constructed one when none is stored or it is unreadable.
template <class T>
std::unique_ptr<T> LoadRecord(Preferences& prefs, std::string_view key) {
    auto record = std::make_unique<T>();
    if (ReadRecord(prefs, key, *record) == RecordRead::Unreadable) record = std::make_unique<T>();
    return record;
}

}  // namespace engine
