/*
 * Keeps a tabbed screen and its count badges in step with numbers pushed in from outside. Awake
 * connects the buttons, picks the first tab and then hides the object. The three setters store a
 * count and run SetTexts, which derives the total and touches just the badges whose look no longer
 * matches. Opening, closing and changing tabs also call Back on the scrollers under the screen.
 */
#include "meta/achievement_screen.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/content_scroller_component.h"

#include <algorithm>

namespace Vornel {

namespace {
// A badge is the parent of its text; it is shown by scaling it.
void ShowBadge(engine::ui::Text* text, int count, bool animate) {
    // The number is clamped for display, so 120 reads "99", while the scale depends on the raw
    // count: 0 or less shrinks the badge to nothing. The old tween is killed in both cases, since
    // one still running would go on changing the scale set here.
    if (!text) return;
    engine::Transform* badge = text->transform().parent();
    if (!badge) return;
    text->text = std::to_string(std::clamp(count, 0, 99));
    float scale = count > 0 ? 1.0f : 0.0f;
    auto& tweens = engine::TweenManager::Of(engine::Engine::Get());
    tweens.Kill(badge);
    if (animate)
        tweens.ScaleTo(*badge, scale, 1.0f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    else
        badge->SetLocalScale(engine::Vector3(scale));
}
}  // namespace

// Start-up runs at creation: the screen hides itself at once, and a hidden object gets no Start.
void AchievementScreen::Awake() {
    // Handlers are appended to onClick, so a second Awake without this guard would make one tap
    // act twice.
    if (!wired_) {
        wired_ = true;
        // The handlers live in the buttons, so they hold a Ref and test it at each click instead
        // of keeping a bare `this`.
        engine::Ref<AchievementScreen> self(this);
        auto wire = [&](engine::ui::Button* b, auto fn) {
            if (b) b->onClick += [self, fn] {
                if (auto* s = self.Get()) fn(*s);
            };
        };
        wire(OpenPanelButton.Get(), [](AchievementScreen& s) { s.ShowPanel(true); });
        wire(ExitButton.Get(), [](AchievementScreen& s) { s.ShowPanel(false); });
        wire(AchievementsButton.Get(), [](AchievementScreen& s) { s.ShowPanels(0); });
        wire(QuestsButton.Get(), [](AchievementScreen& s) { s.ShowPanels(1); });
        wire(DailyButton.Get(), [](AchievementScreen& s) { s.ShowPanels(2); });
        // Badges start at "0" and scale 0 without a tween; a first count of 0 then matches in
        // SetTexts and starts no animation.
        for (engine::ui::Text* t : {OpenPanelText.Get(), AchievementsText.Get(), QuestsText.Get(), DailyText.Get()})
            ShowBadge(t, 0, false);
        Back();
        ShowPanels(0);
    }
    gameObject().SetActive(false);
}

void AchievementScreen::SetAchievemts(int n) {
    _achievemnts = n;
    SetTexts();
}
void AchievementScreen::SetQuests(int n) {
    _quests = n;
    SetTexts();
}
void AchievementScreen::SetDaily(int n) {
    _daily = n;
    SetTexts();
}

// The total is summed afresh from the three stored counts, so the setters may be called in any
// order. Counts of 2, 1 and 1 put 4 on the open button.
void AchievementScreen::SetTexts() {
    int total = _achievemnts + _quests + _daily;
    // Only a change animates: the counts are set every second.
    struct Badge {
        engine::ui::Text* text;
        int count;
    };
    const Badge badges[] = {{OpenPanelText.Get(), total},
                            {AchievementsText.Get(), _achievemnts},
                            {QuestsText.Get(), _quests},
                            {DailyText.Get(), _daily}};
    for (const auto& b : badges) {
        if (!b.text) continue;
        engine::Transform* badge = b.text->transform().parent();
        // A badge can be in the middle of its tween here, so anything above half scale counts as
        // shown. Going from 3 to 4 differs in text and animates; going from 120 to 130 does not,
        // as both read "99".
        bool shown = badge && badge->localScale().x > 0.5f;
        if (!badge || shown != (b.count > 0) || b.text->text != std::to_string(std::clamp(b.count, 0, 99)))
            ShowBadge(b.text, b.count, true);
    }
    _total = total;
}

// The open button gets the opposite state, so it disappears while the screen is open and returns
// when it closes.
void AchievementScreen::ShowPanel(bool status) {
    gameObject().SetActive(status);
    if (auto* b = OpenPanelButton.Get()) b->gameObject().SetActive(!status);
    Back();
}

// Index 0 is achievements, 1 quests, 2 daily. Another value would hide all three panels and give
// every tab the plain colour.
void AchievementScreen::ShowPanels(int index) {
    Back();
    if (auto* p = AchievementsPanel.Get()) p->SetActive(index == 0);
    if (auto* p = QuestsPanel.Get()) p->SetActive(index == 1);
    if (auto* p = DailyPanel.Get()) p->SetActive(index == 2);
    int tab = 0;
    // The order must match the panel indices above. A missing button still advances `tab`, so the
    // ones after it keep their own index.
    for (engine::ui::Button* b : {AchievementsButton.Get(), QuestsButton.Get(), DailyButton.Get()}) {
        if (auto* image = b ? b->GetComponent<engine::ui::Image>() : nullptr)
            image->color = tab == index ? chosenTabColor : tabColor;
        ++tab;
    }
}

void AchievementScreen::Back() {
    // The argument includes inactive children; the panels behind the chosen tab are inactive and
    // would otherwise be passed over.
    for (auto* s : gameObject().GetComponentsInChildren<ContentScrollerComponent>(true)) s->Back();
}

SG_TYPE(AchievementScreen, engine::Component) {
    SG_FIELD(OpenPanelButton, engine::kFieldRequired);
    SG_FIELD(OpenPanelText, engine::kFieldRequired);
    SG_FIELD(ExitButton, engine::kFieldRequired);
    SG_FIELD(AchievementsButton, engine::kFieldRequired);
    SG_FIELD(AchievementsText, engine::kFieldRequired);
    SG_FIELD(QuestsButton, engine::kFieldRequired);
    SG_FIELD(QuestsText, engine::kFieldRequired);
    SG_FIELD(DailyButton, engine::kFieldRequired);
    SG_FIELD(DailyText, engine::kFieldRequired);
    SG_FIELD(tabColor);
    SG_FIELD(chosenTabColor);
    SG_FIELD(AchievementsPanel, engine::kFieldRequired);
    SG_FIELD(QuestsPanel, engine::kFieldRequired);
    SG_FIELD(DailyPanel, engine::kFieldRequired);
    SG_FIELD(_achievemnts, engine::kFieldTransient);
    SG_FIELD(_quests, engine::kFieldTransient);
    SG_FIELD(_daily, engine::kFieldTransient);
    SG_FIELD(_total, engine::kFieldTransient);
}

}  // namespace Vornel
