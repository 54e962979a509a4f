#pragma once
// Records in the engine's preference store: one string preference per record, holding the Base64
// text of cereal's portable binary form (engine/storage/stored_record.h). An unreadable stored value
// is kept aside under "<key>.corrupt..." with an error line, and the load returns a fresh record.
#include "engine/storage/preferences.h"
#include "engine/storage/stored_record.h"

#include <memory>
#include <string_view>

namespace Vornel {

struct SaveExtension {
    template <class T>
    static void Save(const T& value, std::string_view key) {
        engine::SaveRecord(engine::Prefs(), key, value);
    }

    // The stored T, or `defaultValue` when none is stored or the stored one is unreadable.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        T loaded{};
        if (engine::ReadRecord(engine::Prefs(), key, loaded) == engine::RecordRead::Loaded) return loaded;
        return defaultValue;
    }

    // For records that cannot be copied (scene-handled objects): the stored one, or a new one.
    // When `refusal` is set on return the stored value must not be overwritten (engine::RecordRead).
    template <class T>
    static std::unique_ptr<T> Load(std::string_view key, std::string* refusal = nullptr) {
        return engine::LoadRecord<T>(engine::Prefs(), key, refusal);
    }
};

}  // namespace Vornel
