/*
 * Shows the state of an entry in the widget that carries the same config. BindWidgets pairs the
 * two once and connects the button; afterwards RefreshWidgets runs SetProgress over the stored
 * pairs. The widgets only display: collecting is left to the callback the caller hands in.
 */
#include "meta/achievement_ui_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "meta/achievement_config.h"
#include "meta/achievement_data.h"

#include <algorithm>

namespace Vornel {

void AchievementUIComponent::SetProgress() {
    AchievementData* d = achievementData;
    if (!d) return;
    if (d->isMaxLevel) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::ui::Image* bar = progressBar.Get()) {
        auto& tweens = engine::TweenManager::Of(engine::Engine::Get());
        // Refreshes come about once a second and the fill lasts one second, so the previous tween
        // is stopped before a new one starts from the current fill.
        tweens.Kill(bar);
        tweens.FillTo(*bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, d->progress,
                      1.0f);
    }
    const bool complete = d->progress == 1.0f;
    if (auto* t = progressPercents.Get()) t->text = complete ? "GET" : NumberText::F0(d->progress * 100) + "%";
    // Both numbers count from oldValue, and the first stops at the goal. With oldValue 100 and
    // need 150, a value of 130 gives 30 / 50 and a value of 200 gives 50 / 50.
    if (auto* t = progressText.Get())
        t->text = NumberText::F0(std::min(d->value, d->need) - d->oldValue) + " / " +
                  NumberText::F0(d->need - d->oldValue) + (d->config ? d->config->valuePostfix : "");
    const AchievementConfig* c = d->config;
    if (c) {
        // Levels count from 0 but are shown from 1. An entry with a single threshold that is not
        // endless gets no number.
        if (auto* t = achievementName.Get())
            t->text = c->Name + (c->value.size() > 1 || c->endless ? " " + std::to_string(d->level + 1) : "");
        if (auto* t = achievementDescrition.Get()) t->text = c->description;
        if (auto* t = rewardtext.Get()) t->text = c->rewardPrefix + PlainNumber(d->reward) + c->rewardPostfix;
    }
    // Completed widgets move to the front of their siblings; when several are complete, the one
    // refreshed last ends up first.
    if (complete) transform().SetSiblingIndex(0);
}

void BindWidgets(const std::vector<AchievementData*>& entries, WidgetBindings& bound,
                 const std::function<void(AchievementData*)>& collect) {
    for (auto* widget : engine::Engine::Get().FindObjectsOfType<AchievementUIComponent>(true)) {
        AchievementData* data = nullptr;
        for (AchievementData* e : entries)
            if (widget->config.Get() == e->config) data = e;
        // The search covers the whole scene, so it also meets widgets that belong to another set
        // of entries; those are left alone.
        if (!data) continue;
        // The data must be set before SetProgress below, which returns at once while it is null.
        widget->PreStart(data);
        bound.emplace_back(widget, data);
        // The callback is copied into the handler because the `collect` reference does not outlast
        // this call.
        if (auto* b = widget->button.Get()) b->onClick += [collect, data] { collect(data); };
        widget->SetProgress();
    }
}

void RefreshWidgets(const WidgetBindings& bound) {
    for (const auto& [widget, data] : bound)
        if (auto* w = widget.Get()) w->SetProgress();
}

SG_TYPE(AchievementUIComponent, engine::Component) {
    SG_FIELD(button);
    SG_FIELD(config);
    SG_FIELD(achievementName);
    SG_FIELD(achievementDescrition);
    SG_FIELD(progressText);
    SG_FIELD(progressPercents);
    SG_FIELD(rewardtext);
    SG_FIELD(progressBar);
}

}  // namespace Vornel
