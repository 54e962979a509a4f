/*
 * Validates the text of a stored record and deals with one that fails. OpenRecordBytes() undoes
 * the Base64, reads the version and strips the checksum, giving Ok, Damaged or Newer with a
 * reason. RefuseRecord() takes a failed outcome and either sets the value aside through
 * KeepUnreadableRecord() or refuses. The value under the record's own key is only copied here, not
 * changed.
 */
#include "engine/storage/stored_record.h"

#include "engine/log/log.h"

#include <zlib.h>

namespace engine {

std::uint32_t RecordChecksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

namespace {
// Works from the highest byte down, whatever the host's byte order: 02 01 00 00 gives 0x0102 =
// 258. The caller makes sure four bytes start at `at`.
std::uint32_t LittleEndian32(std::string_view b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}
}  // namespace

Decoded OpenRecordBytes(std::string_view text, std::uint32_t currentVersion, std::uint32_t firstChecked,
                        std::string& bytes, std::string& reason) {
    if (text.size() > kMaxRecordTextBytes) {
        reason = "the stored text is " + std::to_string(text.size()) + " bytes long, more than any record";
        return Decoded::Damaged;
    }
    std::optional<std::string> decoded = Base64Decode(text);
    if (!decoded) {
        reason = "not valid Base64";
        return Decoded::Damaged;
    }
    bytes = std::move(*decoded);
    // cereal's portable archive starts with its byte order (1: little end first, what we write),
    // then the top record's class version.
    if (bytes.size() < 5 || bytes[0] != 1) {
        reason = "the record cannot be read (no record header)";
        return Decoded::Damaged;
    }
    std::uint32_t version = LittleEndian32(bytes, 1);
    // Nine bytes are the 5-byte header plus a 4-byte sum, so the two cannot overlap. In a record
    // of 20 bytes, bytes 0 to 15 are summed and compared with 16 to 19.
    bool summed = bytes.size() >= 9 &&
                  RecordChecksum(std::string_view(bytes).substr(0, bytes.size() - 4)) ==
                      LittleEndian32(bytes, bytes.size() - 4);
    if (summed) {
        bytes.resize(bytes.size() - 4);
    } else if (version >= firstChecked) {
        // Below `firstChecked` a record may have no sum, so there a mismatch passes and the bytes
        // stay whole.
        reason = "the checksum does not match";
        return Decoded::Damaged;
    }
    // Tested after the checksum, so a version number corrupted to `firstChecked` or above is
    // reported as damage first.
    if (version > currentVersion) {
        reason = "it was written by a newer build (record version " + std::to_string(version) +
                 ", this build reads up to " + std::to_string(currentVersion) + ")";
        return Decoded::Newer;
    }
    return Decoded::Ok;
}

bool KeepUnreadableRecord(Preferences& prefs, std::string_view key, const std::string& reason) {
    auto generation = [&](int n) {
        return std::string(key) + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
    };
    int free = 1;
    while (free <= kKeptGenerations && prefs.HasKey(generation(free))) ++free;
    if (free > kKeptGenerations) {
        // All kept: the oldest makes room, each later one moving down a place.
        for (int n = 1; n < kKeptGenerations; ++n) prefs.CopyValue(generation(n + 1), generation(n));
        // If three were kept, .corrupt.2 would move to .corrupt, .corrupt.3 to .corrupt.2, and the
        // new copy would take .corrupt.3.
        free = kKeptGenerations;
    }
    std::string aside = generation(free);
    if (!prefs.CopyValue(key, aside)) return false;
    log::Error("stored record \"" + std::string(key) + "\": " + reason + "; kept it as \"" + aside +
               "\" and started with a fresh record");
    return true;
}

// Unreadable lets a fresh record begin, as the old value is kept aside or the store takes no
// writes. Refused covers the cases where a fresh record could overwrite the only copy. `refusal`
// may be null and is set only with Refused.
RecordRead RefuseRecord(Preferences& prefs, std::string_view key, Decoded decoded, const std::string& reason,
                        std::string* refusal) {
    std::string why;
    if (decoded == Decoded::Newer) {
        why = "stored record \"" + std::string(key) + "\": " + reason + "; update the game to play on";
    } else if (prefs.IsReadOnly()) {
        // Nothing will be written, so the stored value stays where it is.
        log::Error("stored record \"" + std::string(key) + "\": " + reason +
                   "; the store is read-only, so it stays as it is and a fresh record plays");
        return RecordRead::Unreadable;
    } else if (KeepUnreadableRecord(prefs, key, reason)) {
        return RecordRead::Unreadable;
    } else {
        why = "stored record \"" + std::string(key) + "\": " + reason + ", and it cannot be kept aside";
    }
    log::Error(why);
    if (refusal) *refusal = why;
    return RecordRead::Refused;
}

}  // namespace engine
