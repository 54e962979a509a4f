#pragma once
// The enemies' views for one fill, each enemy's worked out once however many of the game's lists
// name it (the level's, its location's, a cage's). Each list is matched to the table's rows again
// only when the ids in it changed (cages gain guards as they walk in); otherwise a fill costs one
// handle lookup per enemy met and a copy per list entry, against a scene search and a boss lookup
// per entry before.
#include "engine/core/object.h"
#include "framework/game_view.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Vornel {

class EnemyComponent;

class EnemyViews {
public:
    using List = std::vector<engine::Ref<EnemyComponent>>;

    // Forgets every enemy and list: a new run's scene.
    void Clear();
    // Starts a fill: every enemy's view is worked out again when first asked for, and lists are
    // met again in the order of the last fill.
    void Begin();
    // The living ones of `list`, in its order, added to `out`.
    void AddLiving(const List& list, std::vector<EnemyView>& out);
    // The enemy's view while it lives and shows; null otherwise.
    const EnemyView* Living(const engine::Ref<EnemyComponent>& enemy);

private:
    struct Row {
        engine::Ref<EnemyComponent> enemy;
        uint64_t fill = 0;  // the fill `view` and `alive` were worked out in
        bool alive = false;
        engine::ObjectId config;  // what `boss` was read from
        bool boss = false;
        EnemyView view;
    };
    // A list as last met: its ids and their rows.
    struct Match {
        std::vector<engine::ObjectId> ids;
        std::vector<uint32_t> rows;
    };
    struct IdHash {
        size_t operator()(engine::ObjectId id) const {
            return std::hash<uint64_t>()(static_cast<uint64_t>(id.generation) << 32 | id.index);
        }
    };

    const Match& Next(const engine::Ref<EnemyComponent>* first, size_t count);
    uint32_t RowOf(engine::ObjectId id);
    const EnemyView* Living(uint32_t row);

    std::vector<Row> rows_;
    std::unordered_map<engine::ObjectId, uint32_t, IdHash> index_;
    std::vector<Match> lists_;
    size_t next_ = 0;
    uint64_t fill_ = 0;
};

}  // namespace Vornel
