#pragma once
// An amount of one kind of item. Stored as the kind's id and the count; the kind is attached again
// by the inventory's Init.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/storage/stored_record.h"
#include "util/item_config.h"

#include <string>

namespace Vornel {

class Item {
public:
    Item() = default;
    explicit Item(const ItemConfig* config);
    Item(const ItemConfig* config, float count);

    const ItemConfig* Config() const { return config_.Get(); }
    void SetConfig(const ItemConfig* config);
    const std::string& Id();
    float Count() const { return count; }

    void Add(float amount);
    void Add(Item& item);
    void Subtract(float amount);
    void Subtract(Item& item);
    bool CompareCount(float amount) const;
    bool CompareCount(Item& item);

    engine::Event<float> OnValueChanged;  // the new count after every change; not stored

    template <class Archive>
    void serialize(Archive& ar) {
        ar(engine::StoredText{id}, count);
    }

private:
    bool SameKind(Item& other);
    void Notify() { OnValueChanged.Invoke(count); }

    engine::Ref<ItemConfig> config_;
    std::string id;
    float count = 0;
};

}  // namespace Vornel
