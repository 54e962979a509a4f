/*
 * Resolves enemy handles to table rows and works out each row's view at most once per fill. Begin
 * raises the fill number and rewinds a cursor; each AddLiving or Living call from outside then
 * takes the next remembered list. Asking in the same order every fill is what lets the remembered
 * rows be reused; another order still gives right results, but rematches.
 */
#include "view/enemy_views.h"

#include "level/enemy_component.h"

#include <algorithm>

namespace Vornel {

void EnemyViews::Clear() {
    rows_.clear();
    index_.clear();
    lists_.clear();
    next_ = 0;
}

void EnemyViews::Begin() {
    ++fill_;
    next_ = 0;
}

void EnemyViews::AddLiving(const List& list, std::vector<EnemyView>& out) {
    for (uint32_t row : Next(list.data(), list.size()).rows)
        if (const EnemyView* v = Living(row)) out.push_back(*v);
}

// A single handle takes a turn in the list order too, as a list of one.
const EnemyView* EnemyViews::Living(const engine::Ref<EnemyComponent>& enemy) {
    const Match& m = Next(&enemy, 1);
    return Living(m.rows.front());
}

// The reference holds only until the next call, which may grow lists_.
const EnemyViews::Match& EnemyViews::Next(const engine::Ref<EnemyComponent>* first, size_t count) {
    if (next_ == lists_.size()) lists_.emplace_back();
    Match& m = lists_[next_++];
    const bool same = m.ids.size() == count &&
                      std::equal(m.ids.begin(), m.ids.end(), first, [](engine::ObjectId id, const auto& ref) { return id == ref.Id(); });
    if (!same) {
        m.ids.clear();
        m.rows.clear();
        for (size_t i = 0; i < count; ++i) {
            m.ids.push_back(first[i].Id());
            m.rows.push_back(RowOf(first[i].Id()));
        }
    }
    return m;
}

// Rows are only added until Clear, so a row number stays valid once a list remembers it.
uint32_t EnemyViews::RowOf(engine::ObjectId id) {
    auto [it, added] = index_.try_emplace(id, static_cast<uint32_t>(rows_.size()));
    if (added) rows_.emplace_back().enemy.SetId(id);
    return it->second;
}

// The pointer leads into rows_, so copy the view before another list is matched.
const EnemyView* EnemyViews::Living(uint32_t row) {
    Row& r = rows_[row];
    if (r.fill != fill_) {
        r.fill = fill_;
        const EnemyComponent* e = r.enemy.Get();
        r.alive = e && e->health > 0 && e->gameObject().activeInHierarchy();
        if (r.alive) {
            // An enemy's config is set once it is made; the boss flag is read again only if it changes.
            if (e->data.Id() != r.config) r.config = e->data.Id(), r.boss = e->IsBoss();
            r.view = {e->transform().position(), e->health, e->maxHealth, r.boss, e->angry};
        }
    }
    return r.alive ? &r.view : nullptr;
}

}  // namespace Vornel
